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

// The forest victory (406): the wild kind joins the roster by the spot's chance (always
// on the first capture of a save), else fragments drop; after a capture fight it also
// puts the spot to rest. Closing it leaves the fight.
class UIForestVictory : public engine::ComponentT<UIForestVictory, UGuiForm> {
public:
    static constexpr int Stars = 5;
    static constexpr WidgetPath kBG01{"BG01", WidgetKind::Button};
    static constexpr WidgetPath kStarGrid{"BG01/Info/StarGrid", WidgetKind::Rect};
    static constexpr WidgetPath kStar1{"BG01/Info/StarGrid/Star1", WidgetKind::Image};
    static constexpr WidgetPath kStar2{"BG01/Info/StarGrid/Star2", WidgetKind::Image};
    static constexpr WidgetPath kStar3{"BG01/Info/StarGrid/Star3", WidgetKind::Image};
    static constexpr WidgetPath kStar4{"BG01/Info/StarGrid/Star4", WidgetKind::Image};
    static constexpr WidgetPath kStar5{"BG01/Info/StarGrid/Star5", WidgetKind::Image};
    static constexpr WidgetPath kRawImage{"BG01/Image/RawImage", WidgetKind::RawImage};
    static constexpr WidgetPath kMsg{"BG01/MsgTxt", WidgetKind::Text};
    static constexpr WidgetPath kType{"BG01/Info/TypeTxt", WidgetKind::Text};
    static constexpr WidgetPath kQuality{"BG01/Info/QualityTxt", WidgetKind::Text};
    static constexpr WidgetPath kBG02{"BG02", WidgetKind::Button};
    static constexpr WidgetPath kFragmentGrid{"BG02/Grid", WidgetKind::Rect};
    static constexpr WidgetPath kFragment{"BG02/Grid/UIFragmentAnt", WidgetKind::Rect};
    static const std::vector<WidgetPath>& WidgetPaths();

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

// The defeat form (407) of the forest, adventure and nest-boss fights: home, or off to
// grow stronger once the battle scene has unloaded.
class UIForestDefeat : public engine::ComponentT<UIForestDefeat, UGuiForm> {
public:
    static constexpr WidgetPath kHome{"BG/Button", WidgetKind::Button};
    static constexpr WidgetPath kGoTo01{"BG/Grid/GoTo01/Button", WidgetKind::Button};
    static constexpr WidgetPath kGoTo02{"BG/Grid/GoTo02/Button", WidgetKind::Button};
    static constexpr WidgetPath kGoTo03{"BG/Grid/GoTo03/Button", WidgetKind::Button};
    static const std::vector<WidgetPath>& WidgetPaths();

    IFight* iFight = nullptr;
    bool isPuase = false;

    void OnHome();
    void Goto(UIFormId formId);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
};

} // namespace Moru
