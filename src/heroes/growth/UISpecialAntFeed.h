/*
 * Declares the feeding form together with the state that carries one press from start to finish.
 * PointerDown fills the press fields, OnUpdate reads them every frame while the button is held,
 * and PointerUp compares them with the hero to find what was gained. The hero is shared rather
 * than copied, so feeding changes the record that other holders of the pointer see.
 */
#pragma once
#include <memory>
#include <vector>

#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

class SaveSpecialAntInfo;
class UISpecial;
class UISpecialSkill;

// clang-format off
#define MORU_UI_SPECIAL_ANT_FEED_WIDGETS(W)                                                                  \
    W(kAntType, "BG/Type/AntType", Image)                                                                    \
    W(kQualityTxt, "BG/Type/QualityTxt", Text)                                                               \
    W(kNameTxt, "BG/Type/NameTxt", Text)                                                                     \
    W(kButton01, "BG/Button01", Button)                                                                      \
    W(kFeedNum, "BG/Button01/NumTxt", Text)                                                                  \
    W(kButton02, "BG/Button02", Button)                                                                      \
    W(kHoneyNeed, "BG/Button02/NumTxt", Text)                                                                \
    W(kMsg02, "BG/Button02/MsgTxt", Text)                                                                    \
    W(kAnt, "BG/Ant", Image)                                                                                 \
    W(kInfo, "BG/Info", Rect)                                                                                \
    W(kLvTxt01, "BG/Info/Grid01/LvTxt", Text)                                                                \
    W(kDEFTxt01, "BG/Info/Grid01/DEFTxt", Text)                                                              \
    W(kATKTxt01, "BG/Info/Grid01/ATKTxt", Text)                                                              \
    W(kHPTxt01, "BG/Info/Grid01/HPTxt", Text)                                                                \
    W(kLvTxt02, "BG/Info/Grid02/LvTxt", Text)                                                                \
    W(kDEFTxt02, "BG/Info/Grid02/DEFTxt", Text)                                                              \
    W(kATKTxt02, "BG/Info/Grid02/ATKTxt", Text)                                                              \
    W(kHPTxt02, "BG/Info/Grid02/HPTxt", Text)                                                                \
    W(kSkillGrid, "BG/SkillGrid", Rect)                                                                      \
    W(kSkillPanel, "SkillPanel", Button)                                                                     \
    W(kMeatNum, "ItemGrid/Num01/NumTxt", Text)                                                               \
    W(kHoneydewNum, "ItemGrid/Num02/NumTxt", Text)                                                           \
    W(kClose, "BG/Close", Button)
// clang-format on

// The feeding form (415): one hero, one level per tap of the feed button or one per frame
// while it is held; at its breakthrough cap the form offers the breakthrough instead.
class UISpecialAntFeed : public engine::ComponentT<UISpecialAntFeed, UGuiForm> {
public:
    // Asking for a key with an explicit GameObject type yields the node instead of the listed
    // component; OnInit does so for the card, the info block, the skill grid and the skill panel.
    MORU_FORM_WIDGETS(MORU_UI_SPECIAL_ANT_FEED_WIDGETS);

    // A release this soon after the press is a tap; a hold feeds once per frame past the second.
    static constexpr double TapSeconds = 0.4;
    // For a press at 10.0, a release at 10.3 is a tap and feeds once, a release at 10.6 feeds
    // nothing, and holding on feeds every frame after 10.7 until a feed is refused.
    static constexpr double HoldSeconds = 0.7;

    // User data of the last opening, read again in OnClose to find the opener.
    framework::UserData data;
    // Hero's level at the press; the level at release minus this is the number of levels bought.
    int lastLv = 0;
    // True from press to release, and cleared early when a feed is refused or the form closes.
    bool isPointDown = false;
    // Time of the press on the real clock, compared with both limits above.
    double clickTime = 0;
    // Hero's own power at the press, subtracted at the release to show the gain.
    IdleNum lastCE;
    IdleNum lastTotalCE;
    // The references are filled in OnInit and stay empty for a widget that is not found, so they
    // are checked before use.
    engine::Ref<engine::Image> antTypeImg;
    engine::Ref<engine::Button> button01, button02;
    engine::Ref<UISpecial> uiAnt;
    engine::Ref<engine::GameObject> InfoTF, skillGrid, skillPanel;
    engine::Ref<engine::Text> lvTxt01, DEFTxt01, ATKTxt01, HPTxt01;
    // Right-hand column: the stats one level up, or the max text at the breakthrough cap.
    engine::Ref<engine::Text> lvTxt02, DEFTxt02, ATKTxt02, HPTxt02;
    engine::Ref<engine::Text> qualityTxt, feedNumTxt, nameTxt, meatNumTxt, honeydewNumTxt, honeyNeedNumTxt,
        msg02Txt;
    // In child order of the skill grid; the hero's n-th skill id goes to the n-th cell.
    std::vector<engine::Ref<UISpecialSkill>> skillLst;
    // Null until an opening supplies a hero; the refresh, press and feed methods return early in
    // that case.
    std::shared_ptr<SaveSpecialAntInfo> info;

    // Returns a reference to the member, so a caller that needs the hero beyond the form's next
    // opening should copy the pointer.
    const std::shared_ptr<SaveSpecialAntInfo>& Info() const { return info; }
    void Refresh();
    void RefreshInfo(const SaveSpecialAntInfo& hero, bool isMax);
    // True only when a level was bought.
    bool OnFeed();
    void PointerDown();
    void PointerUp();
    void DisplayCEChange();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void ShowButtons(bool isMax);
    void RefreshOwned();
};

} // namespace Moru
