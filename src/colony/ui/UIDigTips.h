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

// The dig confirmation form: the conditions of the room's next dig position with a
// mark each; its dig button pays the conditions' goods and starts the digging.
class UIDigTips : public engine::ComponentT<UIDigTips, UGuiForm> {
public:
    static constexpr WidgetPath kDigButton{"BG/DigButton", WidgetKind::Button};
    static constexpr WidgetPath kCondition{"BG/Condition", WidgetKind::Rect};
    static constexpr WidgetPath kConditionIcon{"BG/Condition/Image/icon", WidgetKind::Image};
    static constexpr WidgetPath kConditionJudge{"BG/Condition/JudgeImg", WidgetKind::Image};
    static constexpr WidgetPath kConditionMsg{"BG/Condition/MsgTxt", WidgetKind::RichText};
    static constexpr WidgetPath kGrid{"BG/Grid", WidgetKind::Rect};
    static constexpr WidgetPath kRoomName{"BG/Name/Text", WidgetKind::Text};
    static constexpr WidgetPath kClose{"BG/Close", WidgetKind::Button};
    static const std::vector<WidgetPath>& WidgetPaths();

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
