/*
 * Picks pictures and coloured names for cards and heroes. Card icons come from a table row looked
 * up by id or from fixed names, and the two Set methods change interface objects the caller passes
 * in. A kind or quality without a case gives an empty text or leaves the icon alone, except in
 * GetColorNameQualityType, which has a visible fallback.
 */
#include "formulas/UIUtility.h"

#include "core/CommonUtility.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Graphic.h"
#include "tables/managers/DTInsectNestMgr.h"
#include "tables/managers/HeroTableMgrs.h"

namespace Moru {

std::string UIUtility::GetCardIconName(LevelCardAwardType cardType, int id, AntType antType) {
    // Shared end of the three table lookups: it logs which table lacks the id and yields an empty
    // name, so a missing row is never dereferenced.
    auto missing = [&](const char* table) {
        engine::Log::Error(std::string("GetCardIconName: ") + table + " has no row " + std::to_string(id));
        return std::string();
    };
    switch (cardType) {
    case LevelCardAwardType::specialAnt: {
        const auto* hero = DTSpecialAntMgr::Instance().GetDataById(id);
        return hero ? hero->IconName02() : missing("SpecialAnt");
    }
    case LevelCardAwardType::bossInsect: {
        const auto* nest = DTInsectNestMgr::Instance().GetDataById(id);
        return nest ? nest->IconName02() : missing("InsectNest");
    }
    case LevelCardAwardType::skillBuff: {
        const auto* skill = DTSpecialAntSkillMgr::Instance().GetDataById(id);
        return skill ? skill->IconName() : missing("SpecialAntSkill");
    }
    // Soldier cards have no table row: the id is ignored, and any type other than Remote gets the
    // second picture.
    case LevelCardAwardType::soldiers:
        return antType == AntType::Remote ? "Occupy/Card/icon_bingyi_yuancheng"
                                          : "Occupy/Card/icon_bingyi_jincheng";
    default:
        return "";
    }
}

void UIUtility::SetSpecialAntType(engine::Image* icon, SpecialAntType type) {
    // The sprite collection resolves the picture by its name.
    switch (type) {
    case SpecialAntType::ShortTank:
        icon->SetSpriteName("SpecialAnt/icon_gongjixing_2");
        break;
    case SpecialAntType::RemoteTank:
        icon->SetSpriteName("SpecialAnt/icon_yuanchengxing_2");
        break;
    case SpecialAntType::Garrison:
        icon->SetSpriteName("SpecialAnt/icon_zhushouxing_3");
        break;
    default:
        break;
    }
}

void UIUtility::SetSpecialAntStar(engine::Transform* uiParent, int starNum) {
    // Up to 80 the count restarts after every five: 5 shows 5, 6 shows 1 and 7 shows 2. A count of
    // 0 shows none, since -1 % 5 + 1 is 0.
    const int shown = starNum - 1 > 79 ? starNum - 10 : (starNum - 1) % 5 + 1;
    const char* sprite = starNum <= 5    ? "SpecialAnt/icon_xingxing"
                         : starNum <= 10 ? "SpecialAnt/icon_zuanshi"
                                         : "SpecialAnt/icon_chaojizuanshi";
    // Every child is set on each call, so a reused row loses its earlier stars. The parent's child
    // count caps what can appear.
    for (size_t i = 0; i < uiParent->ChildCount(); ++i) {
        engine::GameObject* child = uiParent->Child(i)->gameObject();
        child->SetActive(int(i) < shown);
        if (int(i) < shown)
            if (auto* image = child->Get<engine::Image>()) image->SetSpriteName(sprite);
    }
}

std::string UIUtility::GetColorNameSpecialAnt(QualityType qualityType, const std::string& name) {
    switch (qualityType) {
    case QualityType::Rare:
        return Format("<color=#4ea0f8>{0}</color>", name);
    case QualityType::Epic:
        return Format("<color=#C056FD>{0}</color>", name);
    case QualityType::Legend:
        return Format("<color=#E67F06>{0}</color>", name);
    default:
        return "";
    }
}

std::string UIUtility::GetColorNameQualityType(QualityType qualityType) {
    std::string name = QualityNameInColour(qualityType, "#FF991A");
    // An empty result from the lookup marks a quality without a name, and the white placeholder
    // takes its place.
    return name.empty() ? Format("<color=#FFFFFF>{0}</color>", "未知") : name;
}

} // namespace Moru
