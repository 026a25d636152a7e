/*
 * Passes registration on to the developer tools, and does nothing when ANT_DEVELOPER_TOOLS is off.
 */
#include "meta/devtools/DevToolTypes.h"

#include "meta/devtools/DevScripts.h"
#include "meta/devtools/UITestBossPanel.h"

namespace Moru {

void RegisterDevToolTypes() {
#if ANT_DEVELOPER_TOOLS
    RegisterDevScriptTypes();
    RegisterTestBossPanel();
#endif
}

} // namespace Moru
