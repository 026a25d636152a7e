/*
 * Declares the form's widget table, its cached text references and the state it keeps while open.
 * The opener travels in as user data: the feeding form opens this one with a pointer to itself.
 * The overrides follow the form life cycle, with OnInit before the first OnOpen and OnClose ending
 * each showing.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

// These types are held only through shared_ptr and Ref here, so their declarations are enough and
// the header stays light to include.
class SaveSpecialAntInfo;
class UIRaise;
class UISpecialAntFeed;

// clang-format off
#define MORU_UI_SPECIAL_ANT_DEVELOP_WIDGETS(W)                                                               \
    W(kNumTxt01, "Info/Grid01/NumTxt", Text)                                                                 \
    W(kNumTxt02, "Info/Grid02/NumTxt", Text)                                                                 \
    W(kLvTxt01, "Info/Grid01/LvTxt", Text)                                                                   \
    W(kLvTxt02, "Info/Grid02/LvTxt", Text)                                                                   \
    W(kATKTxt01, "Info/Grid01/ATKTxt", Text)                                                                 \
    W(kATKTxt02, "Info/Grid02/ATKTxt", Text)                                                                 \
    W(kHPTxt01, "Info/Grid01/HPTxt", Text)                                                                   \
    W(kHPTxt02, "Info/Grid02/HPTxt", Text)                                                                   \
    W(kDEFTxt01, "Info/Grid01/DEFTxt", Text)                                                                 \
    W(kDEFTxt02, "Info/Grid02/DEFTxt", Text)                                                                 \
    W(kButton, "Info/Button", Button)                                                                        \
    W(kNeedNum, "Info/Button/NumTxt", Text)                                                                  \
    W(kClose, "Close", Button)
// clang-format on

// The breakthrough form (416): one hero's breakthrough count, level cap and stats now and
// after the next breakthrough, bought with honeydew; it closes itself shortly after.
class UISpecialAntDevelop : public engine::ComponentT<UISpecialAntDevelop, UGuiForm> {
public:
    // Each entry of the list above gives a key, a node path and a component type. A node moved or
    // renamed in the layout needs its path changed there too.
    MORU_FORM_WIDGETS(MORU_UI_SPECIAL_ANT_DEVELOP_WIDGETS);

    static constexpr int DevelopSoundId = 10009;
    static constexpr float CloseDelay = 0.2f;

    int needNum = 0;
    framework::UserData data;
    bool isPause = false;
    // Shared ownership keeps the hero's record alive for as long as the form refers to it.
    std::shared_ptr<SaveSpecialAntInfo> info;
    // The 01 texts sit under Info/Grid01 and the 02 texts under Info/Grid02; needNumTxt is the
    // number on the button.
    engine::Ref<engine::Text> numTxt01, numTxt02, lvTxt01, lvTxt02, ATKTxt01, ATKTxt02, HPTxt01, HPTxt02,
        DEFTxt01, DEFTxt02, needNumTxt;

    // True when a further breakthrough exists for the hero shown.
    bool HasNext() const;
    void RefreshInfo();
    void OnDevelop();

    void OnInit(const framework::UserData& userData) override;
    // std::any_cast matches the exact type only, so an opener must pass the very pointer type that
    // is looked for.
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    engine::Ref<UISpecialAntFeed> m_FeedOpener;
    engine::Ref<UIRaise> m_RaiseOpener;
    bool m_Shown = false;
};

} // namespace Moru
