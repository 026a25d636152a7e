#pragma once
#include <memory>
#include <vector>

#include "core/IdleNum.h"
#include "colony/ui/UISoul.h"
#include "engine/Ref.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

class SaveAntSoulInfo;
class SaveRoomAntSoulData;

// clang-format off
#define MORU_UI_ANT_SOUL_WIDGETS(W)                                                                          \
    W(kGrid, "BG/Mask/Grid", Rect)                                                                           \
    W(kSoul, "BG/Soul", Rect)                                                                                \
    W(kClose, "BG/Close", Button)                                                                            \
    W(kClaimAll, "BG/Button", Button)                                                                        \
    W(kItemNum, "Item/NumTxt", Text)                                                                         \
    W(kTips01, "Tips01", Button)                                                                             \
    W(kTips01Button01, "Tips01/Image/Button01", Button)                                                      \
    W(kTips01Num01, "Tips01/Image/Button01/NumTxt", Text)                                                    \
    W(kTips01Button02, "Tips01/Image/Button02", Button)                                                      \
    W(kTips01Num02, "Tips01/Image/Button02/NumTxt", Text)                                                    \
    W(kTips02, "Tips02", Button)                                                                             \
    W(kTips02Button01, "Tips02/Image/Button01", Button)                                                      \
    W(kTips02Num01, "Tips02/Image/Button01/NumTxt", Text)                                                    \
    W(kTips02Button02, "Tips02/Image/Button02", Button)                                                      \
    W(kTips02Num02, "Tips02/Image/Button02/NumTxt", Text)
// clang-format on

// The ant-soul room's form: a grid of slots, four to a row, each a fallen soldier, souls
// to claim, an empty slot or a locked one; the last row is always filled up with locked
// slots. Souls are claimed all at once, a fallen soldier is given up or revived from its
// tip, and locked slots are bought from theirs.
class UIAntSoul : public engine::ComponentT<UIAntSoul, UGuiForm>, public ISoulSlotOwner {
public:
    MORU_FORM_WIDGETS(MORU_UI_ANT_SOUL_WIDGETS);

    static constexpr int lenCount = 4;
    static constexpr int soulId = 403;
    static constexpr int smallLifeId = 404;
    static constexpr int RevivePrice = 2;
    static constexpr int SlotDiamonds = 10;
    static constexpr const char* SlotMeat = "1_1";
    // The grid shows three rows before it grows.
    static constexpr int GridRows = 3;

    SaveRoomAntSoulData* saveData = nullptr;
    int lockCount = 0;
    std::vector<engine::Ref<UISoul>> uiSoulLst;

    void Refresh();
    void OneClickClaim();
    int GetItemNum() const;
    void ExtendedPicture(engine::GameObject* grid, int childCount, int minCount, int rowCount);

    void OpenTips(UISoul* cell, const std::shared_ptr<SaveAntSoulInfo>& entry) override;
    void OpenBuyTips() override;

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    UISoul* AddCell();
    void AddSlot();
    void ShowItemNum();
    void ShowPanel(const WidgetPath& panel, bool show);
    bool Listed(const std::shared_ptr<SaveAntSoulInfo>& entry) const;
};

} // namespace Moru
