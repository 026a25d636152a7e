/*
 * Keeps the split of the colony's ants in plain counters and lets sliders move it. OnOpen loads
 * the counters from the job controllers or the save records and then sets the sliders, whose
 * handlers write back into the same counters, work out the free ants and redraw the texts. Worker
 * sliders hold a share of maxCanAssigned, soldier sliders a share of their own limit, and the egg
 * slider a bare count. The counts reach the jobs only through OnApply, so closing the form another
 * way drops the changes.
 */
#include "colony/ui/UIAntManagementCenter.h"

#include <algorithm>
#include <cmath>

#include "colony/honeydew/HoneydewCollectSystem.h"
#include "shell/IAnt.h"
#include "shell/forms/FormTips.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "events/ColonyEvents.h"
#include "events/FireEvent.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/SavePlayerData.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveWorldData.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/forms/GameUIMgr.h"

namespace Moru {

namespace {
// Halves go to the even number.
int RoundHalfEven(float v) {
    // Relies on the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(v));
}
// A limit below one gives 0 instead of a division by zero, which would put NaN or infinity into a
// slider.
float Fraction(int count, int limit) {
    return limit < 1 ? 0.f : float(count) / float(limit);
}
} // namespace

// Matches the component's type name first and casts second, so a component of that name that is no
// IAnt is passed over and the search goes on.
IAnt* UIAntManagementCenter::Controller(const char* typeName) {
    engine::GameObject* systems = engine::Query::FindByName("System");
    if (!systems) return nullptr;
    for (const auto& c : systems->Components())
        if (c->TypeName() == typeName)
            if (auto* ant = dynamic_cast<IAnt*>(c.get())) return ant;
    return nullptr;
}

// With 149 ants to assign, 40 diggers, 30 on plants, 20 on meat and 5 of each soldier kind, 49
// stay free. The result goes below zero when too many are handed out, and the slider handlers use
// that sign to cut the moved count back. The egg carrier is not part of the sum.
int UIAntManagementCenter::CalculateUnAssignAnt() const {
    return maxCanAssigned - duildNum - collectPlantNum - collectMeatNum - shortNum - remoteNum;
}

void UIAntManagementCenter::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    m_FreeTxt = engine::Ref<engine::Text>(Widget(kFreeTxt));
    m_TotalTxt = engine::Ref<engine::Text>(Widget(kTotal));
    m_UserTxt = engine::Ref<engine::Text>(Widget(kUserText));
    m_Build = engine::Ref<engine::Slider>(Widget(kBuild));
    m_Plant = engine::Ref<engine::Slider>(Widget(kPlant));
    m_Egg = engine::Ref<engine::Slider>(Widget(kEgg));
    m_Meat = engine::Ref<engine::Slider>(Widget(kMeat));
    m_Fighter = engine::Ref<engine::Slider>(Widget(kFighter));
    m_Shooter = engine::Ref<engine::Slider>(Widget(kShooter));
    m_BuildTxt = engine::Ref<engine::Text>(Widget(kBuildText));
    m_PlantTxt = engine::Ref<engine::Text>(Widget(kPlantText));
    m_EggTxt = engine::Ref<engine::Text>(Widget(kEggText));
    m_MeatTxt = engine::Ref<engine::Text>(Widget(kMeatText));
    m_FighterTxt = engine::Ref<engine::Text>(Widget(kFighterText));
    m_ShooterTxt = engine::Ref<engine::Text>(Widget(kShooterText));
    m_Toggle = engine::Ref<engine::Toggle>(Widget(kAutoToggle));
    // Placeholder numbers; OnOpen writes the real ones.
    if (m_FreeTxt) m_FreeTxt->SetText(FormTips::Text("46001") + "0");
    if (m_TotalTxt) m_TotalTxt->SetText(FormTips::Text("46000") + "150");
    // The handler receives a reference to the counter itself, so one method serves all three
    // worker jobs. Listeners are added and not replaced, so this has to run once per form.
    if (m_Build) m_Build->OnChanged().Add([this](float v) { OnWorker(duildNum, m_Build.Get(), v); });
    if (m_Plant) m_Plant->OnChanged().Add([this](float v) { OnWorker(collectPlantNum, m_Plant.Get(), v); });
    if (m_Meat) m_Meat->OnChanged().Add([this](float v) { OnWorker(collectMeatNum, m_Meat.Get(), v); });
    if (m_Egg) m_Egg->OnChanged().Add([this](float v) { OnEgg(v); });
    if (m_Fighter)
        m_Fighter->OnChanged().Add(
            [this](float v) { OnSoldier(shortNum, shortLimit, false, m_Fighter.Get(), v); });
    if (m_Shooter)
        m_Shooter->OnChanged().Add(
            [this](float v) { OnSoldier(remoteNum, remoteLimit, true, m_Shooter.Get(), v); });
    if (auto* close = Widget(kClose))
        close->OnClick().Add([this] {
            if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
        });
    if (auto* apply = Widget(kApply)) {
        apply->OnClick().Add([this] { OnApply(); });
        apply->gameObject()->SetActive(false);
    }
    if (m_Toggle) {
        m_Toggle->OnChanged().Add([](bool on) {
            // Written to the archive at once, without waiting for the apply button. The archive is
            // looked up on each change because it may not exist yet.
            if (ArchiveMgr* archive = ArchiveMgr::Existing(); archive && archive->SaveData())
                archive->SaveData()->autoAssignWorkAnt = on;
        });
        m_Toggle->gameObject()->SetActive(false);
    }
}

void UIAntManagementCenter::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    auto player = SavePlayerMgr::Instance().SaveData();
    if (m_UserTxt && player) m_UserTxt->SetText("UserId:" + player->UserId.value_or(""));
    auto& world = SaveWorldMgr::Instance().SaveData();
    // Without a world the total is 1, which leaves nobody to assign and leads to the branch below
    // that zeroes the shares.
    totalAnts = world ? SaveWorldMgr::Instance().GetTotalAntNum() : 1;
    if (m_TotalTxt) m_TotalTxt->SetText(FormTips::Text("46000") + std::to_string(totalAnts));
    maxCanAssigned = totalAnts - 1;
    // A controller's wanted number is its save record's; without the controller in the
    // scene the record answers.
    auto count = [](const char* name, int fromRecord) {
        IAnt* ant = Controller(name);
        return ant ? ant->GetAntAssignNum() : fromRecord;
    };
    // Every counter has to be loaded before the first slider is set, because a worker or soldier
    // handler works out the free ants from all of them. A counter still holding an old value could
    // make the handler cut the new one.
    carryEggNum = count(kHatchSystem, 0);
    duildNum = count(kDigSystem, world ? world->digData.antAssignNum() : 0);
    collectPlantNum = count(kPlantSystem, world ? world->savePlantCollectionData.antAssignNum() : 0);
    freeAntNum = count(kFreeSystem, world ? world->saveFreeAntData.antAssignNum() : 0);
    collectMeatNum = count(kMeatSystem, world ? world->saveMeatCollectionData.antAssignNum() : 0);
    shortNum = SavePlayerMgr::Instance().GetTotalShortSoldierNum();
    remoteNum = SavePlayerMgr::Instance().GetTotalRemoteSoldierNum();
    if (m_Toggle)
        if (ArchiveMgr* archive = ArchiveMgr::Existing(); archive && archive->SaveData())
            m_Toggle->SetOnSilently(archive->SaveData()->autoAssignWorkAnt);
    if (world) {
        shortLimit = world->roomQueen.shortLimit;
        remoteLimit = world->roomQueen.remoteLimit;
    }
    // Set from code, each slider runs its handler as if it had been moved.
    if (maxCanAssigned < 1) {
        if (m_Egg) m_Egg->SetValue(1.f);
        for (auto* s : {m_Build.Get(), m_Plant.Get(), m_Meat.Get(), m_Shooter.Get(), m_Fighter.Get()})
            if (s) s->SetValue(0.f);
    } else {
        if (m_Egg) m_Egg->SetValue(float(carryEggNum));
        if (m_Build) m_Build->SetValue(Fraction(duildNum, maxCanAssigned));
        if (m_Plant) m_Plant->SetValue(Fraction(collectPlantNum, maxCanAssigned));
        if (m_Meat) m_Meat->SetValue(Fraction(collectMeatNum, maxCanAssigned));
        // The share turns back into the same count in the handler: 9 shooters of a limit of 45 set
        // the slider to 0.2, and 0.2 * 45 rounds to 9.
        if (m_Shooter) m_Shooter->SetValue(Fraction(remoteNum, remoteLimit));
        if (m_Fighter) m_Fighter->SetValue(Fraction(shortNum, shortLimit));
    }
    // Draws the texts even when a slider widget is absent and its handler never ran.
    RefreshTexts();
}

// The count is one of the form's own counters, so it is already inside the sums below. Example
// with 149 ants, 50 on plants, 40 on meat and 10 soldiers: a dig share of 0.5 asks for 74, which
// leaves -25 free, so the diggers are cut to 149 - 100 = 49 and the slider moves back to 49/149.
void UIAntManagementCenter::OnWorker(int& count, engine::Slider* slider, float v) {
    // NaN has no defined conversion to int, so the old count is kept.
    if (std::isnan(v)) return;
    count = RoundHalfEven(v * float(maxCanAssigned));
    freeAntNum = CalculateUnAssignAnt();
    if (maxCanAssigned > 0 && freeAntNum < 0) {
        freeAntNum = 0;
        // The sum includes the moved count; subtracting it leaves what the other jobs hold.
        count = maxCanAssigned - (duildNum + collectPlantNum + collectMeatNum + shortNum + remoteNum - count);
        // A plain SetValue would run this handler again from inside itself.
        if (slider) slider->SetValueSilently(Fraction(count, maxCanAssigned));
    }
    RefreshTexts();
}

void UIAntManagementCenter::OnEgg(float v) {
    if (std::isnan(v)) return;
    // A count, not a share: at most one carrier.
    carryEggNum = std::clamp(RoundHalfEven(v), 0, 1);
    freeAntNum = CalculateUnAssignAnt();
    RefreshTexts();
}

// Works like OnWorker, but the share is of the soldier kind's own limit and the count can only be
// dragged upwards. With a limit of 45 and 9 reached, a share of 0.1 is lifted back to 0.2.
void UIAntManagementCenter::OnSoldier(int& count, int limit, bool shooter, engine::Slider* slider, float v) {
    if (std::isnan(v)) return;
    // Never below the number already reached while the form is open.
    if (limit > 0 && v < Fraction(count, limit)) {
        v = Fraction(count, limit);
        if (slider) slider->SetValueSilently(v);
    }
    count = RoundHalfEven(v * float(limit));
    freeAntNum = CalculateUnAssignAnt();
    if (freeAntNum < 0) {
        freeAntNum = 0;
        // What the workers and the other soldier kind leave over: 149 ants less 120 workers and 20
        // of the other kind caps this one at 9.
        count =
            maxCanAssigned - duildNum - collectPlantNum - collectMeatNum - (shooter ? shortNum : remoteNum);
        if (slider) slider->SetValueSilently(Fraction(count, limit));
    }
    RefreshTexts();
}

// Hands over whole counts, not differences, and skips a job whose controller is not in the scene.
// The egg and soldier counts are not passed on.
void UIAntManagementCenter::OnApply() {
    auto set = [](const char* name, int n) {
        if (IAnt* ant = Controller(name)) ant->SetAssignAntNum(n);
    };
    set(kDigSystem, duildNum);
    set(kPlantSystem, collectPlantNum);
    set(kFreeSystem, freeAntNum);
    set(kMeatSystem, collectMeatNum);
    // Takes no number from the form, and runs after the four jobs above have theirs.
    if (auto* honeydew = HoneydewCollectSystem::Existing()) honeydew->SetAssignAntNum();
    FireEvent<AntAssignEventArgs>(this);
    if (GameUIMgr* ui = GameUIMgr::Instance()) ui->CloseUI(this);
}

void UIAntManagementCenter::RefreshTexts() {
    auto put = [](const engine::Ref<engine::Text>& t, int n) {
        if (t) t->SetText(std::to_string(n));
    };
    put(m_BuildTxt, duildNum);
    put(m_PlantTxt, collectPlantNum);
    put(m_EggTxt, carryEggNum);
    put(m_MeatTxt, collectMeatNum);
    put(m_FighterTxt, shortNum);
    put(m_ShooterTxt, remoteNum);
    if (m_FreeTxt) m_FreeTxt->SetText(FormTips::Text("46001") + std::to_string(freeAntNum));
}

} // namespace Moru
