#pragma once
#include <memory>
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "heroes/hatch/HeroReveal.h"
#include "save/records/SaveSpecialAntHatchInfo.h"
#include "events/EventSubscription.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

class BuyItemEventArgs;
class SaveRoomSpecialAntHatchData;
class SaveSpecialAntData;
class TimerTool;
class UISpecial;

// One nest slot of the hatch form: the egg icon with its free-egg mark.
class UIHatchNest : public engine::ComponentT<UIHatchNest> {
public:
    bool isInit = false;
    int index = 0;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> freeObj;
    std::shared_ptr<SaveSpecialNestInfo> info;
    bool isHaveEgg = false;

    int Index() const { return index; }
    engine::Image* Icon();
    const std::shared_ptr<SaveSpecialNestInfo>& Info() const { return info; }

    void SetInfo(int slot, bool hasEgg, std::shared_ptr<SaveSpecialNestInfo> entry);
    void HideEgg();
    void DisplayEgg(std::shared_ptr<SaveSpecialNestInfo> entry);

private:
    void Bind();
    void Wobble(float duration, int vibrato);
};

// The hero draw from special eggs (form 418): eggs move from the stock into ten nests
// per kind while the form is open; a single draw hatches one nest, a ten draw all ten,
// and the drawn heroes are stored, revealed and announced.
class UISpecialAntHatch : public engine::ComponentT<UISpecialAntHatch, UGuiForm> {
public:
    static constexpr WidgetPath kBG{"BG", WidgetKind::Rect};
    static constexpr WidgetPath kGrid{"BG/Grid", WidgetKind::Rect};
    static constexpr WidgetPath kEggIcon{"BG/Info/Image", WidgetKind::Image};
    static constexpr WidgetPath kStockTxt{"BG/Info/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kAddEgg{"BG/Info/Button", WidgetKind::Button};
    static constexpr WidgetPath kHelper{"BG/Info/ButtonHelper", WidgetKind::Button};
    static constexpr WidgetPath kTips{"Tips", WidgetKind::Button};
    static constexpr WidgetPath kDiamondTxt{"BG/Info/Diamond/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kDiamondBtn{"BG/Info/Diamond/Button", WidgetKind::Button};
    static constexpr WidgetPath kOnce{"BG/Button01", WidgetKind::Button};
    static constexpr WidgetPath kOnceTxt{"BG/Button01/Txt", WidgetKind::Text};
    static constexpr WidgetPath kFreeNumTxt{"BG/Button01/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kFreeTimeTxt{"BG/Button01/TimeTxt", WidgetKind::Text};
    static constexpr WidgetPath kOnceBadge{"BG/Button01/RedPoint", WidgetKind::Image};
    static constexpr WidgetPath kOnceBadgeTxt{"BG/Button01/RedPoint/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kTen{"BG/Button02", WidgetKind::Button};
    static constexpr WidgetPath kTenTxt{"BG/Button02/Txt", WidgetKind::Text};
    static constexpr WidgetPath kTenBadge{"BG/Button02/RedPoint", WidgetKind::Image};
    static constexpr WidgetPath kTenBadgeTxt{"BG/Button02/RedPoint/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kGuarantee{"BG/Image/TextAnt", WidgetKind::RichText};
    static constexpr WidgetPath kGuaranteeCaption{"BG/Image/Text", WidgetKind::Text};
    static constexpr WidgetPath kTabStrip{"BG/TopPanel/Scroll View", WidgetKind::ScrollView};
    static constexpr WidgetPath kTabContent{"BG/TopPanel/Scroll View/Viewport/Content", WidgetKind::Rect};
    static constexpr WidgetPath kBorder{"BG/TopPanel/Scroll View/Viewport/Content/Border", WidgetKind::Rect};
    static constexpr WidgetPath kTabWhite{"BG/TopPanel/Scroll View/Viewport/Content/BtnWhite",
                                          WidgetKind::Button};
    static constexpr WidgetPath kTabOrange{"BG/TopPanel/Scroll View/Viewport/Content/BtnOrange",
                                           WidgetKind::Button};
    static constexpr WidgetPath kTabGolden{"BG/TopPanel/Scroll View/Viewport/Content/BtnGolden",
                                           WidgetKind::Button};
    static constexpr WidgetPath kTabWhiteBadge{"BG/TopPanel/Scroll View/Viewport/Content/BtnWhite/Redpoint",
                                               WidgetKind::Image};
    static constexpr WidgetPath kTabOrangeBadge{"BG/TopPanel/Scroll View/Viewport/Content/BtnOrange/Redpoint",
                                                WidgetKind::Image};
    static constexpr WidgetPath kTabGoldenBadge{"BG/TopPanel/Scroll View/Viewport/Content/BtnGolden/Redpoint",
                                                WidgetKind::Image};
    static constexpr WidgetPath kPanel01{"Panel01", WidgetKind::Rect};
    static constexpr WidgetPath kPanel01Egg{"Panel01/Image", WidgetKind::Image};
    static constexpr WidgetPath kPanel01Info{"Panel01/Info", WidgetKind::Rect};
    static constexpr WidgetPath kPanel01Ant{"Panel01/Info/Ant", WidgetKind::Image};
    static constexpr WidgetPath kPanel01Close{"Panel01/Info/Button", WidgetKind::Button};
    static constexpr WidgetPath kPanel02{"Panel02", WidgetKind::Rect};
    static constexpr WidgetPath kPanel02Grid{"Panel02/Grid", WidgetKind::Rect};
    static constexpr WidgetPath kPanel02Info{"Panel02/Info", WidgetKind::Rect};
    static constexpr WidgetPath kPanel02Close{"Panel02/Info/Button", WidgetKind::Button};
    static constexpr WidgetPath kCloseBtn02{"AntBG/CloseBtn02", WidgetKind::Button};
    static constexpr WidgetPath kClose{"BG/Close", WidgetKind::Button};
    // The nest slots (each with its egg "Icon" and free mark "Icon/Image") and the ten
    // result cells (each with an egg "Icon" and a card "Ant").
    static constexpr WidgetPath kNest0Icon{"BG/Grid/Nest0/Icon", WidgetKind::Image};
    static constexpr WidgetPath kNest0Free{"BG/Grid/Nest0/Icon/Image", WidgetKind::Image};
    static constexpr WidgetPath kNest1Icon{"BG/Grid/Nest1/Icon", WidgetKind::Image};
    static constexpr WidgetPath kNest1Free{"BG/Grid/Nest1/Icon/Image", WidgetKind::Image};
    static constexpr WidgetPath kNest2Icon{"BG/Grid/Nest2/Icon", WidgetKind::Image};
    static constexpr WidgetPath kNest2Free{"BG/Grid/Nest2/Icon/Image", WidgetKind::Image};
    static constexpr WidgetPath kNest3Icon{"BG/Grid/Nest3/Icon", WidgetKind::Image};
    static constexpr WidgetPath kNest3Free{"BG/Grid/Nest3/Icon/Image", WidgetKind::Image};
    static constexpr WidgetPath kNest4Icon{"BG/Grid/Nest4/Icon", WidgetKind::Image};
    static constexpr WidgetPath kNest4Free{"BG/Grid/Nest4/Icon/Image", WidgetKind::Image};
    static constexpr WidgetPath kNest5Icon{"BG/Grid/Nest5/Icon", WidgetKind::Image};
    static constexpr WidgetPath kNest5Free{"BG/Grid/Nest5/Icon/Image", WidgetKind::Image};
    static constexpr WidgetPath kNest6Icon{"BG/Grid/Nest6/Icon", WidgetKind::Image};
    static constexpr WidgetPath kNest6Free{"BG/Grid/Nest6/Icon/Image", WidgetKind::Image};
    static constexpr WidgetPath kNest7Icon{"BG/Grid/Nest7/Icon", WidgetKind::Image};
    static constexpr WidgetPath kNest7Free{"BG/Grid/Nest7/Icon/Image", WidgetKind::Image};
    static constexpr WidgetPath kNest8Icon{"BG/Grid/Nest8/Icon", WidgetKind::Image};
    static constexpr WidgetPath kNest8Free{"BG/Grid/Nest8/Icon/Image", WidgetKind::Image};
    static constexpr WidgetPath kNest9Icon{"BG/Grid/Nest9/Icon", WidgetKind::Image};
    static constexpr WidgetPath kNest9Free{"BG/Grid/Nest9/Icon/Image", WidgetKind::Image};
    static constexpr WidgetPath kCell0Icon{"Panel02/Grid/Cell0/Icon", WidgetKind::Image};
    static constexpr WidgetPath kCell1Icon{"Panel02/Grid/Cell1/Icon", WidgetKind::Image};
    static constexpr WidgetPath kCell2Icon{"Panel02/Grid/Cell2/Icon", WidgetKind::Image};
    static constexpr WidgetPath kCell3Icon{"Panel02/Grid/Cell3/Icon", WidgetKind::Image};
    static constexpr WidgetPath kCell4Icon{"Panel02/Grid/Cell4/Icon", WidgetKind::Image};
    static constexpr WidgetPath kCell5Icon{"Panel02/Grid/Cell5/Icon", WidgetKind::Image};
    static constexpr WidgetPath kCell6Icon{"Panel02/Grid/Cell6/Icon", WidgetKind::Image};
    static constexpr WidgetPath kCell7Icon{"Panel02/Grid/Cell7/Icon", WidgetKind::Image};
    static constexpr WidgetPath kCell8Icon{"Panel02/Grid/Cell8/Icon", WidgetKind::Image};
    static constexpr WidgetPath kCell9Icon{"Panel02/Grid/Cell9/Icon", WidgetKind::Image};
    static const std::vector<WidgetPath>& SlotPaths();
    static const std::vector<WidgetPath>& WidgetPaths();

    static constexpr int nestCount = 10;
    static constexpr int DrawSoundId = 10011;

    float waitTime = 0.f;
    int maxFreeCount = 1;
    double remainTime = 0;
    bool isExtract = false;
    bool isPause = false;
    std::vector<engine::Ref<UIHatchNest>> uiNestList;
    std::vector<engine::Ref<engine::Image>> iconLst;
    std::vector<engine::Ref<UISpecial>> uiAntLst;
    HeroReveal::Queue showAntLst;
    std::vector<engine::Ref<TimerTool>> timeLst;
    std::shared_ptr<SaveSpecialAntHatchInfo> info;
    std::shared_ptr<SaveSpecialAntData> saveData;
    SaveRoomSpecialAntHatchData* hatchData = nullptr;
    EggSpecialType currntEggSpecialType = EggSpecialType::normal;
    HeroReveal reveal;

    void SwitchPanel(EggSpecialType kind);
    void RefreshUI();
    void SupplementNest();
    int GetNestFreeCount() const;
    int GetAllFreeCount() const;
    void RefreshTxt();
    void SetCurRedpint();
    void OnClickAddEgg();
    void OnHatchOnce();
    void OnHatchTen();
    void ShowSpeicalAnt(const std::shared_ptr<SaveSpecialAntInfo>& hero, bool isNew);
    void SetStarNum(int stars);
    void SetCloseAntBG();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    std::vector<std::shared_ptr<SaveSpecialNestInfo>>& Nests();
    int EggsInNests() { return int(Nests().size()); }
    void OnTab(EggSpecialType kind);
    void StartFreeWait();
    void StockText();
    void FreeCountdown();
    void BuyItem(const void* sender, BuyItemEventArgs& e);
    void RevealLater(std::shared_ptr<SaveSpecialAntInfo> hero, bool isNew);
    void StoreAndCount(const std::shared_ptr<SaveSpecialAntInfo>& hero);
    EventSubscription m_OnBuyItem;
};

// The hatch result popup (form 455): reveals, one after another, heroes received outside
// the hatch form. Opened with the stored records, each with its is-new flag.
class UISpecialAntHatchTip : public engine::ComponentT<UISpecialAntHatchTip, UGuiForm> {
public:
    static const std::vector<WidgetPath>& WidgetPaths();

    HeroReveal::Queue showAntLst;
    HeroReveal reveal;

    void ShowSpeicalAnt(const std::shared_ptr<SaveSpecialAntInfo>& hero, bool isNew);
    void SetCloseAntBG();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    engine::Ref<TimerTool> m_Next;
};

} // namespace Moru
