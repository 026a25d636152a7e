#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/FormWidgets.h"
#include "shell/forms/UGuiForm.h"
#include "tables/rows/HeroRows.h"

namespace Moru {

class SaveSkillInfo;
class SaveSpecialAntInfo;

// The text of one level of a skill (level counted from 0), shared by the tip and the
// level-up pop-up. A list of the row that holds no entry for that level gives an empty
// piece, so a short list never breaks a line.
std::string SkillLevelLine(const Rows::DRSpecialAntSkill& skill, int level);

// The argument of the skill level-up pop-up.
struct UISkillUpInfo {
    int skiilId = 0;
    int lvBefore = 0;
    std::shared_ptr<SaveSkillInfo> saveSkillInfo;
    bool isUnLockOrUpGrade = true;

    UISkillUpInfo() = default;
    UISkillUpInfo(bool isUnLockOrUpGrade, int lvBefore, std::shared_ptr<SaveSkillInfo> saveSkillInfo,
                  int skiilId)
        : skiilId(skiilId), lvBefore(lvBefore), saveSkillInfo(std::move(saveSkillInfo)),
          isUnLockOrUpGrade(isUnLockOrUpGrade) {}
};

// One skill of one hero: its icon and level, or the lock with the level that opens it.
// It raises or unlocks the skill in the hero's record as the hero's level passes the
// skill's thresholds. Widgets without a lock group only show the icon.
class UISpecialSkill : public engine::ComponentT<UISpecialSkill> {
public:
    static constexpr WidgetPath kIcon{"icon", WidgetKind::Image};
    static constexpr WidgetPath kButton{"Button", WidgetKind::Button};
    static constexpr WidgetPath kLock{"Lock", WidgetKind::Rect};
    static constexpr WidgetPath kLockImg{"Lock/Image", WidgetKind::Image};
    static constexpr WidgetPath kLockLvTxt{"Lock/LvTxt", WidgetKind::Text};
    static constexpr WidgetPath kLvTxt{"Image/LvTxt", WidgetKind::Text};
    static constexpr WidgetPath kRedPoint{"RedPoint", WidgetKind::Image};
    static const std::vector<WidgetPath>& WidgetPaths();

    int skillId = 0;
    bool isUnlock = false;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> lockTF;
    engine::Ref<engine::Image> lockImg;
    engine::Ref<engine::Text> lvTxt;
    engine::Ref<engine::Text> lockLvTxt;
    engine::Ref<engine::GameObject> redPointObj;
    const Rows::DRSpecialAntSkill* dt = nullptr;
    std::shared_ptr<SaveSpecialAntInfo> info;
    std::shared_ptr<SaveSkillInfo> saveSkillInfo;
    std::vector<int> lvRangeList;

    void SetInfo(std::shared_ptr<SaveSpecialAntInfo> hero, int id);
    void RefreshSkill2();
    void RefreshSkill();
    void UnLockSkill(int lv);
    void IsRedPoint(bool shown);
    bool IsRedPoint() const;
    void OnButtonEvent(std::function<void()> action) { (void)action; }
    void OnClick();

    void OnCreate() override;

private:
    // Reads the thresholds and finds the hero's entry; false without a skill row.
    bool ReadSkill();
    void ShowLevel(int lv);
};

// The tip of one skill (form 435): every level with its line, those reached in gold.
class UISkillTip : public engine::ComponentT<UISkillTip, UGuiForm> {
public:
    static constexpr WidgetPath kNameTxt{"NameTxt", WidgetKind::Text};
    static constexpr WidgetPath kMsgTxt{"MsgTxt", WidgetKind::Text};
    static constexpr WidgetPath kLineTemplate{"Skill/LvMsgTxt", WidgetKind::Text};
    static constexpr WidgetPath kMsgGrid{"Skill/Mask/MsgGrid", WidgetKind::Rect};
    static constexpr WidgetPath kClose{"CloseBtn", WidgetKind::Button};
    static const std::vector<WidgetPath>& WidgetPaths();

    engine::Ref<engine::Text> nameTxt, msgTxt, lineTemplate;
    engine::Ref<engine::GameObject> msgGrid;
    std::vector<engine::Ref<engine::Text>> lines;

    // "level|id": the hero's level of the skill (0 when it lacks it) and the skill id.
    void Show(const std::string& levelAndId);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
};

// The pop-up of a skill that rose a level (form 444).
class UISkillUp : public engine::ComponentT<UISkillUp, UGuiForm> {
public:
    static constexpr WidgetPath kBody{"BG", WidgetKind::Rect};
    static constexpr WidgetPath kNameTxt{"BG/txtSkillName", WidgetKind::Text};
    static constexpr WidgetPath kTitleTxt{"BG/txtTitle", WidgetKind::Text};
    static constexpr WidgetPath kIcon1{"BG/imgSkill1/icon", WidgetKind::Image};
    static constexpr WidgetPath kLv1{"BG/imgSkill1/txtLv", WidgetKind::Text};
    static constexpr WidgetPath kIcon2{"BG/imgSkill2/icon", WidgetKind::Image};
    static constexpr WidgetPath kLv2{"BG/imgSkill2/txtLv", WidgetKind::Text};
    static constexpr WidgetPath kInfo1{"BG/txtSkillInfo1", WidgetKind::Text};
    static constexpr WidgetPath kInfo2{"BG/txtSkillInfo2", WidgetKind::Text};
    static constexpr WidgetPath kConfirm{"btnConfirm", WidgetKind::Button};
    static const std::vector<WidgetPath>& WidgetPaths();

    UISkillUpInfo shown;

    void ShowSkillInfo(int id, int lv) { (void)id, (void)lv; }

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
};

} // namespace Moru
