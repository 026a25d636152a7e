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

// The ant-soul room's form: a grid of slots, four to a row, each a fallen soldier, souls
// to claim, an empty slot or a locked one; the last row is always filled up with locked
// slots. Souls are claimed all at once, a fallen soldier is given up or revived from its
// tip, and locked slots are bought from theirs.
class UIAntSoul : public engine::ComponentT<UIAntSoul, UGuiForm>, public ISoulSlotOwner {
public:
    static constexpr WidgetPath kGrid{"BG/Mask/Grid", WidgetKind::Rect};
    static constexpr WidgetPath kSoul{"BG/Soul", WidgetKind::Rect};
    static constexpr WidgetPath kClose{"BG/Close", WidgetKind::Button};
    static constexpr WidgetPath kClaimAll{"BG/Button", WidgetKind::Button};
    static constexpr WidgetPath kItemNum{"Item/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kTips01{"Tips01", WidgetKind::Button};
    static constexpr WidgetPath kTips01Button01{"Tips01/Image/Button01", WidgetKind::Button};
    static constexpr WidgetPath kTips01Num01{"Tips01/Image/Button01/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kTips01Button02{"Tips01/Image/Button02", WidgetKind::Button};
    static constexpr WidgetPath kTips01Num02{"Tips01/Image/Button02/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kTips02{"Tips02", WidgetKind::Button};
    static constexpr WidgetPath kTips02Button01{"Tips02/Image/Button01", WidgetKind::Button};
    static constexpr WidgetPath kTips02Num01{"Tips02/Image/Button01/NumTxt", WidgetKind::Text};
    static constexpr WidgetPath kTips02Button02{"Tips02/Image/Button02", WidgetKind::Button};
    static constexpr WidgetPath kTips02Num02{"Tips02/Image/Button02/NumTxt", WidgetKind::Text};
    static const std::vector<WidgetPath>& WidgetPaths();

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
