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

// One plant of the plant tab: locked, levelling, due for a breakthrough or at its top
// level; collected, cooling down after the player switched away from it, or collectable.
// Its button levels the plant by the tab's mode on a tap and once per frame while held.
class UIPlantItem : public engine::ComponentT<UIPlantItem> {
public:
    // Below the row's own object.
    static constexpr WidgetPath kIcon{"icon", WidgetKind::Rect};
    static constexpr WidgetPath kSelectImg{"icon/selectImg", WidgetKind::Image};
    static constexpr WidgetPath kShelterImg{"icon/shelterImg", WidgetKind::Image};
    static constexpr WidgetPath kPlantIcon{"icon/Image", WidgetKind::Image};
    static constexpr WidgetPath kProImg{"icon/proImg", WidgetKind::Image};
    static constexpr WidgetPath kProText{"icon/proImg/Text (TMP)", WidgetKind::Text};
    static constexpr WidgetPath kLvUpBtn{"LvUpBtn", WidgetKind::Button};
    static constexpr WidgetPath kPriceIcon{"LvUpBtn/Image", WidgetKind::Image};
    static constexpr WidgetPath kBtnText{"LvUpBtn/Text (TMP)", WidgetKind::Text};
    static constexpr WidgetPath kUnlockTxt{"LvUpBtn/UnLockTxt", WidgetKind::Text};
    static constexpr WidgetPath kNumTxt{"LvUpBtn/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kAddTxt{"LvUpBtn/AddTxt", WidgetKind::Text};
    static constexpr WidgetPath kCollectBtn{"CollectBtn", WidgetKind::Button};
    static constexpr WidgetPath kBar{"progress/Image", WidgetKind::Image};
    static constexpr WidgetPath kBarNext{"progress/ImgNext", WidgetKind::Image};
    static constexpr WidgetPath kBarText{"progress/Text (TMP)", WidgetKind::Text};
    static constexpr WidgetPath kName{"Name/Text (TMP)", WidgetKind::Text};
    static constexpr WidgetPath kFoodNum{"FoodNumTxt", WidgetKind::RichText};
    static constexpr WidgetPath kLvTxt{"Lv/LvTxt", WidgetKind::Text};
    static constexpr WidgetPath kCDTxt{"CDTxt", WidgetKind::Text};
    static const std::vector<WidgetPath>& WidgetPaths();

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
    template <class T> T* W(const WidgetPath& p) const;
};

// The plant tab: the grid of plant rows in table order, the level-up mode toggles, the
// pointing finger and the plant post's guard slot.
class UIPlantNew : public engine::ComponentT<UIPlantNew> {
public:
    // Below the tab's own object.
    static constexpr WidgetPath kGrid{"Mask/Grid", WidgetKind::Rect};
    static constexpr WidgetPath kFinger{"Mask/fingerAni", WidgetKind::Object};
    static constexpr WidgetPath kTogglePanel{"TogglePanel", WidgetKind::Rect};
    static constexpr WidgetPath kToggle01{"TogglePanel/Toggle01", WidgetKind::Toggle};
    static constexpr WidgetPath kToggle02{"TogglePanel/Toggle02", WidgetKind::Toggle};
    static constexpr WidgetPath kToggle03{"TogglePanel/Toggle03", WidgetKind::Toggle};
    static constexpr WidgetPath kToggle04{"TogglePanel/Toggle04", WidgetKind::Toggle};
    static constexpr WidgetPath kGuard{"Guard", WidgetKind::Rect};
    static constexpr WidgetPath kGuardButton{"Guard/GuardButton", WidgetKind::Button};
    static constexpr WidgetPath kGuardRedpoint{"Guard/Redpoint", WidgetKind::Object};
    static constexpr WidgetPath kGuardButtonImage{"Guard/GuardButtonImage", WidgetKind::Image};
    static constexpr WidgetPath kGuardRawImage{"Guard/RawImage", WidgetKind::RawImage};
    static const std::vector<WidgetPath>& WidgetPaths();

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

// The food form: the plant tab and the meat tab, switched by two toggles, and the
// countdown of the advert's double reward.
class UIPlantCollection : public engine::ComponentT<UIPlantCollection, UGuiForm> {
public:
    static constexpr WidgetPath kClosePanel{"ClosePanel", WidgetKind::Button};
    static constexpr WidgetPath kPlantRoot{"BG/Plant", WidgetKind::Rect};
    static constexpr WidgetPath kMeatRoot{"BG/Meat", WidgetKind::Rect};
    static constexpr WidgetPath kToggleGroup{"BG/ToggleGroup", WidgetKind::Rect};
    static constexpr WidgetPath kTogglePlant{"BG/ToggleGroup/TogglePlant", WidgetKind::Toggle};
    static constexpr WidgetPath kToggleMeat{"BG/ToggleGroup/ToggleMeat", WidgetKind::Toggle};
    static constexpr WidgetPath kPlantTitle{"BG/ToggleGroup/TogglePlant/txt_3005", WidgetKind::Text};
    static constexpr WidgetPath kMeatTitle{"BG/ToggleGroup/ToggleMeat/txt_3006", WidgetKind::Text};
    static constexpr WidgetPath kAdsButton{"BG/AdsButton", WidgetKind::Button};
    static constexpr WidgetPath kAdsTime{"BG/AdsButton/DownTimeTxt", WidgetKind::Text};
    static constexpr WidgetPath kRedpointPlant{"BG/RedpointPlant", WidgetKind::Object};
    static const std::vector<WidgetPath>& WidgetPaths();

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
