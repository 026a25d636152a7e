#pragma once
#include "core/Singleton.h"
#include "platform/Task.h"

namespace Moru {

// The whole cloud copy: every record of the local tree up, or the tree rebuilt from
// the server. Keeps no state of its own.
class ClientSaveDataMgr : public Singleton<ClientSaveDataMgr> {
public:
    // Complete once every write has been started; their outcome is not awaited.
    platform::Task<void> SendAllToServer();
    // True when the tree was rebuilt from the server, false when it held no root record
    // (the local tree stays). The new tree is built apart and swapped in only when every
    // read succeeded and parsed; a failed read ends the task with an error, the local
    // tree untouched.
    platform::Task<bool> LoadAllFromServer();
};

} // namespace Moru
