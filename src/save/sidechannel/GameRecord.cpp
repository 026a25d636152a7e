/*
 * Builds a JSON snapshot of the player's progress and sends it with an event name to the branch
 * server. NormalRecord first checks that the side channel can take the event, then asks
 * EventSubJson for the snapshot and passes both on as text parameters. The snapshot reads the save
 * records directly and changes none of its own state, as the class keeps none.
 */
#include "save/sidechannel/GameRecord.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "core/Constant.h"
#include "engine/App.h"
#include "formulas/EquationUtility.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/SavePlayerData.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveOccupyData.h"
#include "save/records/SaveTaskData.h"
#include "save/records/SaveWorldData.h"
#include "save/records/SaveWorldMgr.h"
#include "save/sidechannel/SideChannelMain.h"

namespace Moru {

std::string GameRecord::EventSubJson() {
    const std::shared_ptr<SavePlayerData>& root = SavePlayerMgr::Instance().SaveData();
    if (!root) return {};
    // The world is looked up in the player's record, and each pointer is tested for a missing
    // entry as well as for a null one, since the fields below dereference them.
    const auto* world = root->saveWorldDatas.TryGet(root->curWorldId);
    if (!world || !*world) return {};
    const auto* main = (*world)->taskDataDic.TryGet(TaskType::MainTask);
    const auto* growth = (*world)->taskDataDic.TryGet(TaskType::GrowthTask);
    if (!main || !*main || !growth || !*growth) return {};

    const ArchiveMgr* archive = ArchiveMgr::Existing();
    // Total power and frame rate are asked for once the archive has finished its start-up; until
    // then they go out as an empty text and 0.
    const bool started = archive && archive->isInitFinish;
    SaveBagMgr& bag = SaveBagMgr::Instance();
    // An item the bag does not hold counts as 0.
    auto count = [&](int item) {
        auto info = bag.GetItem(item, false);
        return info ? info->Num : 0;
    };
    // The ordered type keeps the fields in the order they are set here.
    nlohmann::ordered_json sub;
    sub["Money"] = double(root->money);
    sub["Lang"] = engine::App::systemLanguage;
    sub["Diamonds"] = bag.GetDiamond();
    sub["Plant"] = bag.GetPlant().ToStringFormat();
    sub["Meat"] = bag.GetMeat().ToStringFormat();
    sub["BP"] = started ? EquationUtility::GetCETotal().ToStringFormat() : std::string();
    // Main and growth tasks are added up, so 4 and 3 give 7; dig tasks are left out.
    sub["Task"] = (*main)->receiveNum + (*growth)->receiveNum;
    // The static form works on the record found above and needs no SaveWorldMgr, whose constructor
    // would run Init and count a world entry.
    sub["WAnts"] = SaveWorldMgr::GetTotalWorkAntNum(**world);
    sub["SAnts"] = SavePlayerMgr::Instance().GetTotalSoldierNum();
    sub["Cave"] = int((*world)->digData.areadyDigPosLst.size());
    sub["FPS"] = started ? int(Port<IFrameRate>::Get().FPS()) : 0;
    // Stage 3 with small level 7 reads "3-7".
    sub["Stage"] = Format("{0}-{1}", root->occupyData.stageId, root->occupyData.smallLevel);
    using Item = Constant::ItemId;
    sub["MineCount"] = Format("Fire:{0} Ice:{1} Poison:{2} Electric:{3} Physical:{4}",
                              count(Item::Mine1_Fire), count(Item::Mine2_Ice), count(Item::Mine3_Poison),
                              count(Item::Mine4_Electric), count(Item::Mine5_Physical));
    sub["Version"] = engine::App::version;
    return sub.dump();
}

void GameRecord::NormalRecord(const std::string& eventMsg) {
    SideChannelMain* channel = SideChannelMain::Existing();
    // Checked before the snapshot is built, so a dropped event costs no formatting work.
    if (!SideChannelMain::IsActive() || !channel || !channel->IsLoginSuccess()) return;
    std::string snapshot = EventSubJson();
    if (snapshot.empty()) return;
    auto params = std::make_shared<platform::SideParams>();
    params->Set("EventId", eventMsg);
    params->Set("EventSubJson", std::move(snapshot));
    // The result is not looked at: an event that cannot be sent now is lost, not queued.
    channel->sendMessageToServer(Core::Message::MessageFactory::CreateServerMessage(
                                     ProtocolMessageDefine::BS_StatusGameRecord, params, false),
                                 NetServerType::BranchServer);
}

} // namespace Moru
