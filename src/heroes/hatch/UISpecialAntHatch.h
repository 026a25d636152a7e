/*
 * Declares the state and entry points of two forms that hand heroes to a HeroReveal, plus the slot
 * widget the first of them repeats. In the hatch form, SwitchPanel takes an egg kind, Nests()
 * gives the list of nest records, and a drawn hero travels as a shared record through
 * StoreAndCount, RevealLater and ShowSpeicalAnt. Each form owns its own reveal and its own queue,
 * while both take the reveal's widget paths from the same function, so a change to those paths
 * reaches both.
 */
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

// These types appear below only behind references, pointers and smart pointers, so their names are
// enough here. Code that looks inside one of them has to include its full definition.
class BuyItemEventArgs;
class SaveRoomSpecialAntHatchData;
class SaveSpecialAntData;
class TimerTool;
class UISpecial;

// One nest slot of the hatch form: the egg icon with its free-egg mark.
class UIHatchNest : public engine::ComponentT<UIHatchNest> {
public:
    // Starts false in each new slot, so the flag belongs to the slot and not to the form that
    // lists it.
    bool isInit = false;
    int index = 0;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> freeObj;
    // Shares ownership of the record: if the record is erased from the saved list, it stays alive
    // for as long as this slot still points to it. It is null until one is assigned.
    std::shared_ptr<SaveSpecialNestInfo> info;
    bool isHaveEgg = false;

    int Index() const { return index; }
    engine::Image* Icon();
    // Returns a reference to the member itself, so a caller that keeps it will see the slot's next
    // record after a change. Copy the pointer to hold on to the present record.
    const std::shared_ptr<SaveSpecialNestInfo>& Info() const { return info; }

    // Whether there is an egg is passed apart from the record, so isHaveEgg and info are two
    // separate pieces of state that have to be kept in step.
    void SetInfo(int slot, bool hasEgg, std::shared_ptr<SaveSpecialNestInfo> entry);
    void HideEgg();
    void DisplayEgg(std::shared_ptr<SaveSpecialNestInfo> entry);

private:
    void Bind();
    void Wobble(float duration, int vibrato);
};

// The hatch form's widgets end with the nest slots (each with its egg "Icon" and free
// mark "Icon/Image") and the ten result cells (each with an egg "Icon" and a card "Ant").
// clang-format off
#define MORU_UI_SPECIAL_ANT_HATCH_WIDGETS(W)                                                                 \
    W(kBG, "BG", Rect)                                                                                       \
    W(kGrid, "BG/Grid", Rect)                                                                                \
    W(kEggIcon, "BG/Info/Image", Image)                                                                      \
    W(kStockTxt, "BG/Info/NumTxt", Text)                                                                     \
    W(kAddEgg, "BG/Info/Button", Button)                                                                     \
    W(kHelper, "BG/Info/ButtonHelper", Button)                                                               \
    W(kTips, "Tips", Button)                                                                                 \
    W(kDiamondTxt, "BG/Info/Diamond/NumTxt", Text)                                                           \
    W(kDiamondBtn, "BG/Info/Diamond/Button", Button)                                                         \
    W(kOnce, "BG/Button01", Button)                                                                          \
    W(kOnceTxt, "BG/Button01/Txt", Text)                                                                     \
    W(kFreeNumTxt, "BG/Button01/NumTxt", Text)                                                               \
    W(kFreeTimeTxt, "BG/Button01/TimeTxt", Text)                                                             \
    W(kOnceBadge, "BG/Button01/RedPoint", Image)                                                             \
    W(kOnceBadgeTxt, "BG/Button01/RedPoint/NumTxt", Text)                                                    \
    W(kTen, "BG/Button02", Button)                                                                           \
    W(kTenTxt, "BG/Button02/Txt", Text)                                                                      \
    W(kTenBadge, "BG/Button02/RedPoint", Image)                                                              \
    W(kTenBadgeTxt, "BG/Button02/RedPoint/NumTxt", Text)                                                     \
    W(kGuarantee, "BG/Image/TextAnt", RichText)                                                              \
    W(kGuaranteeCaption, "BG/Image/Text", Text)                                                              \
    W(kTabStrip, "BG/TopPanel/Scroll View", ScrollView)                                                      \
    W(kTabContent, "BG/TopPanel/Scroll View/Viewport/Content", Rect)                                         \
    W(kBorder, "BG/TopPanel/Scroll View/Viewport/Content/Border", Rect)                                      \
    W(kTabWhite, "BG/TopPanel/Scroll View/Viewport/Content/BtnWhite", Button)                                \
    W(kTabOrange, "BG/TopPanel/Scroll View/Viewport/Content/BtnOrange", Button)                              \
    W(kTabGolden, "BG/TopPanel/Scroll View/Viewport/Content/BtnGolden", Button)                              \
    W(kTabWhiteBadge, "BG/TopPanel/Scroll View/Viewport/Content/BtnWhite/Redpoint", Image)                   \
    W(kTabOrangeBadge, "BG/TopPanel/Scroll View/Viewport/Content/BtnOrange/Redpoint", Image)                 \
    W(kTabGoldenBadge, "BG/TopPanel/Scroll View/Viewport/Content/BtnGolden/Redpoint", Image)                 \
    W(kPanel01, "Panel01", Rect)                                                                             \
    W(kPanel01Egg, "Panel01/Image", Image)                                                                   \
    W(kPanel01Info, "Panel01/Info", Rect)                                                                    \
    W(kPanel01Ant, "Panel01/Info/Ant", Image)                                                                \
    W(kPanel01Close, "Panel01/Info/Button", Button)                                                          \
    W(kPanel02, "Panel02", Rect)                                                                             \
    W(kPanel02Grid, "Panel02/Grid", Rect)                                                                    \
    W(kPanel02Info, "Panel02/Info", Rect)                                                                    \
    W(kPanel02Close, "Panel02/Info/Button", Button)                                                          \
    W(kCloseBtn02, "AntBG/CloseBtn02", Button)                                                               \
    W(kClose, "BG/Close", Button)                                                                            \
    W(kNest0Icon, "BG/Grid/Nest0/Icon", Image)                                                               \
    W(kNest0Free, "BG/Grid/Nest0/Icon/Image", Image)                                                         \
    W(kNest1Icon, "BG/Grid/Nest1/Icon", Image)                                                               \
    W(kNest1Free, "BG/Grid/Nest1/Icon/Image", Image)                                                         \
    W(kNest2Icon, "BG/Grid/Nest2/Icon", Image)                                                               \
    W(kNest2Free, "BG/Grid/Nest2/Icon/Image", Image)                                                         \
    W(kNest3Icon, "BG/Grid/Nest3/Icon", Image)                                                               \
    W(kNest3Free, "BG/Grid/Nest3/Icon/Image", Image)                                                         \
    W(kNest4Icon, "BG/Grid/Nest4/Icon", Image)                                                               \
    W(kNest4Free, "BG/Grid/Nest4/Icon/Image", Image)                                                         \
    W(kNest5Icon, "BG/Grid/Nest5/Icon", Image)                                                               \
    W(kNest5Free, "BG/Grid/Nest5/Icon/Image", Image)                                                         \
    W(kNest6Icon, "BG/Grid/Nest6/Icon", Image)                                                               \
    W(kNest6Free, "BG/Grid/Nest6/Icon/Image", Image)                                                         \
    W(kNest7Icon, "BG/Grid/Nest7/Icon", Image)                                                               \
    W(kNest7Free, "BG/Grid/Nest7/Icon/Image", Image)                                                         \
    W(kNest8Icon, "BG/Grid/Nest8/Icon", Image)                                                               \
    W(kNest8Free, "BG/Grid/Nest8/Icon/Image", Image)                                                         \
    W(kNest9Icon, "BG/Grid/Nest9/Icon", Image)                                                               \
    W(kNest9Free, "BG/Grid/Nest9/Icon/Image", Image)                                                         \
    W(kCell0Icon, "Panel02/Grid/Cell0/Icon", Image)                                                          \
    W(kCell1Icon, "Panel02/Grid/Cell1/Icon", Image)                                                          \
    W(kCell2Icon, "Panel02/Grid/Cell2/Icon", Image)                                                          \
    W(kCell3Icon, "Panel02/Grid/Cell3/Icon", Image)                                                          \
    W(kCell4Icon, "Panel02/Grid/Cell4/Icon", Image)                                                          \
    W(kCell5Icon, "Panel02/Grid/Cell5/Icon", Image)                                                          \
    W(kCell6Icon, "Panel02/Grid/Cell6/Icon", Image)                                                          \
    W(kCell7Icon, "Panel02/Grid/Cell7/Icon", Image)                                                          \
    W(kCell8Icon, "Panel02/Grid/Cell8/Icon", Image)                                                          \
    W(kCell9Icon, "Panel02/Grid/Cell9/Icon", Image)
// clang-format on

// The hero draw from special eggs (form 418): eggs move from the stock into ten nests
// per kind while the form is open; a single draw hatches one nest, a ten draw all ten,
// and the drawn heroes are stored, revealed and announced.
class UISpecialAntHatch : public engine::ComponentT<UISpecialAntHatch, UGuiForm> {
public:
    // Joins the rows above with the reveal's own widgets. In those rows an egg icon and its free
    // mark alternate, so the icon of nest 3 comes 2 * 3 = 6 rows after that of nest 0, while the
    // result cells follow each other one row apart. Keep that order if slots are found by counting
    // from the first one.
    MORU_FORM_WIDGETS(MORU_UI_SPECIAL_ANT_HATCH_WIDGETS, HeroReveal::WidgetPaths());

    // The widget rows spell out Nest0 to Nest9 and Cell0 to Cell9 by hand, so this number and both
    // groups of rows have to change together.
    static constexpr int nestCount = 10;
    static constexpr int DrawSoundId = 10011;

    float waitTime = 0.f;
    int maxFreeCount = 1;
    double remainTime = 0;
    bool isExtract = false;
    bool isPause = false;
    // This list and the two after it start empty, so an index below nestCount is valid only once
    // they have been filled.
    std::vector<engine::Ref<UIHatchNest>> uiNestList;
    std::vector<engine::Ref<engine::Image>> iconLst;
    std::vector<engine::Ref<UISpecial>> uiAntLst;
    HeroReveal::Queue showAntLst;
    // Room for several timers pending at the same time, unlike the popup below, which keeps a
    // single one.
    std::vector<engine::Ref<TimerTool>> timeLst;
    std::shared_ptr<SaveSpecialAntHatchInfo> info;
    std::shared_ptr<SaveSpecialAntData> saveData;
    // A plain pointer beside two shared ones: it does not keep its target alive, and as the class
    // declares no destructor, dropping the form does not free it either. It is null until set.
    SaveRoomSpecialAntHatchData* hatchData = nullptr;
    // Nests(), OnHatchOnce and OnHatchTen take no kind as an argument, so which eggs they work on
    // has to come from the form's state.
    EggSpecialType currntEggSpecialType = EggSpecialType::normal;
    HeroReveal reveal;

    void SwitchPanel(EggSpecialType kind);
    void RefreshUI();
    void SupplementNest();
    // This and the next count are const, so they cannot call Nests() or EggsInNests(), which are
    // not. They have to read the saved data by another route.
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
    // Hands out the list itself and not a copy, so adding or erasing through it changes the stored
    // nests. An insertion may move the elements, so do not keep references or iterators to them
    // across one; a copied shared pointer stays valid.
    std::vector<std::shared_ptr<SaveSpecialNestInfo>>& Nests();
    // Counts entries without looking at what they hold. The cast to int keeps differences signed:
    // with 7 entries, nestCount - EggsInNests() is 3, and with more than ten it would be negative
    // instead of a huge unsigned number.
    int EggsInNests() { return int(Nests().size()); }
    void OnTab(EggSpecialType kind);
    void StartFreeWait();
    void StockText();
    void FreeCountdown();
    // The arguments come by reference and belong to the sender, so copy what is needed and do not
    // keep a pointer to them after returning.
    void BuyItem(const void* sender, BuyItemEventArgs& e);
    // Takes the record by value, so the call has its own share and can move it into a callback
    // that runs after the caller has returned. A captured reference to the caller's pointer could
    // dangle by then.
    void RevealLater(std::shared_ptr<SaveSpecialAntInfo> hero, bool isNew);
    // Returns nothing, so it cannot report whether the hero was new. A check for earlier ownership
    // has to come before the hero is stored, or it would find the hero just added.
    void StoreAndCount(const std::shared_ptr<SaveSpecialAntInfo>& hero);
    // Declared last and therefore destroyed first, while the lists and save pointers that BuyItem
    // can reach still exist.
    EventSubscription m_OnBuyItem;
};

// The hatch result popup (form 455): reveals, one after another, heroes received outside
// the hatch form. Opened with the stored records, each with its is-new flag.
class UISpecialAntHatchTip : public engine::ComponentT<UISpecialAntHatchTip, UGuiForm> {
public:
    // Adds no widgets to those of the reveal. The result is a reference, so the list behind it has
    // to outlive the call.
    static const std::vector<WidgetPath>& WidgetPaths() { return HeroReveal::WidgetPaths(); }

    HeroReveal::Queue showAntLst;
    HeroReveal reveal;

    // Separate from the hatch form's function of the same name, as is SetCloseAntBG below, so a
    // change to one has to be carried over to the other by hand.
    void ShowSpeicalAnt(const std::shared_ptr<SaveSpecialAntInfo>& hero, bool isNew);
    void SetCloseAntBG();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    // There is no OnUpdate override here, so unlike the hatch form this popup has no frame step of
    // its own.
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    // One handle is enough for heroes shown in turn. Storing another timer here replaces the
    // form's hold on the one before.
    engine::Ref<TimerTool> m_Next;
};

} // namespace Moru
