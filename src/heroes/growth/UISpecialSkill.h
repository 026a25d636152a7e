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

// clang-format off
#define MORU_UI_SPECIAL_SKILL_WIDGETS(W)                                                                     \
    W(kIcon, "icon", Image)                                                                                  \
    W(kButton, "Button", Button)                                                                             \
    W(kLock, "Lock", Rect)                                                                                   \
    W(kLockImg, "Lock/Image", Image)                                                                         \
    W(kLockLvTxt, "Lock/LvTxt", Text)                                                                        \
    W(kLvTxt, "Image/LvTxt", Text)                                                                           \
    W(kRedPoint, "RedPoint", Image)
// clang-format on

// One skill of one hero: its icon and level, or the lock with the level that opens it.
// It raises or unlocks the skill in the hero's record as the hero's level passes the
// skill's thresholds. Widgets without a lock group only show the icon.
class UISpecialSkill : public engine::ComponentT<UISpecialSkill> {
public:
    MORU_FORM_WIDGETS(MORU_UI_SPECIAL_SKILL_WIDGETS);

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

// clang-format off
#define MORU_UI_SKILL_TIP_WIDGETS(W)                                                                         \
    W(kNameTxt, "NameTxt", Text)                                                                             \
    W(kMsgTxt, "MsgTxt", Text)                                                                               \
    W(kLineTemplate, "Skill/LvMsgTxt", Text)                                                                 \
    W(kMsgGrid, "Skill/Mask/MsgGrid", Rect)                                                                  \
    W(kClose, "CloseBtn", Button)
// clang-format on

// The tip of one skill (form 435): every level with its line, those reached in gold.
class UISkillTip : public engine::ComponentT<UISkillTip, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_SKILL_TIP_WIDGETS);

    engine::Ref<engine::Text> nameTxt, msgTxt, lineTemplate;
    engine::Ref<engine::GameObject> msgGrid;
    std::vector<engine::Ref<engine::Text>> lines;

    // "level|id": the hero's level of the skill (0 when it lacks it) and the skill id.
    void Show(const std::string& levelAndId);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
};

// clang-format off
#define MORU_UI_SKILL_UP_WIDGETS(W)                                                                          \
    W(kBody, "BG", Rect)                                                                                     \
    W(kNameTxt, "BG/txtSkillName", Text)                                                                     \
    W(kTitleTxt, "BG/txtTitle", Text)                                                                        \
    W(kIcon1, "BG/imgSkill1/icon", Image)                                                                    \
    W(kLv1, "BG/imgSkill1/txtLv", Text)                                                                      \
    W(kIcon2, "BG/imgSkill2/icon", Image)                                                                    \
    W(kLv2, "BG/imgSkill2/txtLv", Text)                                                                      \
    W(kInfo1, "BG/txtSkillInfo1", Text)                                                                      \
    W(kInfo2, "BG/txtSkillInfo2", Text)                                                                      \
    W(kConfirm, "btnConfirm", Button)
// clang-format on

// The pop-up of a skill that rose a level (form 444).
class UISkillUp : public engine::ComponentT<UISkillUp, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_SKILL_UP_WIDGETS);

    UISkillUpInfo shown;

    void ShowSkillInfo(int id, int lv) { (void)id, (void)lv; }

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
};

} // namespace Moru
