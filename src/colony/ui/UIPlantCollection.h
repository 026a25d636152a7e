#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "colony/ui/GuardPreview.h"
#include "core/IdleNum.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "events/EventSubscription.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

class GuardEventAgrs;
class SavePlantCollectionData;
class SavePlantInfo;
class SaveWorldData;
class UIMeat;
class UIPlantNew;
namespace Rows {
class DRPlantCollection;
class DRUIForm;
} // namespace Rows

// clang-format off
#define MORU_UI_PLANT_ITEM_WIDGETS(W)                                                                        \
    W(kIcon, "icon", Rect)                                                                                   \
    W(kSelectImg, "icon/selectImg", Image)                                                                   \
    W(kShelterImg, "icon/shelterImg", Image)                                                                 \
    W(kPlantIcon, "icon/Image", Image)                                                                       \
    W(kProImg, "icon/proImg", Image)                                                                         \
    W(kProText, "icon/proImg/Text (TMP)", Text)                                                              \
    W(kLvUpBtn, "LvUpBtn", Button)                                                                           \
    W(kPriceIcon, "LvUpBtn/Image", Image)                                                                    \
    W(kBtnText, "LvUpBtn/Text (TMP)", Text)                                                                  \
    W(kUnlockTxt, "LvUpBtn/UnLockTxt", Text)                                                                 \
    W(kNumTxt, "LvUpBtn/NumTxt", Text)                                                                       \
    W(kAddTxt, "LvUpBtn/AddTxt", Text)                                                                       \
    W(kCollectBtn, "CollectBtn", Button)                                                                     \
    W(kBar, "progress/Image", Image)                                                                         \
    W(kBarNext, "progress/ImgNext", Image)                                                                   \
    W(kBarText, "progress/Text (TMP)", Text)                                                                 \
    W(kName, "Name/Text (TMP)", Text)                                                                        \
    W(kFoodNum, "FoodNumTxt", RichText)                                                                      \
    W(kLvTxt, "Lv/LvTxt", Text)                                                                              \
    W(kCDTxt, "CDTxt", Text)
// clang-format on

// One plant of the plant tab: locked, levelling, due for a breakthrough or at its top
// level; collected, cooling down after the player switched away from it, or collectable.
// Its button levels the plant by the tab's mode on a tap and once per frame while held.
class UIPlantItem : public engine::ComponentT<UIPlantItem> {
public:
    // Below the row's own object.
    MORU_FORM_WIDGETS(MORU_UI_PLANT_ITEM_WIDGETS);

    static constexpr float TapSeconds = 0.4f;
    static constexpr float HoldSeconds = 0.7f;
    static constexpr const char* PlantIcon = "Award/Item/icon_daoju_sushi";
    static constexpr const char* MeatIcon = "Award/Item/icon_daoju_roushi";
    static constexpr int BreakEffectId = 45019;
    static constexpr int BreakSoundId = 10009;

    int id = 0;
    int CD = 0;
    int maxLv = 0;
    // True while the button levels the plant; false while it is locked or a
    // breakthrough is due.
    bool isUnlock = false;
    bool isPointDown = false;
    bool isMax = false;
    float remainTime = 0.f;
    double clickTime = 0.0;
    IdleNum btnNum;
    std::shared_ptr<SavePlantInfo> info;
    std::shared_ptr<SaveWorldData> saveData;
    std::vector<int> breachLv;
    int levelUpMaxLv = 1;
    int canLevelUp = 1;

    void SetUnlockInfo(bool unlocked, int plantId, int maxLevel);
    void SetPlantInfo(std::shared_ptr<SavePlantInfo> record, int maxLevel);
    void SetFoodNum(int lv, int plantId, bool isFlyNumber, bool isLongPress);
    // True when a breakthrough is due and the button was switched to it.
    bool NeedBreakthrough();
    // True when a further step of a long press may follow.
    bool OnLevelUpPlant(bool isLongPress);
    void OnClickLvUp();
    void CollectPlant();
    void Breakthrough();
    void SetInCD(bool inCD);
    void SetSelect(bool isSelect);
    void PointerDown();
    void PointerUp();
    // A cool-down length in words after the prefix: hours, minutes, seconds.
    static std::string GetDownTimeStr(int seconds, const std::string& prefix);
    void Clear();

    void OnCreate() override;
    void OnEnabled() override;
    void OnUpdate() override;

private:
    SavePlantCollectionData* Collection() const;
    const Rows::DRPlantCollection* TableRow() const;
    UIPlantNew* Tab() const;
    // The breakthrough levels around the current span: the one reached last and the next.
    void Span(int& prev, int& next) const;
    float Fill(int lv) const;
    void SetBar(engine::Image* bar, float fill, bool tween);
    void ShowTop();
    void RefreshCD();
};

// clang-format off
#define MORU_UI_PLANT_NEW_WIDGETS(W)                                                                         \
    W(kGrid, "Mask/Grid", Rect)                                                                              \
    W(kFinger, "Mask/fingerAni", Object)                                                                     \
    W(kTogglePanel, "TogglePanel", Rect)                                                                     \
    W(kToggle01, "TogglePanel/Toggle01", Toggle)                                                             \
    W(kToggle02, "TogglePanel/Toggle02", Toggle)                                                             \
    W(kToggle03, "TogglePanel/Toggle03", Toggle)                                                             \
    W(kToggle04, "TogglePanel/Toggle04", Toggle)                                                             \
    W(kGuard, "Guard", Rect)                                                                                 \
    W(kGuardButton, "Guard/GuardButton", Button)                                                             \
    W(kGuardRedpoint, "Guard/Redpoint", Object)                                                              \
    W(kGuardButtonImage, "Guard/GuardButtonImage", Image)                                                    \
    W(kGuardRawImage, "Guard/RawImage", RawImage)
// clang-format on

// The plant tab: the grid of plant rows in table order, the level-up mode toggles, the
// pointing finger and the plant post's guard slot.
class UIPlantNew : public engine::ComponentT<UIPlantNew> {
public:
    // Below the tab's own object.
    MORU_FORM_WIDGETS(MORU_UI_PLANT_NEW_WIDGETS);

    // The level-up modes x1, x10, x50 and max, by the saved mode index.
    static constexpr std::array<int, 4> upNums{1, 10, 50, 10000};
    static constexpr float FingerX = 507.9993f, FingerY = -220.6f;

    std::vector<engine::Ref<UIPlantItem>> plantList;
    std::shared_ptr<SaveWorldData> saveData;
    engine::Ref<engine::GameObject> fingerAni;
    std::array<engine::Ref<engine::Toggle>, 4> toggles;
    engine::Ref<engine::GameObject> guardRedpoint;
    GuardPreview guard;

    SavePlantCollectionData* Collection() const;
    void OnOpen();
    void RefreshAllPlant();
    void RefreshPlant(int maxLevel);
    void FindToggle_IsOn();
    void OnCollect(int plantId);
    void SetFingerAni(engine::GameObject* parent, bool show);
    void SetGuardName(int heroId);
    void CheckGuardRedPoint(int heroId);
    void GuardEvent(const GuardEventAgrs& e);
    void ReplacePlants(int plantId, int lastId);
    UIPlantItem* RowOf(int plantId) const;

    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    EventSubscription m_OnGuard;
};

// clang-format off
#define MORU_UI_PLANT_COLLECTION_WIDGETS(W)                                                                  \
    W(kClosePanel, "ClosePanel", Button)                                                                     \
    W(kPlantRoot, "BG/Plant", Rect)                                                                          \
    W(kMeatRoot, "BG/Meat", Rect)                                                                            \
    W(kToggleGroup, "BG/ToggleGroup", Rect)                                                                  \
    W(kTogglePlant, "BG/ToggleGroup/TogglePlant", Toggle)                                                    \
    W(kToggleMeat, "BG/ToggleGroup/ToggleMeat", Toggle)                                                      \
    W(kPlantTitle, "BG/ToggleGroup/TogglePlant/txt_3005", Text)                                              \
    W(kMeatTitle, "BG/ToggleGroup/ToggleMeat/txt_3006", Text)                                                \
    W(kAdsButton, "BG/AdsButton", Button)                                                                    \
    W(kAdsTime, "BG/AdsButton/DownTimeTxt", Text)                                                            \
    W(kRedpointPlant, "BG/RedpointPlant", Object)
// clang-format on

// The food form: the plant tab and the meat tab, switched by two toggles, and the
// countdown of the advert's double reward.
class UIPlantCollection : public engine::ComponentT<UIPlantCollection, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_PLANT_COLLECTION_WIDGETS);

    bool firstEnter = true;
    const Rows::DRUIForm* drPlantcollection = nullptr;
    engine::Ref<UIPlantNew> plantNew;
    engine::Ref<UIMeat> meat;

    void OpenPlantToggle(bool isOn);
    void OpenMeatToggle(bool isOn);
    void OnClose();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    using UGuiForm::OnClose;

private:
    void ShowTab(bool plant);
};

} // namespace Moru
