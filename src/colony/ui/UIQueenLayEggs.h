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

// clang-format off
#define MORU_UI_QUEEN_LAY_EGGS_WIDGETS(W)                                                                    \
    W(kNumText, "BG/NumText", Text)                                                                          \
    W(kWork, "BG/workButton", Button)                                                                        \
    W(kWorkNum, "BG/workButton/NumText", Text)                                                               \
    W(kWorkText, "BG/workButton/Text", Text)                                                                 \
    W(kRemote, "BG/remoteButton", Button)                                                                    \
    W(kRemoteNum, "BG/remoteButton/NumText", Text)                                                           \
    W(kRemoteText, "BG/remoteButton/Text", Text)                                                             \
    W(kShort, "BG/shortButton", Button)                                                                      \
    W(kShortNum, "BG/shortButton/NumText", Text)                                                             \
    W(kShortText, "BG/shortButton/Text", Text)                                                               \
    W(kClose, "BG/Close", Button)                                                                            \
    W(kCarrier, "BG/TMPAntBtn", Button)                                                                      \
    W(kGrid, "BG/Mask/Grid", Rect)                                                                           \
    W(kEgg, "BG/egg", Rect)                                                                                  \
    W(kEggIcon, "BG/egg/Icon", Image)                                                                        \
    W(kEggProgress, "BG/egg/ProImg", Image)                                                                  \
    W(kEggState, "BG/egg/StateText", Text)
// clang-format on

// The queen's form: buys work-ant eggs for plant food and soldier eggs for meat, and
// shows the queue of bought eggs the queen has still to lay. Buying only queues the egg
// in the save; the queen lays it and tells the form, which drops the first of its queue.
class UIQueenLayEggs : public engine::ComponentT<UIQueenLayEggs, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_QUEEN_LAY_EGGS_WIDGETS);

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
