/*
 * Declares the capture side of the forest: a spot tile, a popup that starts a capture on one spot,
 * and the form that holds them both. The form keeps its tiles and popup as engine Refs, a tile
 * points back to the form through a plain pointer, and the popup receives the tile it was opened
 * for. The save records reach all three as shared pointers, so a record stays alive while any of
 * them holds it. UIForest::OnClick opens the form with the map id as its user data.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "shell/forms/UGuiForm.h"

namespace engine {
// Forward declarations are enough because the header only names these types inside Ref members. A
// source file that calls into a widget must include the engine header that defines it.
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
// Declared ahead because tile and form refer to each other: the tile stores a pointer to the form,
// and the form stores a list of Refs to tiles.
class UIForestAntMap;
class UIOccupyInsect;

// clang-format off
#define MORU_UI_FOREST_ANT_WIDGETS(W)                                                                         \
    W(kInfo, "Info", Rect)                                                                                   \
    W(kCD, "CD", Rect)                                                                                       \
    W(kIcon, "Info/Icon", Button)                                                                            \
    W(kImage, "Info/Image", Button)                                                                          \
    W(kPreview, "Info/Image/RawImage", RawImage)                                                             \
    W(kName, "Info/Text (TMP)", Text)                                                                        \
    W(kTime, "CD/TimeTxt", Text)
// clang-format on

// One capture spot of a map: the hero kind's preview and name, or its rest countdown.
class UIForestAnt : public engine::ComponentT<UIForestAnt> {
public:
    // Each entry ties a constant to a child path and a widget type, so renaming an object in the
    // prefab means changing its path here too. Icon, preview and name sit under Info while the
    // countdown sits under CD, a sibling; hiding Info therefore hides those three together and
    // leaves CD free to show in their place.
    MORU_FORM_WIDGETS(MORU_UI_FOREST_ANT_WIDGETS);

    // Shared with the save data, so changes made through this pointer are changes to the record
    // itself, not to a private copy.
    std::shared_ptr<SaveForestAntInfo> info;
    // Plain back pointer, null by default. It owns nothing and cannot tell when the form is gone,
    // so it must not be used after the form's lifetime.
    UIForestAntMap* map = nullptr;
    double remainTime = 0;

    // Takes the record as a shared pointer because the tile has a member of that type to keep it
    // in; a bare reference could not be stored there.
    void SetAntinfo(UIForestAntMap* owner, std::shared_ptr<SaveForestAntInfo> spot);
    void RefreshIsCD(bool isCD);
    // A quick capture rests the spot for its sweep cool-down.
    void SetSweepInCD();
    void OnClick();

    void OnCreate() override;
    // The component hook takes no elapsed time, unlike the form's OnUpdate below, so a countdown
    // run from here has to get its time step elsewhere, such as from engine::Time.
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

// clang-format off
#define MORU_UI_FOREST_ANT_POPUP_WIDGETS(W)                                                                   \
    W(kClosePanel, "ClosePanel", Button)                                                                     \
    W(kGrid, "Mask/Grid", Rect)                                                                              \
    W(kAnt, "Mask/Grid/Ant", Rect)                                                                           \
    W(kAntIcon, "Mask/Grid/Ant/Icon", Image)                                                                 \
    W(kAntLv, "Mask/Grid/Ant/LvTxt", Text)                                                                   \
    W(kAntStars, "Mask/Grid/Ant/starGrid", Rect)                                                             \
    W(kName, "NameTxt", Text)                                                                                \
    W(kCE01, "CETxt01", Text)                                                                                \
    W(kCE02, "CETxt02", Text)                                                                                \
    W(kAttack, "BtnGrid/Button01", Button)                                                                   \
    W(kToggle, "BtnGrid/Button01/Toggle", Toggle)                                                            \
    W(kMopUp, "BtnGrid/Button02", Button)                                                                    \
    W(kMopUpImg, "BtnGrid/Button02/Image", Image)                                                            \
    W(kClose, "Close", Button)                                                                               \
    W(kOpenAnt, "OpenAntBtn", Button)
// clang-format on

// The capture popup inside the spot form: a spot's wild heroes against the line-up's
// power, the capture fight and, for a spot won before, the quick capture with a ticket.
class UIForestAntPopup : public engine::ComponentT<UIForestAntPopup> {
public:
    // The backdrop first, so the popup's own widgets lie above it.
    MORU_FORM_WIDGETS(MORU_UI_FOREST_ANT_POPUP_WIDGETS);

    // The popup holds the map by id and has no member for the map's record; MapRecord hands that
    // out as a shared pointer when it is needed.
    int mapId = 0;
    int posIndex = 0;
    std::shared_ptr<SaveForestAntInfo> info;
    // Held as a Ref although OpenPopup receives a plain pointer. Get has to be checked before use,
    // as the tile can be destroyed while the popup still remembers it.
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
    // Const and returned by value: the caller gets its own share of the record and can keep it
    // after the popup moves to another map.
    std::shared_ptr<SaveForestAntMapInfo> MapRecord() const;
    engine::Ref<engine::GameObject> m_Template;
    engine::Ref<engine::Text> m_Name, m_CE01, m_CE02;
    engine::Ref<engine::Button> m_Attack, m_MopUp;
    engine::Ref<engine::Toggle> m_Toggle;
    engine::Ref<engine::Image> m_MopUpImg;
};

// clang-format off
#define MORU_UI_FOREST_ANT_MAP_WIDGETS(W)                                                                     \
    W(kBG01, "BG/BGImg01", Image)                                                                            \
    W(kBG02, "BG/BGImg02", Image)                                                                            \
    W(kBG03, "BG/BGImg03", Image)                                                                            \
    W(kGrid, "BG/Grid", Rect)                                                                                \
    W(kNum, "TopPanel/NumTxt", Text)                                                                         \
    W(kTicketIcon, "TopPanel/Icon", Image)                                                                   \
    W(kBuy, "TopPanel/Button", Button)                                                                       \
    W(kMapButton, "mapButton", Button)                                                                       \
    W(kMainButton, "mainButton", Button)                                                                     \
    W(kGiftBtn, "GiftBtn", Button)                                                                           \
    W(kGiftImg, "GiftBtn/Image", Image)                                                                      \
    W(kTime, "GiftBtn/TimeTxt", Text)                                                                        \
    W(kGiftTips, "GiftTips", Button)                                                                         \
    W(kGiftIcon, "GiftTips/Image/Item/Icon", Image)                                                          \
    W(kGiftNum, "GiftTips/Image/Item/NumTxt", Text)                                                          \
    W(kGiftName, "GiftTips/Image/Item/NameTxt", Text)                                                        \
    W(kGiftTime, "GiftTips/Image/Time/TimeTxt", Text)                                                        \
    W(kReceive, "GiftTips/Image/Button", Button)                                                             \
    W(kPopUp, "PopUp", Rect)
// clang-format on

// The capture-spot form (404) of one unlocked forest map: the spots, the map's sweep
// tickets, their purchase and the free tickets of the day.
class UIForestAntMap : public engine::ComponentT<UIForestAntMap, UGuiForm> {
public:
    static constexpr int Tiles = 6;
    static constexpr int FreeTickets = 5;

    // The entries below GiftTips are children of one panel that is itself a Button, so showing or
    // hiding that root carries the icon, number, name, time and receive button with it.
    MORU_FORM_WIDGETS(MORU_UI_FOREST_ANT_MAP_WIDGETS);

    // The map being shown, 0 until one is set. Map ids come from the forest map table rows, whose
    // Id UIForest::SetInfo passes on to its tile.
    int id = 0;
    int itemId = 405;
    bool isCD = false;
    bool isOpenGift = false;
    double remainTime = 0;
    // A record of the type that UIForest::SetUnlock adds to forestInfoList. A map without such a
    // record counts as locked on the map screen.
    std::shared_ptr<SaveForestAntMapInfo> mapInfo;
    std::shared_ptr<SaveForestMapData> mapData;
    std::vector<engine::Ref<UIForestAnt>> forestAntList;

    int Id() const { return id; }
    // Gives out a plain pointer that is null when the Ref is empty, so callers have to test it. It
    // is meant for immediate use, not for storing.
    UIForestAntPopup* Popup() const { return popup.Get(); }

    // Takes the spot by reference, which does not prolong its life; the caller must keep the
    // record alive during the call.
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
    // The map id travels in userData, since UIForest::OnClick passes it to OpenForm. The same form
    // can thus serve a different map on each opening.
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void PulseGift();
    engine::Ref<UIForestAntPopup> popup;
    engine::Ref<engine::GameObject> m_GiftTips;
    engine::Ref<engine::Image> m_GiftImg, m_TicketIcon;
    engine::Ref<engine::Text> m_Num, m_Time, m_GiftTime;
    // A member rather than a local, so that the subscription can last as long as the form object
    // does.
    EventSubscription m_BuySubscription;
};

} // namespace Moru
