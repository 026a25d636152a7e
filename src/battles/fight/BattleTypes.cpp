/*
 * Ties the battle classes to the string names under which they are registered. One function makes
 * all the calls, and which call is used depends on the kind of class: ComponentTypes::Register for
 * components, RegisterForm for forms and EntityExtension::RegisterLogic for entity logic. Invade
 * types, fight range conditions and occupy cards keep their own lists, which are run from here.
 * The function has to run before anything looks one of these names up.
 */
#include "battles/fight/BattleTypes.h"

#include "battles/HeroHuntingBaseSystem.h"
#include "battles/HuntingFightSystem.h"
#include "battles/adventure/AdventureEntry.h"
#include "battles/adventure/AdventureFightSystem.h"
#include "battles/adventure/UIAdventureForms.h"
#include "battles/adventure/UIAdventureReward.h"
#include "battles/adventure/UIOccupyCardSelect.h"
#include "battles/cards/OccupyCardSystem.h"
#include "battles/fight/AntEmbattle.h"
#include "battles/fight/BattleCameras.h"
#include "battles/fight/FightRangeConditions.h"
#include "battles/fight/OccFightSystemCP.h"
#include "battles/fight/OccFightSystemNew.h"
#include "battles/fight/UIOccupyFight.h"
#include "battles/fight/StageData.h"
#include "battles/boss/BossAccountPanel.h"
#include "battles/boss/BossActivity.h"
#include "battles/boss/BossLadybugEntity.h"
#include "battles/boss/PersonBossSystem.h"
#include "battles/boss/UIBossBattle.h"
#include "battles/boss/UIBossSkillPanel.h"
#include "battles/forest/ForestFightSystem.h"
#include "battles/forest/UIForestAntMap.h"
#include "battles/forest/UIForestMap.h"
#include "battles/forest/UIForestResult.h"
#include "battles/homemap/LandBossFightSystem.h"
#include "battles/homemap/TreasureEntity.h"
#include "battles/homemap/UIGuardView.h"
#include "battles/homemap/UINestForms.h"
#include "battles/homemap/UITreasureForms.h"
#include "battles/homemap/VictoryControl.h"
#include "battles/invade/InvadeTypes.h"
#include "battles/occupy/UIOccupy.h"
#include "battles/occupy/UINest.h"
#include "battles/occupy/UIOccupyResult.h"
#include "battles/occupy/UIOccupySelectAnt.h"
#include "battles/occupy/UIOccupyTips.h"
#include "battles/occupy/UIWar.h"
#include "engine/SceneDocument.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/FormTypes.h"

namespace Moru {

// The names are plain strings, not derived from the classes. Renaming a class leaves its key as it
// was, and changing a key breaks whatever data or code still uses the old one. A new battle class
// needs its header included above and one call here of the right kind.
void RegisterBattleTypes() {
    using engine::ComponentTypes;
    ComponentTypes::Register<AntEmbattle>("Moru.AntEmbattle");
    ComponentTypes::Register<HuntingFightSystem>("Moru.HuntingFightSystem");
    ComponentTypes::Register<CameraLevel02>("Moru.CameraLevel02");
    ComponentTypes::Register<CameraLevel04>("Moru.CameraLevel04");
    ComponentTypes::Register<OccFightSystemNew>("Moru.OccFightSystemNew");
    ComponentTypes::Register<ForestFightSystem>("Moru.ForestFightSystem");
    // Entity logic is keyed by the bare class name, without the "Moru." prefix that the components
    // and forms carry. The same holds for BossLadybugEntity and TreasureEntity below.
    EntityExtension::RegisterLogic<ChickenEntity>("ChickenEntity");
    // Forms go through RegisterForm, not directly through ComponentTypes, so a form listed with
    // the wrong call would miss whatever RegisterForm adds for forms.
    RegisterForm<UIOccupyFight>("Moru.UIOccupyFight");
    RegisterForm<UIPause>("Moru.UIPause");
    // The war forms around the occupy war.
    RegisterForm<UIWar>("Moru.UIWar");
    RegisterForm<UIOccupy>("Moru.UIOccupy");
    RegisterForm<UIOccupyVictory>("Moru.UIOccupyVictory");
    RegisterForm<UIOccupyDefeat>("Moru.UIOccupyDefeat");
    RegisterForm<UIOccupySelectAnt>("Moru.UIOccupySelectAnt");
    // The UI prefix doesn't tell the kind. From here to UIOccupyAwardTips the classes are
    // registered as plain components, while UIWar and UIOccupy above are forms.
    ComponentTypes::Register<UINest>("Moru.UINest");
    ComponentTypes::Register<UILevelWar>("Moru.UILevelWar");
    ComponentTypes::Register<UILevelTreasure>("Moru.UILevelTreasure");
    ComponentTypes::Register<UIOccupyMap>("Moru.UIOccupyMap");
    ComponentTypes::Register<UIOccupyLevel>("Moru.UIOccupyLevel");
    ComponentTypes::Register<UIOccupyTips>("Moru.UIOccupyTips");
    ComponentTypes::Register<UIOccupyInsect>("Moru.UIOccupyInsect");
    ComponentTypes::Register<UIOccupyAwardTips>("Moru.UIOccupyAwardTips");
    // The invade types are listed in their own function, so a new one belongs there and not in
    // this list.
    RegisterInvadeTypes();
    ComponentTypes::Register<OccFightSystemCP>("Moru.OccFightSystemCP");
    // Takes no class or name here: the conditions are registered by a function of their own.
    RegisterFightRangeConditions();
    // The forest capture.
    RegisterForm<UIForestMap>("Moru.UIForestMap");
    // UIForest is a component although its neighbours UIForestMap and UIForestAntMap are forms;
    // the near-identical names are easy to mix up.
    ComponentTypes::Register<UIForest>("Moru.UIForest");
    RegisterForm<UIForestAntMap>("Moru.UIForestAntMap");
    RegisterForm<UIForestVictory>("Moru.UIForestVictory");
    RegisterForm<UIForestDefeat>("Moru.UIForestDefeat");
    ComponentTypes::Register<UIForestAnt>("Moru.UIForestAnt");
    ComponentTypes::Register<UIForestAntPopup>("Moru.UIForestAntPopup");
    // The personal boss.
    ComponentTypes::Register<PersonBossSystem>("Moru.PersonBossSystem");
    // The boss fight uses all three kinds of call: the system is a component, the ladybug is
    // entity logic, and the skill panel, report and battle screens are forms.
    EntityExtension::RegisterLogic<BossLadybugEntity>("BossLadybugEntity");
    RegisterForm<UIBossSkillPanel>("Moru.UIBossSkillPanel");
    RegisterForm<UIPersonBossReport>("Moru.UIPersonBossReport");
    RegisterForm<UIBossBattle>("Moru.UIBossBattle");
    // The activity, its panels and their info entries are components, unlike the three boss forms
    // just above.
    ComponentTypes::Register<BossActivity>("Moru.BossActivity");
    ComponentTypes::Register<BossAccountPanel>("Moru.BossAccountPanel");
    ComponentTypes::Register<UIBossRankInfo>("Moru.UIBossRankInfo");
    ComponentTypes::Register<UIBossRewardInfo>("Moru.UIBossRewardInfo");
    ComponentTypes::Register<BossRecordPanel>("Moru.BossRecordPanel");
    ComponentTypes::Register<UIBossBattleInfo>("Moru.UIBossBattleInfo");
    ComponentTypes::Register<UIOccupyAnt>("Moru.UIOccupyAnt");
    // The adventure's classes start here and run to OccupyCardSystem.
    ComponentTypes::Register<AdventureFightSystem>("Moru.AdventureFightSystem");
    RegisterForm<UIAdventureReward>("Moru.UIAdventureReward");
    RegisterForm<UIAdventureFight>("Moru.UIAdventureFight");
    RegisterForm<UIAdventureRecord>("Moru.UIAdventureRecord");
    RegisterForm<UIOccupyCardSelect>("Moru.UIOccupyCardSelect");
    // One letter group apart from the form UIOccupyCardSelect, but registered as a component.
    ComponentTypes::Register<UIOccupyCard>("Moru.UIOccupyCard");
    ComponentTypes::Register<AdventureActivity>("Moru.AdventureActivity");
    ComponentTypes::Register<AdventureBtn>("Moru.AdventureBtn");
    // Only the card system itself is registered at this point; the card types follow in the last
    // call of the function.
    ComponentTypes::Register<OccupyCardSystem>("Moru.OccupyCardSystem");
    // The home-map fights.
    ComponentTypes::Register<LandBossFightSystem>("Moru.LandBossFightSystem");
    ComponentTypes::Register<VictoryControl>("Moru.VictoryControl");
    EntityExtension::RegisterLogic<TreasureEntity>("TreasureEntity");
    RegisterForm<UITreasureTips>("Moru.UITreasureTips");
    RegisterForm<UITreasure>("Moru.UITreasure");
    RegisterForm<UIMonsterTip>("Moru.UIMonsterTip");
    RegisterForm<UISoldierHunt>("Moru.UISoldierHunt");
    // The hero nest guards and their form.
    ComponentTypes::Register<HeroHuntingOneSystem>("Moru.HeroHuntingOneSystem");
    // The three hunting systems are separate classes with a key each, so a further one needs its
    // own line.
    ComponentTypes::Register<HeroHuntingTwoSystem>("Moru.HeroHuntingTwoSystem");
    ComponentTypes::Register<HeroHuntingThreeSystem>("Moru.HeroHuntingThreeSystem");
    RegisterForm<UIGuardView>("Moru.UIGuardView");
    // The info and head entries are components, while UIGuardView is the form.
    ComponentTypes::Register<UIGuardInfo>("Moru.UIGuardInfo");
    ComponentTypes::Register<UIGuardHeadInfo>("Moru.UIGuardHeadInfo");
    // The cards have a registry of their own, OccupyCardTypes, so a new card is added there and
    // needs no line in this function.
    OccupyCardTypes::RegisterAll();
}

} // namespace Moru
