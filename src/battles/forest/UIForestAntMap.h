#pragma once
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "shell/forms/UGuiForm.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RawImage;
class Text;
class Toggle;
} // namespace engine

namespace Moru {

class SaveForestAntInfo;
class SaveForestAntMapInfo;
class SaveForestMapData;
class UIForestAntMap;
class UIOccupyInsect;

// One capture spot of a map: the hero kind's preview and name, or its rest countdown.
class UIForestAnt : public engine::ComponentT<UIForestAnt> {
public:
    static constexpr WidgetPath kInfo{"Info", WidgetKind::Rect};
    static constexpr WidgetPath kCD{"CD", WidgetKind::Rect};
    static constexpr WidgetPath kIcon{"Info/Icon", WidgetKind::Button};
    static constexpr WidgetPath kImage{"Info/Image", WidgetKind::Button};
    static constexpr WidgetPath kPreview{"Info/Image/RawImage", WidgetKind::RawImage};
    static constexpr WidgetPath kName{"Info/Text (TMP)", WidgetKind::Text};
    static constexpr WidgetPath kTime{"CD/TimeTxt", WidgetKind::Text};

    std::shared_ptr<SaveForestAntInfo> info;
    UIForestAntMap* map = nullptr;
    double remainTime = 0;

    void SetAntinfo(UIForestAntMap* owner, std::shared_ptr<SaveForestAntInfo> spot);
    void RefreshIsCD(bool isCD);
    // A quick capture rests the spot for its sweep cool-down.
    void SetSweepInCD();
    void OnClick();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    void HidePreview();
    engine::Ref<engine::GameObject> m_Info, m_CD;
    engine::Ref<engine::Text> m_Name, m_Time;
    engine::Ref<engine::Image> m_Icon;
    engine::Ref<engine::RawImage> m_Preview;
    int m_PreviewSerial = 0;
};

// The capture popup inside the spot form: a spot's wild heroes against the line-up's
// power, the capture fight and, for a spot won before, the quick capture with a ticket.
class UIForestAntPopup : public engine::ComponentT<UIForestAntPopup> {
public:
    // The backdrop first, so the popup's own widgets lie above it.
    static constexpr WidgetPath kClosePanel{"ClosePanel", WidgetKind::Button};
    static constexpr WidgetPath kGrid{"Mask/Grid", WidgetKind::Rect};
    static constexpr WidgetPath kAnt{"Mask/Grid/Ant", WidgetKind::Rect};
    static constexpr WidgetPath kAntIcon{"Mask/Grid/Ant/Icon", WidgetKind::Image};
    static constexpr WidgetPath kAntLv{"Mask/Grid/Ant/LvTxt", WidgetKind::Text};
    static constexpr WidgetPath kAntStars{"Mask/Grid/Ant/starGrid", WidgetKind::Rect};
    static constexpr WidgetPath kName{"NameTxt", WidgetKind::Text};
    static constexpr WidgetPath kCE01{"CETxt01", WidgetKind::Text};
    static constexpr WidgetPath kCE02{"CETxt02", WidgetKind::Text};
    static constexpr WidgetPath kAttack{"BtnGrid/Button01", WidgetKind::Button};
    static constexpr WidgetPath kToggle{"BtnGrid/Button01/Toggle", WidgetKind::Toggle};
    static constexpr WidgetPath kMopUp{"BtnGrid/Button02", WidgetKind::Button};
    static constexpr WidgetPath kMopUpImg{"BtnGrid/Button02/Image", WidgetKind::Image};
    static constexpr WidgetPath kClose{"Close", WidgetKind::Button};
    static constexpr WidgetPath kOpenAnt{"OpenAntBtn", WidgetKind::Button};

    int mapId = 0;
    int posIndex = 0;
    std::shared_ptr<SaveForestAntInfo> info;
    engine::Ref<UIForestAnt> forestAnt;
    std::vector<engine::Ref<UIOccupyInsect>> uiAntLst;

    void OpenPopup(UIForestAnt* tile, std::shared_ptr<SaveForestAntInfo> spot, int map);
    void Hide();
    // The capture fight; tips when it cannot start.
    void OnAttack();
    // The quick capture: a ticket for the result at once.
    void OnMopUp();

    void OnCreate() override;

private:
    std::shared_ptr<SaveForestAntMapInfo> MapRecord() const;
    engine::Ref<engine::GameObject> m_Template;
    engine::Ref<engine::Text> m_Name, m_CE01, m_CE02;
    engine::Ref<engine::Button> m_Attack, m_MopUp;
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Ref<engine::Image> m_MopUpImg;
};

// The capture-spot form (404) of one unlocked forest map: the spots, the map's sweep
// tickets, their purchase and the free tickets of the day.
class UIForestAntMap : public engine::ComponentT<UIForestAntMap, UGuiForm> {
public:
    static constexpr int Tiles = 6;
    static constexpr int FreeTickets = 5;

    static constexpr WidgetPath kBG01{"BG/BGImg01", WidgetKind::Image};
    static constexpr WidgetPath kBG02{"BG/BGImg02", WidgetKind::Image};
    static constexpr WidgetPath kBG03{"BG/BGImg03", WidgetKind::Image};
    static constexpr WidgetPath kGrid{"BG/Grid", WidgetKind::Rect};
    static constexpr WidgetPath kNum{"TopPanel/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kTicketIcon{"TopPanel/Icon", WidgetKind::Image};
    static constexpr WidgetPath kBuy{"TopPanel/Button", WidgetKind::Button};
    static constexpr WidgetPath kMapButton{"mapButton", WidgetKind::Button};
    static constexpr WidgetPath kMainButton{"mainButton", WidgetKind::Button};
    static constexpr WidgetPath kGiftBtn{"GiftBtn", WidgetKind::Button};
    static constexpr WidgetPath kGiftImg{"GiftBtn/Image", WidgetKind::Image};
    static constexpr WidgetPath kTime{"GiftBtn/TimeTxt", WidgetKind::Text};
    static constexpr WidgetPath kGiftTips{"GiftTips", WidgetKind::Button};
    static constexpr WidgetPath kGiftIcon{"GiftTips/Image/Item/Icon", WidgetKind::Image};
    static constexpr WidgetPath kGiftNum{"GiftTips/Image/Item/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kGiftName{"GiftTips/Image/Item/NameTxt", WidgetKind::Text};
    static constexpr WidgetPath kGiftTime{"GiftTips/Image/Time/TimeTxt", WidgetKind::Text};
    static constexpr WidgetPath kReceive{"GiftTips/Image/Button", WidgetKind::Button};
    static constexpr WidgetPath kPopUp{"PopUp", WidgetKind::Rect};
    static const std::vector<WidgetPath>& WidgetPaths();

    int id = 0;
    int itemId = 405;
    bool isCD = false;
    bool isOpenGift = false;
    double remainTime = 0;
    std::shared_ptr<SaveForestAntMapInfo> mapInfo;
    std::shared_ptr<SaveForestMapData> mapData;
    std::vector<engine::Ref<UIForestAnt>> forestAntList;

    int Id() const { return id; }
    UIForestAntPopup* Popup() const { return popup.Get(); }

    void RefreshAnt(SaveForestAntInfo& info, int antId, int lv);
    void InitForest(SaveForestAntMapInfo& info);
    // The 1-based place of a tile; 0 when it is not one of this form's.
    int GetIndex(const UIForestAnt* tile) const;
    void OpenPopup(int index);
    void BuyTicket();
    void OpenTicketTips();
    void ReceiveTicket();
    void OnBackMap();
    void OnBackMain();
    void SetTicket(int value);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void PulseGift();
    engine::Ref<UIForestAntPopup> popup;
    engine::Ref<engine::GameObject> m_GiftTips;
    engine::Ref<engine::Image> m_GiftImg, m_TicketIcon;
    engine::Ref<engine::Text> m_Num, m_Time, m_GiftTime;
    EventSubscription m_BuySubscription;
};

} // namespace Moru
