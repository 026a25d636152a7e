#pragma once
#include <list>
#include <map>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "core/Singleton.h"
#include "engine/Ref.h"
#include "engine/ui/Controls.h"
#include "events/EventSubscription.h"
#include "shell/forms/UGuiForm.h"
#include "tables/TableEnums.h"

namespace Moru {

// clang-format off
#define MORU_UI_DIG_TIPS_WIDGETS(W)                                                                          \
    W(kDigButton, "BG/DigButton", Button)                                                                    \
    W(kCondition, "BG/Condition", Rect)                                                                      \
    W(kConditionIcon, "BG/Condition/Image/icon", Image)                                                      \
    W(kConditionJudge, "BG/Condition/JudgeImg", Image)                                                       \
    W(kConditionMsg, "BG/Condition/MsgTxt", RichText)                                                        \
    W(kGrid, "BG/Grid", Rect)                                                                                \
    W(kRoomName, "BG/Name/Text", Text)                                                                       \
    W(kClose, "BG/Close", Button)
// clang-format on

// The dig confirmation form: the conditions of the room's next dig position with a
// mark each; its dig button pays the conditions' goods and starts the digging.
class UIDigTips : public engine::ComponentT<UIDigTips, UGuiForm> {
public:
    MORU_FORM_WIDGETS(MORU_UI_DIG_TIPS_WIDGETS);

    RoomType roomType = RoomType::None;
    bool isClose = false;
    bool isCanDig = true;
    int digPosition = 0; // the position the dig button pays for; 0 when the room offers none
    std::map<ConditionType, std::string> conditionDic;

    // Judges every condition again, then pays them all or nothing and starts the dig.
    void UnlockRoom(RoomType room, int position);

    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;

private:
    void DrawCondition(int id, const std::string& target);
    bool JudgeAll(int position) const;
    void CloseOnce();
};

// The tip markers over the rooms of the nest map: can (something can be done), full (the
// room is full) and up (it could be upgraded now), with full over can over up.
class UIMapRoomTips : public SingletonOfMono<UIMapRoomTips, SceneInstance::PlacedOnly> {
public:
    std::map<RoomType, engine::Ref<engine::GameObject>> canTipsDic, fullTipsDic, upTipsDic;
    engine::Ref<engine::GameObject> collectTips;

    void RoomFullTips(RoomType room, bool isFull);
    void RoomCanTips(RoomType room, bool isCan);
    void RoomUpgradeTips(RoomType room, bool isUp);
    void RefreshUptips(RoomType room);
    void ChangeCollectUpTips(const glm::vec3& point);
    // The first of a level row's two conditions that is set, judged with the world's cost
    // factor on plant food and meat; true with none.
    static bool JudgeLevelRow(RoomType room, int level);

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroyed() override;

private:
    static bool Shown(const std::map<RoomType, engine::Ref<engine::GameObject>>& dic, RoomType room);
    EventSubscriptions m_Subs;
};

} // namespace Moru
