/*
 * Three shop popups: the net-gift packs, a newbie offer and an egg that costs a wait or an advert.
 * Each form reaches its widgets through a macro list of key, node path and control type, and takes
 * its subject from the argument it is opened with. The two popups sold for real money keep the
 * grant in a static GrantPack, which works from its argument alone, so ShopGrants::RegisterAll can
 * tie it to a product and a purchase can be granted while no popup is open. The egg popup has no
 * such static entry; its free and advert paths belong to the open form.
 */
#pragma once
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Ref.h"
#include "heroes/hatch/HeroReveal.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

namespace Rows {
// Forward declarations are enough because the rows appear below only as pointers and references;
// code that reads a row's fields needs the row header as well.
class DRGift;
class DRStore;
} // namespace Rows
class ItemEgg;
class ItemStore;

// clang-format off
#define MORU_UI_BUY_NET_GIFT_WIDGETS(W)                                                                      \
    W(kBG, "BG", Rect)                                                                                       \
    W(kBox1, "BG/gifBox_1", Rect)                                                                            \
    W(kBuy1, "BG/gifBox_1/buyBtn", Button)                                                                   \
    W(kStar1, "BG/gifBox_1/StarGrid", Rect)                                                                  \
    W(kBox2, "BG/gifBox_2", Rect)                                                                            \
    W(kBuy2, "BG/gifBox_2/buyBtn", Button)                                                                   \
    W(kBox3, "BG/gifBox_3", Rect)                                                                            \
    W(kBuy3, "BG/gifBox_3/buyBtn", Button)                                                                   \
    W(kStar3a, "BG/gifBox_3/StarGrid", Rect)                                                                 \
    W(kStar3b, "BG/gifBox_3/StarGrid (1)", Rect)                                                             \
    W(kStar3c, "BG/gifBox_3/StarGrid (2)", Rect)                                                             \
    W(kLeft, "BG/LeftButton", Button)                                                                        \
    W(kRight, "BG/RightButton", Button)                                                                      \
    W(kPop1, "BG/gifBox_1/Pop", Image)                                                                       \
    W(kName1, "BG/gifBox_1/Name", Text)                                                                      \
    W(kDes1, "BG/gifBox_1/Des", Text)                                                                        \
    W(kPrice1, "BG/gifBox_1/buyBtn/Price", Text)                                                             \
    W(kPop2, "BG/gifBox_2/Pop", Image)                                                                       \
    W(kName2, "BG/gifBox_2/Name", Text)                                                                      \
    W(kDes2, "BG/gifBox_2/Des", Text)                                                                        \
    W(kPrice2, "BG/gifBox_2/buyBtn/Price", Text)                                                             \
    W(kPop3, "BG/gifBox_3/Pop", Image)                                                                       \
    W(kName3, "BG/gifBox_3/Name", Text)                                                                      \
    W(kDes3, "BG/gifBox_3/Des", Text)                                                                        \
    W(kPrice3, "BG/gifBox_3/buyBtn/Price", Text)                                                             \
    W(kClose, "BG/Close", Button)
// clang-format on

// The three one-time net-gift packs (form 430), opened with the pack number 1 to 3. Each
// pack's box shows its picture, name, description and price from its gift row.
class UIBuyNetGift : public engine::ComponentT<UIBuyNetGift, UGuiForm> {
public:
    // The paths are plain strings, so the compiler does not notice a node renamed in the form's
    // layout. Keep each path, and the control type beside it, in step with that layout.
    MORU_FORM_WIDGETS(MORU_UI_BUY_NET_GIFT_WIDGETS);
    // PackRowOffset links a pack number to its gift row: ShopGrants::RegisterAll subtracts it from
    // the row id, so rows 25, 26 and 27 become packs 1, 2 and 3. Renumbering those rows means
    // changing the offset, or the wrong pack is granted.
    static constexpr int maxGift = 3, PackRowOffset = 24;
    static constexpr float Slide = 1500.f, SlideTime = 0.3f;
    // Three hero ids, as many as the star grids the widget list gives the third box (kStar3a to
    // kStar3c). Shop::GiftAntStar supplies the star for pack 3 from the world.
    static constexpr std::array<int, 3> Pack3Heroes{10301, 10304, 30302};

    // Pack numbers start at 1, hence the initial value.
    int giftId = 1;
    int findNetGiftTime = 0;

    // Grants a bought pack: its goods, the bought mark and the pack events. Every path of
    // a paid pack runs this.
    static void GrantPack(int pack);
    // Works on the open form, whereas GrantPack is static and cannot see giftId; whatever a grant
    // needs has to follow from the pack number passed to it.
    void BuyGift();
    void OnSwitch_NetGift(bool left);
    void ShowNetGiftView(int pack);
    // The pack's picture, name, description and price in its box, from its gift row.
    void ShowPackRow(int pack);

    // The framework calls OnInit once for a form instance and OnOpen at each opening. Click
    // handlers therefore belong in OnInit, where they are added once, and anything that depends on
    // the argument belongs in OnOpen, since members keep their values from the previous opening.
    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    // The framework passes isShutdown as true when the whole form manager is going down rather
    // than this one form being closed.
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    engine::GameObject* Box(int pack) const;
    void SwitchGiftDoTweenAni(int from, int to, bool left);
    // Inside the class the bare name CloseForm finds this member, so the free function of the same
    // name has to be written Shop::CloseForm.
    void CloseForm();
    // One entry for each of the maxGift boxes, indexed from 0 while packs count from 1. A pack
    // number used directly as the index would run past the end at pack 3.
    std::array<glm::vec2, 3> m_Rest{};
};

// clang-format off
#define MORU_UI_NEW_PACK_POPUP_WIDGETS(W)                                                                    \
    W(kScale, "BG/imgScale", Image)                                                                          \
    W(kRate, "BG/imgScale/txtRate", Text)                                                                    \
    W(kClose, "BG/btnClose", Button)                                                                         \
    W(kTitle, "BG/imgTittle", Image)                                                                         \
    W(kCountDown, "BG/imgTimer/txtCountDown", Text)                                                          \
    W(kDes, "BG/txtDes", Text)                                                                               \
    W(kItemBar, "BG/imgItem/Scroll View/Viewport/itemBar", Rect)                                             \
    W(kItemIcon, "BG/imgItem/Scroll View/Viewport/itemBar/imgIconBg/icon", Image)                            \
    W(kItemName, "BG/imgItem/Scroll View/Viewport/itemBar/txtName", Text)                                    \
    W(kItemNum, "BG/imgItem/Scroll View/Viewport/itemBar/txtNum", Text)                                      \
    W(kContent, "BG/imgItem/Scroll View/Viewport/Content", Rect)                                             \
    W(kLimitNum, "BG/txtLimitNum", Text)                                                                     \
    W(kPurchase, "BG/btnPurchase", Button)                                                                   \
    W(kPrice, "BG/btnPurchase/txtPrice", Text)
// clang-format on

// The detail of a newbie offer (form 450), opened with its store cell.
class UINewPackPopup : public engine::ComponentT<UINewPackPopup, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_NEW_PACK_POPUP_WIDGETS);
    // The number of different heroes the Epic draw aims for. With only four Epic heroes in the
    // table, drawing until five different ones came would never end, which is why a shorter table
    // is handed out whole instead.
    static constexpr int DrawnHeroes = 5;

    // Null until a row is set. The pointer does not own the row, so it is good only as long as the
    // gift table keeps its rows loaded.
    const Rows::DRGift* dRGift = nullptr;
    // Item id first, count second, the same shape Shop::GiftItems returns. That function gives no
    // value at all for a malformed row, so its result has to be tested before it is copied here.
    std::vector<std::pair<int, int>> giftItems;

    // Grants a bought newbie pack with its hero draws.
    static void GrantPack(const Rows::DRGift& row);
    // The heroes of the "duancengfayu" pack: Epic heroes drawn at star 1 until five
    // different ones came (every draw a hero gain), or every Epic hero of the table when
    // it has fewer.
    static HeroReveal::Queue DrawDistinctEpics();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    void Buy();
    glm::vec2 m_ContentSize{0.f};
    // Raw pointers keep nothing alive; an entry has to leave this list when its object is
    // destroyed, or a later walk over the cells touches freed memory.
    std::vector<engine::GameObject*> m_Cells;
};

// clang-format off
#define MORU_UI_EGG_POPUP_WIDGETS(W)                                                                         \
    W(kEgg, "BG/imgItem/imgEgg", Image)                                                                      \
    W(kDescription, "BG/imgItem/txtDescription", Text)                                                       \
    W(kName, "BG/txtName", Text)                                                                             \
    W(kIcon, "BG/imgItem/itemBar/imgIconBG/imgIcon", Image)                                                  \
    W(kItemName, "BG/imgItem/itemBar/imgIconBG/txtName", Text)                                               \
    W(kNum, "BG/imgItem/itemBar/imgIconBG/txtNum", Text)                                                     \
    W(kWait, "BG/txtWaitTime", Text)                                                                         \
    W(kAdGet, "BG/btnLayout/btnAdGet", Button)                                                               \
    W(kAdPass, "BG/btnLayout/btnAdGet/btnAdPass", Button)                                                    \
    W(kGet, "BG/btnLayout/btnGet", Button)                                                                   \
    W(kFree, "BG/btnLayout/btnGet/txtFree", Text)                                                            \
    W(kClose, "BG/btnClose", Button)
// clang-format on

// The egg of an exchange cell (form 448): taken free once its cool-down ran out, or the
// basic egg of the first two worlds for a rewarded advert.
class UIEggPopup : public engine::ComponentT<UIEggPopup, UGuiForm> {
public:
    // btnAdPass sits below btnAdGet and txtFree below btnGet, so hiding one of the two buttons
    // hides its child with it.
    MORU_FORM_WIDGETS(MORU_UI_EGG_POPUP_WIDGETS);

    // ItemEgg is only declared here, so code that reaches through this reference needs the cell's
    // own header.
    engine::Ref<ItemEgg> itemEgg;
    int index = 0;
    // Null until a row is set, and owned by the store table, not by the form.
    const Rows::DRStore* dRStore = nullptr;

    void ChooseButtons();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    // The only per-frame hook among these three forms; this is also the one that carries a wait
    // text (kWait). The framework passes game time first and real time second, and the two differ
    // when the game's time scale is not 1.
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    void TakeFree();
    void TakeByAdvert();
    void GiveEgg(float raise);
    void CloseForm();
};

} // namespace Moru
