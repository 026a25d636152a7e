/*
 * Keeps soldier records in four lists, a healthy and a wounded one for each of the two kinds,
 * short and remote. New records enter a healthy list; the SetInjured methods move one to the
 * wounded list and CureInjuredData moves it back. Templates do the list work for both kinds, while
 * methods that take a base pointer find the kind by dynamic cast. Records are matched by address,
 * not by Id.
 */
#include <algorithm>

#include "events/FireEvent.h"
#include "events/HeroFightEvents.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveFightData.h"

namespace Moru {
namespace {

// Fills what both kinds have in common and leaves listing to the caller, which knows the list for
// its kind.
template <class R> std::shared_ptr<R> NewSoldier(float x, float y, float z) {
    auto record = std::make_shared<R>();
    record->needTime = 60;
    record->Id = SavePlayerMgr::Instance().GetNewId();
    record->pos = glm::vec3(x, y, z);
    record->groupType = InsectGroupType::AttackAnt;
    return record;
}

template <class R>
bool HoldsRecord(const std::vector<std::shared_ptr<R>>& list, const SaveSoldierAntDataBase* record) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == record; });
}

template <class R> bool Drop(std::vector<std::shared_ptr<R>>& list, const SaveSoldierAntDataBase* record) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == record; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

template <class R>
void Wound(std::vector<std::shared_ptr<R>>& healthy, std::vector<std::shared_ptr<R>>& wounded,
           const std::shared_ptr<R>& record) {
    // A null record or one already wounded is left alone, so wounding a soldier again cannot list
    // it twice.
    if (!record || HoldsRecord(wounded, record.get())) return;
    record->healthState = HealthState::Injured;
    // Drop's result is not checked: a record absent from the healthy list still joins the wounded
    // one.
    Drop(healthy, record.get());
    wounded.push_back(record);
}

template <class R>
void Cure(std::vector<std::shared_ptr<R>>& healthy, std::vector<std::shared_ptr<R>>& wounded,
          const std::shared_ptr<R>& record) {
    // Being in the wounded list is the condition for a cure: a healthy soldier stops here and is
    // not added to the healthy list a second time.
    if (!Drop(wounded, record.get())) return;
    record->healthState = HealthState::Health;
    record->isCure = false;
    record->cureIndex = -1;
    healthy.push_back(record);
}

} // namespace

std::shared_ptr<SaveShortAntData> SaveSoldierAntData::CreateShortAntData(float x, float y, float z) {
    auto record = NewSoldier<SaveShortAntData>(x, y, z);
    shortAntLst.push_back(record);
    return record;
}

std::shared_ptr<SaveRemoteAntData> SaveSoldierAntData::CreateRemoteAntData(float x, float y, float z) {
    auto record = NewSoldier<SaveRemoteAntData>(x, y, z);
    remoteAntLst.push_back(record);
    return record;
}

void SaveSoldierAntData::SetInjuredRemoteData(const std::shared_ptr<SaveRemoteAntData>& record) {
    Wound(remoteAntLst, remoteInjuredAntLst, record);
}

void SaveSoldierAntData::SetInjuredShortData(const std::shared_ptr<SaveShortAntData>& record) {
    Wound(shortAntLst, shortInjuredAntLst, record);
}

void SaveSoldierAntData::CureInjuredData(const std::shared_ptr<SaveSoldierAntDataBase>& record) {
    if (auto remote = std::dynamic_pointer_cast<SaveRemoteAntData>(record))
        Cure(remoteAntLst, remoteInjuredAntLst, remote);
    else if (auto shortAnt = std::dynamic_pointer_cast<SaveShortAntData>(record))
        Cure(shortAntLst, shortInjuredAntLst, shortAnt);
    // Fired whether or not a record moved, so listeners may hear it with the lists unchanged.
    FireEvent<SoldierNumChangeEventArgs>(this);
}

// Looks in the healthy lists alone, so a wounded soldier stays listed. A null record fails both
// casts and nothing happens.
void SaveSoldierAntData::RemoveSoldierData(const std::shared_ptr<SaveSoldierAntDataBase>& record) {
    if (dynamic_cast<const SaveRemoteAntData*>(record.get()))
        Drop(remoteAntLst, record.get());
    else if (dynamic_cast<const SaveShortAntData*>(record.get()))
        Drop(shortAntLst, record.get());
}

void SaveSoldierAntData::AddSoldierData(const std::shared_ptr<SaveSoldierAntDataBase>& record) {
    if (auto remote = std::dynamic_pointer_cast<SaveRemoteAntData>(record)) {
        if (!HoldsRecord(remoteAntLst, remote.get())) remoteAntLst.push_back(remote);
    } else if (auto shortAnt = std::dynamic_pointer_cast<SaveShortAntData>(record)) {
        if (!HoldsRecord(shortAntLst, shortAnt.get())) shortAntLst.push_back(shortAnt);
    }
}

// False for a wounded soldier too, as the wounded lists are not searched.
bool SaveSoldierAntData::HaveSoldierData(const std::shared_ptr<SaveSoldierAntDataBase>& record) const {
    if (dynamic_cast<const SaveRemoteAntData*>(record.get())) return HoldsRecord(remoteAntLst, record.get());
    if (dynamic_cast<const SaveShortAntData*>(record.get())) return HoldsRecord(shortAntLst, record.get());
    return false;
}

} // namespace Moru
