/*
 * Binds port interfaces to the game systems that answer them. Most adapters look their system up
 * afresh on each call, so none holds a pointer that could outlive a battle or a scene. When the
 * system is absent, the adapter answers with a neutral value (false, null, zero or an empty
 * optional) or drops the call. InstallGamePorts makes one object of each adapter and hands it to
 * its Port.
 */
#include "game/GamePorts.h"

#include <memory>
#include <string>

#include "battles/HuntingFightSystem.h"
#include "battles/cards/HitCards.h"
#include "battles/cards/OccupyCardSystem.h"
#include "battles/fight/OccFightSystemCP.h"
#include "colony/ColonyPorts.h"
#include "colony/ants/FreeAntSystem.h"
#include "colony/dig/DigSystem.h"
#include "colony/honeydew/HoneydewCollectSystem.h"
#include "colony/meat/MeatCollectSystem.h"
#include "colony/plants/PlantsCollectSystem.h"
#include "colony/queen/RoomHatchSystem.h"
#include "colony/queen/RoomQueenSystem.h"
#include "colony/queen/WorkEggLaying.h"
#include "colony/rooms/RoomHallSystem.h"
#include "colony/rooms/RoomMedicalSystem.h"
#include "colony/rooms/RoomSoldierSystem.h"
#include "colony/rooms/RoomTrainCampSystem.h"
#include "combat/CombatPorts.h"
#include "combat/ui/UIBuffInfo.h"
#include "core/Port.h"
#include "heroes/growth/UISpecial.h"
#include "heroes/lineup/UISpecialAntArrangeNew.h"
#include "meta/AwardMgr.h"
#include "meta/MetaTypes.h"
#include "framework/UIService.h"
#include "save/platform/PlatformPorts.h"
#include "save/sidechannel/GameRecord.h"
#include "shell/GameMgr.h"
#include "shell/ShellPorts.h"
#include "shell/forms/FormTips.h"
#include "shell/forms/GameUIMgr.h"

namespace Moru {

namespace {

// The job controllers whose ants stand still while a battle scene is loaded.
class ColonyAnts : public IColonyAnts {
public:
    // Each controller is looked up on its own, so one that does not exist does not keep the flag
    // from the others. Existing() may give null here, and a missing controller is simply passed
    // over.
    void StopAntAni(bool isStop) override {
        if (auto* s = DigSystem::Existing()) s->StopAntAni(isStop);
        if (auto* s = PlantsCollectSystem::Existing()) s->StopAntAni(isStop);
        if (auto* s = FreeAntSystem::Existing()) s->StopAntAni(isStop);
        if (auto* s = MeatCollectSystem::Existing()) s->StopAntAni(isStop);
        if (auto* s = HoneydewCollectSystem::Existing()) s->StopAntAni(isStop);
    }
};

class Awards : public IAwardMgr {
public:
    void PutAward(AwardType awardType, const std::string& targetNum) override {
        AwardMgr::Instance().PutAward(awardType, targetNum);
    }
};

class ColonyRooms : public IColonyRooms {
public:
    // On false the three outputs are left untouched, so a caller must look at the result before it
    // uses them. With ranged set they come from the _Remote fields, otherwise from the _Short
    // ones; the three are always taken from the same set.
    bool SoldierStats(bool ranged, IdleNum& hp, IdleNum& atk, IdleNum& def) override {
        RoomSoldierSystem* room = RoomSoldierSystem::Existing();
        if (!room) return false;
        hp = ranged ? room->m_HP_Remote : room->m_HP_Short;
        atk = ranged ? room->m_ATK_Remote : room->m_ATK_Short;
        def = ranged ? room->m_DEF_Remote : room->m_DEF_Short;
        return true;
    }
    // Without a training camp the answer is the same as for a lineup that is still locked.
    bool LineupUnlock(int trainBuffId) override {
        RoomTrainCampSystem* camp = RoomTrainCampSystem::Existing();
        return camp && camp->LineupUnlock(trainBuffId);
    }
    void ProduceInjuredAnt(const std::shared_ptr<SaveSoldierAntDataBase>& record) override {
        // The cure time is read from the same room at the moment of the call, so the record goes
        // in with the value in force then. Without the room the record is dropped, and the caller
        // is not told.
        if (RoomMedicalSystem* medical = RoomMedicalSystem::Existing())
            medical->ProduceInjuredAnt(record, medical->GetCureTime());
    }
    // True says only that the record was handed to the meat system; false says that there was no
    // such system to take it.
    bool ShowCorpse(const std::shared_ptr<SaveMonsterDeadData>& record) override {
        MeatCollectSystem* meat = MeatCollectSystem::Existing();
        if (!meat) return false;
        meat->CreateDeadEntityByFight(record, nullptr);
        return true;
    }
};

// These calls may come outside the battle mode they ask about, so every Instance() is checked for
// null first. Questions then answer false or null, and commands do nothing.
class BattleModes : public IBattleModes {
public:
    bool IsHunting() override {
        HuntingFightSystem* hunt = HuntingFightSystem::Instance();
        return hunt && hunt->isHunting;
    }
    // Null when no hunting system exists, so a caller must check the list before it walks it.
    platform::TransformListPtr HuntingTeam() override {
        HuntingFightSystem* hunt = HuntingFightSystem::Instance();
        return hunt ? hunt->GetAnts() : nullptr;
    }
    bool IsHuntingNest(int posId) override {
        HuntingFightSystem* hunt = HuntingFightSystem::Instance();
        return hunt && hunt->IsHuntingEnt(posId);
    }
    void HuntNest(int posId) override {
        if (HuntingFightSystem* hunt = HuntingFightSystem::Instance()) hunt->HuntPosId(posId);
    }
    void StopHuntFight(int posId) override {
        if (HuntingFightSystem* hunt = HuntingFightSystem::Instance()) hunt->StopFight(posId);
    }
    void GetSceneItem(engine::Transform* item) override {
        if (OccFightSystemCP* mode = OccFightSystemCP::Instance()) mode->GetSceneItem(item);
    }
    // Two lookups can come back empty: the card system and the card in it. The conditional folds
    // both into one null check, and without a CardSpatter the attack goes on with no extra effect
    // from here.
    void Spatter(InsectBaseEntity& attacker) override {
        OccupyCardSystem* cards = OccupyCardSystem::Existing();
        if (CardSpatter* card = cards ? cards->GetCard<CardSpatter>() : nullptr) card->Spatter(attacker);
    }
};

class HeroCards : public IHeroCards {
public:
    // A row may already carry the component from an earlier call. It is then filled again with the
    // new hero; adding without looking would stack a second UISpecial on the same row.
    void ShowGuardCard(engine::GameObject& row, const std::shared_ptr<SaveSpecialAntInfo>& hero) override {
        UISpecial* card = row.Get<UISpecial>();
        if (!card) card = row.AddComponent<UISpecial>();
        card->SetArrangeHeroInfo(hero);
    }
};

// The purchase cover and the tips of the adverts and purchases.
class PlatformViews : public IPlatformViews {
public:
    // Empty when there is no GameUIMgr, so the caller must check before it takes the value as the
    // number of an open form.
    std::optional<int> OpenPurchaseBlack() override {
        GameUIMgr* ui = GameUIMgr::Instance();
        return ui ? ui->OpenUI(UIFormId::UIPurchaseBlack) : std::nullopt;
    }
    // The form can be in two states, and each is closed in its own way: one that is open goes
    // through GameUIMgr by its logic, one that is still loading goes through the service by its
    // number. A number that matches neither is ignored, so closing twice does nothing more.
    void ClosePurchaseBlack(int serialId) override {
        auto* service = framework::Svc<framework::UIService>();
        if (!service) return;
        if (framework::UIForm* form = service->GetUIForm(serialId)) {
            if (GameUIMgr* ui = GameUIMgr::Instance()) {
                ui->CloseUI(form->Logic());
                // Leaves here so that the service is not asked to close the same number a second
                // time. If GameUIMgr is missing, control goes on to the loading check below.
                return;
            }
        }
        // A form that is still loading has no logic to hand over yet. Without this step a cover
        // closed early would go on loading.
        if (service->IsLoadingUIForm(serialId)) service->CloseUIForm(serialId);
    }
    void TipAtTouch(const std::string& key, float raise, float seconds) override {
        FormTips::AtTouch(key, raise, seconds);
    }
    void TipAtTouchPixels(const std::string& key, float pixels, float seconds) override {
        FormTips::AtTouchPixels(key, pixels, seconds);
    }
};

class Buffs : public IBuffSystem {
public:
    // Only restarts a buff system that is already there; it does not create one.
    void Init() override {
        if (BuffSystem* buffs = BuffSystem::Existing()) buffs->Init();
    }
};

class RoomClicks : public IRoomClicks {
public:
    // False covers both cases: no hatch room, or a room that did not take the click.
    bool ClickHatchEgg() override {
        RoomHatchSystem* room = RoomHatchSystem::Existing();
        return room && room->ClickHatchEgg();
    }
    bool ClickQueenEgg() override {
        RoomQueenSystem* room = RoomQueenSystem::Existing();
        // The room can exist while its workEggLaying is null, so both are checked before the click
        // is passed on.
        return room && room->workEggLaying && room->workEggLaying->ClickHatchEgg();
    }
    bool CollectHallFood() override {
        RoomHallSystem* hall = RoomHallSystem::Existing();
        return hall && hall->CollectFood(false);
    }
};

class FrameRate : public IFrameRate {
public:
    // Zero stands for "no GameMgr", so a caller that divides by the rate has to test for it first.
    float FPS() const override {
        GameMgr* game = GameMgr::Existing();
        return game ? game->FPS : 0.f;
    }
};

class HeroLineup : public IHeroLineup {
public:
    void OpenForNest(int nestPosId) override { UISpecialAntArrangeNew::OpenForNest(nestPosId); }
};

} // namespace

// No adapter touches a game system when it is made, so this can run before those systems exist.
// The adapters hold no data either, so nothing is lost when they are installed anew.
void InstallGamePorts() {
    Port<IPlatformViews>::Install(std::make_shared<PlatformViews>());
    Port<IColonyAnts>::Install(std::make_shared<ColonyAnts>());
    Port<IAwardMgr>::Install(std::make_shared<Awards>());
    Port<IColonyRooms>::Install(std::make_shared<ColonyRooms>());
    Port<IBattleModes>::Install(std::make_shared<BattleModes>());
    Port<IHeroCards>::Install(std::make_shared<HeroCards>());
    Port<IBuffSystem>::Install(std::make_shared<Buffs>());
    Port<IRoomClicks>::Install(std::make_shared<RoomClicks>());
    Port<IHeroLineup>::Install(std::make_shared<HeroLineup>());
    InstallMetaPorts();
    // GameRecordSender implements its port itself, so it needs no adapter above.
    Port<IGameRecord>::Install(std::make_shared<GameRecordSender>());
    Port<IFrameRate>::Install(std::make_shared<FrameRate>());
}

} // namespace Moru
