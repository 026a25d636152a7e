#pragma once
#include <string>

#include "engine/ui/Controls.h"
#include "shell/forms/RewardFormData.h"
#include "shell/forms/UGuiForm.h"
#include "tables/rows/ColonyRows.h"

namespace Moru {

// The counts both pickers offer.
inline constexpr int PickerMinCount = 1, PickerMaxCount = 99;

struct IdleNum;

// What using count units of a plant or meat item gives (its type's base x its Award x
// count), and whether it is plant; false for any other item type.
bool ResourceUseGain(const Rows::DRItem& row, int count, IdleNum& gain, bool& plant);

// clang-format off
#define MORU_UI_USE_TIPS_WIDGETS(W)                                                                          \
    W(kClose, "Close", Button)                                                                               \
    W(kIcon, "Panel/Image/Icon", Image)                                                                      \
    W(kInput, "Panel/InputField", InputField)                                                                \
    W(kName, "Panel/NameTxt", Text)                                                                          \
    W(kMsg, "Panel/MsgTxt", Text)                                                                            \
    W(kNum, "Panel/NumTxt", Text)                                                                            \
    W(kReduce, "Panel/btnReduce", Button)                                                                    \
    W(kAdd, "Panel/btnAdd", Button)                                                                          \
    W(kAddTen, "Panel/btnAddTen", Button)                                                                    \
    W(kReduceTen, "Panel/btnReduceTen", Button)                                                              \
    W(kMax, "Panel/btnMax", Button)                                                                          \
    W(kUse, "Panel/btnUse", Button)
// clang-format on

// The use picker: how many of an item to use, at most what the player holds (or the
// caller's cap); the bag's own use, or the caller's callback with the count.
class UIUseTips : public engine::ComponentT<UIUseTips, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_USE_TIPS_WIDGETS);

    int count = 1;
    int maxCount = 0;
    UIUseTipsData data;

    void SetCount(int n);
    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    void RefreshMsg();
    void Use();
    bool m_Closing = false;
};

// clang-format off
#define MORU_UI_BUY_TIPS_WIDGETS(W)                                                                          \
    W(kClose, "Close", Button)                                                                               \
    W(kIcon, "Panel/Image/Icon", Image)                                                                      \
    W(kInput, "Panel/InputField", InputField)                                                                \
    W(kName, "Panel/NameTxt", Text)                                                                          \
    W(kNum, "Panel/NumTxt", Text)                                                                            \
    W(kDown, "Panel/Button01", Button)                                                                       \
    W(kUp, "Panel/Button02", Button)                                                                         \
    W(kBuy, "Panel/Button03", Button)                                                                        \
    W(kPrice, "Panel/Button03/NumTxt", Text)
// clang-format on

// The buy picker: a count of one item for diamonds.
class UIBuyTips : public engine::ComponentT<UIBuyTips, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_BUY_TIPS_WIDGETS);

    int itemId = 0;
    int count = 1;
    int price = 0;

    void SetCount(int n);
    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    void Buy();
    bool m_Closing = false;
};

} // namespace Moru
