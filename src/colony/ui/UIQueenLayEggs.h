#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "shell/forms/UGuiForm.h"

namespace Moru {

class SaveRoomQueenData;
class UIEgg;

// The queen's form: buys work-ant eggs for plant food and soldier eggs for meat, and
// shows the queue of bought eggs the queen has still to lay. Buying only queues the egg
// in the save; the queen lays it and tells the form, which drops the first of its queue.
class UIQueenLayEggs : public engine::ComponentT<UIQueenLayEggs, UGuiForm> {
public:
    static constexpr WidgetPath kNumText{"BG/NumText", WidgetKind::Text};
    static constexpr WidgetPath kWork{"BG/workButton", WidgetKind::Button};
    static constexpr WidgetPath kWorkNum{"BG/workButton/NumText", WidgetKind::Text};
    static constexpr WidgetPath kWorkText{"BG/workButton/Text", WidgetKind::Text};
    static constexpr WidgetPath kRemote{"BG/remoteButton", WidgetKind::Button};
    static constexpr WidgetPath kRemoteNum{"BG/remoteButton/NumText", WidgetKind::Text};
    static constexpr WidgetPath kRemoteText{"BG/remoteButton/Text", WidgetKind::Text};
    static constexpr WidgetPath kShort{"BG/shortButton", WidgetKind::Button};
    static constexpr WidgetPath kShortNum{"BG/shortButton/NumText", WidgetKind::Text};
    static constexpr WidgetPath kShortText{"BG/shortButton/Text", WidgetKind::Text};
    static constexpr WidgetPath kClose{"BG/Close", WidgetKind::Button};
    static constexpr WidgetPath kCarrier{"BG/TMPAntBtn", WidgetKind::Button};
    static constexpr WidgetPath kGrid{"BG/Mask/Grid", WidgetKind::Rect};
    static constexpr WidgetPath kEgg{"BG/egg", WidgetKind::Rect};
    static constexpr WidgetPath kEggIcon{"BG/egg/Icon", WidgetKind::Image};
    static constexpr WidgetPath kEggProgress{"BG/egg/ProImg", WidgetKind::Image};
    static constexpr WidgetPath kEggState{"BG/egg/StateText", WidgetKind::Text};
    static const std::vector<WidgetPath>& WidgetPaths();

    // The bar of the egg being laid runs this long; the queen keeps her own time.
    static constexpr double LayShowSeconds = 10.0;
    static constexpr int CarrierDiamonds = 2;
    static constexpr int CarrierItem = 400;

    SaveRoomQueenData* saveData = nullptr;
    int remainNum = 0;
    IdleNum needWorkNum, needShortNum, needRemoteNum;
    std::vector<engine::Ref<UIEgg>> eggList;
    double timeNow = 0;

    void OnLayWorkEggs();
    void OnLayRemoteEggs();
    void OnLayShortEggs();
    void ShowBtn(bool show);
    void RefreshEggNum();
    void RefreshButtonInfo();
    void AddEgg(AntType type);
    void ReduceEgg();
    void ExtendedPicture();
    void ChangeEggNum();
    void OnClose();
    // The confirmed carrier offer: two diamonds for an egg carrier, used at once.
    static void BuyCarrier();

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnClose(bool isShutdown, const framework::UserData& userData) override;

private:
    // A soldier egg: the places of its kind, its price in meat and what it is logged as.
    void LaySoldier(AntType type, int places, const IdleNum& price, const char* log, bool refusalSound);
    void Bought();
    void OnCarrierClick();
    EventSubscription m_OnLay;
};

} // namespace Moru
