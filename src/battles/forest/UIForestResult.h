#pragma once
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "shell/forms/UGuiForm.h"
#include "shell/forms/UIFormId.h"

namespace engine {
class GameObject;
class RawImage;
class Text;
} // namespace engine

namespace Moru {

class IFight;
class SaveForestAntInfo;
class SaveSpecialAntInfo;

namespace Rows {
class DRForestAntMap;
}

// clang-format off
#define MORU_UI_FOREST_VICTORY_WIDGETS(W)                                                                     \
    W(kBG01, "BG01", Button)                                                                                 \
    W(kStarGrid, "BG01/Info/StarGrid", Rect)                                                                 \
    W(kStar1, "BG01/Info/StarGrid/Star1", Image)                                                             \
    W(kStar2, "BG01/Info/StarGrid/Star2", Image)                                                             \
    W(kStar3, "BG01/Info/StarGrid/Star3", Image)                                                             \
    W(kStar4, "BG01/Info/StarGrid/Star4", Image)                                                             \
    W(kStar5, "BG01/Info/StarGrid/Star5", Image)                                                             \
    W(kRawImage, "BG01/Image/RawImage", RawImage)                                                            \
    W(kMsg, "BG01/MsgTxt", Text)                                                                             \
    W(kType, "BG01/Info/TypeTxt", Text)                                                                      \
    W(kQuality, "BG01/Info/QualityTxt", Text)                                                                \
    W(kBG02, "BG02", Button)                                                                                 \
    W(kFragmentGrid, "BG02/Grid", Rect)                                                                      \
    W(kFragment, "BG02/Grid/UIFragmentAnt", Rect)
// clang-format on

// The forest victory (406): the wild kind joins the roster by the spot's chance (always
// on the first capture of a save), else fragments drop; after a capture fight it also
// puts the spot to rest. Closing it leaves the fight.
class UIForestVictory : public engine::ComponentT<UIForestVictory, UGuiForm> {
public:
    static constexpr int Stars = 5;
    MORU_FORM_WIDGETS(MORU_UI_FOREST_VICTORY_WIDGETS);

    std::shared_ptr<SaveForestAntInfo> forestInfo;
    std::shared_ptr<SaveSpecialAntInfo> info;
    bool isClose = false;

    void FallAnt();
    void FallFragment(const Rows::DRForestAntMap& dr);
    void SetInfo(std::shared_ptr<SaveSpecialAntInfo> hero);
    void SetStarNum(int starNum);
    void OnCloseClick();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    std::vector<engine::Ref<engine::GameObject>> m_Stars;
    engine::Ref<engine::GameObject> m_Fragment;
    int m_PreviewSerial = 0;
};

// clang-format off
#define MORU_UI_FOREST_DEFEAT_WIDGETS(W)                                                                      \
    W(kHome, "BG/Button", Button)                                                                            \
    W(kGoTo01, "BG/Grid/GoTo01/Button", Button)                                                              \
    W(kGoTo02, "BG/Grid/GoTo02/Button", Button)                                                              \
    W(kGoTo03, "BG/Grid/GoTo03/Button", Button)
// clang-format on

// The defeat form (407) of the forest, adventure and nest-boss fights: home, or off to
// grow stronger once the battle scene has unloaded.
class UIForestDefeat : public engine::ComponentT<UIForestDefeat, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_FOREST_DEFEAT_WIDGETS);

    IFight* iFight = nullptr;
    bool isPuase = false;

    void OnHome();
    void Goto(UIFormId formId);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
};

} // namespace Moru
