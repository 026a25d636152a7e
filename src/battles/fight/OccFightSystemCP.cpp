#include "battles/fight/OccFightSystemCP.h"

namespace Moru {

void OccFightSystemCP::OnStart() {
    s_Instance = this;
}

void OccFightSystemCP::OnDestroyed() {
    if (s_Instance.Is(this)) s_Instance.Reset();
}

} // namespace Moru
