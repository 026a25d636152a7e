/*
 * Resets a mushroom at each showing; user data that is not CommonData leaves the earlier
 * m_UserData in place.
 */
#include "colony/plants/MushroomEntity.h"

namespace Moru {

void MushroomEntity::OnShow(const framework::UserData& userData) {
    EntityOther::OnShow(userData);
    IsCarry = false;
    if (auto data = std::dynamic_pointer_cast<CommonData>(EntityData::Of(userData))) m_UserData = data;
    m_ElapseSeconds = 0.f;
}

} // namespace Moru
