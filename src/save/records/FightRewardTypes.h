#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "engine/Transform.h"

#include "core/GameEnums.h"
#include "save/archive/OrderedDict.h"
#include "tables/TableEnums.h"

// Plain data that the occupy and adventure records hand to the battles and the reward
// form.
namespace engine {
class Transform;
}

namespace Moru {

class SaveCardInfo;
class SaveAntFragmentInfo;
class SaveSpecialAntInfo;

// A card reward handed to the adventure and occupy battles.
struct LevelCardReward {
    LevelCardAwardType awardType = LevelCardAwardType::specialAnt;
    int Id = 0;
    std::optional<std::string> name;
    std::optional<std::string> msg;
    int starNum = 1;
    SpecialAntType specialAntType = SpecialAntType::None;
    AntType antType = AntType::WorkAnt;
    QualityType qualityType = QualityType::None;
    std::optional<std::string> atk;
    std::optional<std::string> def;
    std::optional<std::string> hp;
    int lv = 1;
    FightBuffType fightBuffType = FightBuffType::None;
    int soldierAntCount = 1;

    // A new saved card record with the kind and stats; name and msg stay behind.
    std::shared_ptr<SaveCardInfo> CopyToSaveCardInfo() const;

    template <class V> void FieldList(V& v) {
        v("awardType", awardType);
        v("Id", Id);
        v("name", name);
        v("msg", msg);
        v("starNum", starNum);
        v("specialAntType", specialAntType);
        v("antType", antType);
        v("qualityType", qualityType);
        v("atk", atk);
        v("def", def);
        v("hp", hp);
        v("lv", lv);
        v("fightBuffType", fightBuffType);
        v("soldierAntCount", soldierAntCount);
    }
};

// What the reward form shows, all of it already credited (the form only shows it): its
// title's dictionary key (empty for the form's own picture), award and item ids to their
// amount texts, hero fragments and heroes to their counts, each in the order added.
// With a fly target the cells fly there when the form closes; closeAct runs after it.
struct UIRewardData {
    std::function<void()> closeAct;
    std::string titleKey;
    engine::Ref<engine::Transform> FlyTaget;
    OrderedDict<int, std::string> itemDic;
    OrderedDict<int, std::string> awardDic;
    OrderedDict<std::shared_ptr<SaveAntFragmentInfo>, int> antFragmentDic;
    OrderedDict<std::shared_ptr<SaveSpecialAntInfo>, int> antInfoLst;
};

} // namespace Moru
