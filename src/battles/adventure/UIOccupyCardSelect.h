#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "core/IdleNum.h"
#include "save/records/FightRewardTypes.h"
#include "shell/forms/UGuiForm.h"

namespace engine {
class GameObject;
class Text;
class Transform;
} // namespace engine

namespace Moru {

class SaveAdventureData;
class SaveCardInfo;
class UIOccupyCardSelect;
class UISpecial;

// The backgrounds come first: they are drawn below the rest of the card.
// clang-format off
#define MORU_UI_OCCUPY_CARD_WIDGETS(W)                                                                       \
    W(kBgLan, "Content/Bg/Lan", Image)                                                                       \
    W(kBgZi, "Content/Bg/Zi", Image)                                                                         \
    W(kBgCheng, "Content/Bg/Cheng", Image)                                                                   \
    W(kFrameBuff, "Content/Frame/FrameBuff", Rect)                                                           \
    W(kBuffIcon, "Content/Frame/FrameBuff/Icon", Image)                                                      \
    W(kFrameBoss, "Content/Frame/FrameBoss", Rect)                                                           \
    W(kBossIcon, "Content/Frame/FrameBoss/Icon", Image)                                                      \
    W(kBossLv, "Content/Frame/FrameBoss/Text (TMP)", Text)                                                   \
    W(kFrameSpecialAnt, "Content/Frame/FrameSpecialAnt", Rect)                                               \
    W(kCE, "Content/Msg/CE", Rect)                                                                           \
    W(kCETxt, "Content/Msg/CE/CETxt", Text)                                                                  \
    W(kNew, "Content/NewObj", Image)                                                                         \
    W(kName, "Content/NameTxt", Text)                                                                        \
    W(kMsg, "Content/Msg/MsgTxt", Text)
// clang-format on

// One offer as a card: a hero, a boss insect, a buff card or soldiers on its quality's
// background, marked when never seen before. Shown by the offer form, and without a form
// by the run's record.
class UIOccupyCard : public engine::ComponentT<UIOccupyCard> {
public:
    MORU_FORM_WIDGETS(MORU_UI_OCCUPY_CARD_WIDGETS);

    engine::Ref<engine::GameObject> frameBuff, frameBoss, frameSpecialAnt, CETF, newObj;
    engine::Ref<engine::Text> nameTxt, CETxt, msgTxt;
    engine::Ref<UIOccupyCardSelect> uiSelect;
    LevelCardReward card;

    void SetInfo(UIOccupyCardSelect* select, const LevelCardReward& offer, bool isNewCard);
    void SetBg();
    void SetSpecialAnt();
    void SetMonster();
    void SetSkill();
    void SetSoldier();
    void PointerDown();
    void PointerUp();
    void OnClick();

    void OnCreate() override;

private:
    IdleNum CE() const;
    engine::Ref<engine::GameObject> m_Bg[3];
};

// clang-format off
#define MORU_UI_OCCUPY_CARD_SELECT_WIDGETS(W)                                                                \
    W(kCount, "Count", Text)                                                                                 \
    W(kGrid, "Grid", Rect)                                                                                   \
    W(kSkillGrid, "SkillGird", Rect)                                                                         \
    W(kSelectCard, "SelectCard", Rect)                                                                       \
    W(kSelectMark, "SelectCard/Mark", Image)                                                                 \
    W(kSelectIcon, "SelectCard/Info/Icon", Image)                                                            \
    W(kCardTemplate, "UIOccupyCard", Button)
// clang-format on

// The offers after a won level (411): at most three cards, a tap or, after 20 s, a random
// pick. The pick is kept in the run's record, raises its level, goes to the card system
// and starts the next level; then the form closes. Opened by another mode with no run,
// the pick goes to the card system alone.
class UIOccupyCardSelect : public engine::ComponentT<UIOccupyCardSelect, UGuiForm> {
public:
    static constexpr int Shown = 3;
    static constexpr int WaitSeconds = 20;
    static constexpr float ApplyDelay = 0.3f;
    MORU_FORM_WIDGETS(MORU_UI_OCCUPY_CARD_SELECT_WIDGETS);

    bool isSelect = false;
    engine::Ref<engine::Transform> grid, skillGrid, cardTF;
    engine::Ref<UIOccupyCard> uiCard;
    std::vector<engine::Ref<UIOccupyCard>> uiLst;
    std::vector<LevelCardReward> cardLst;
    // Each small copy of a pick under skillGrid with the pick's record.
    std::map<const engine::Transform*, std::shared_ptr<SaveCardInfo>> selectDic;
    SaveAdventureData* saveData = nullptr;
    engine::Ref<engine::Text> timtRecord;
    int waitTime = WaitSeconds;
    float waitTempTime = 0.f;

    void Refresh();
    void SelectCard(UIOccupyCard* view, const LevelCardReward& card);
    void AutoSelectCard();
    static std::string GetIconName(const LevelCardReward& card);
    static std::string GetIconName(const SaveCardInfo& info);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void ApplyPick(engine::Ref<UIOccupyCard> view, LevelCardReward card,
                   std::shared_ptr<SaveCardInfo> record);
};

} // namespace Moru
