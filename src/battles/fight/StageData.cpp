/*
 * Turns JSON assets of the occupy war into stage, level and scene item records, each delivered
 * whole or as null. An asynchronous load maps a name to an asset path, asks the resource service
 * for it, then puts the loaded document through the same parse and number check that the text-only
 * entry points use. The functions keep no state between calls, so loads do not depend on each
 * other.
 */
#include "battles/fight/StageData.h"

#include "core/Format.h"
#include "core/IdleNum.h"
#include "engine/Log.h"
#include "framework/Framework.h"
#include "framework/ResourceService.h"
#include "shell/AssetUtility.h"

namespace Moru {

namespace {

// Tries the conversion and drops the result: an exception of whatever type from IdleNum means the
// text is no number.
bool BigNumReads(const std::string& text) {
    try {
        (void)IdleNum(text);
        return true;
    } catch (...) {
        return false;
    }
}

// An absent value passes; only a text that is present has to convert.
bool BigNumReads(const std::optional<std::string>& text) {
    return !text || BigNumReads(*text);
}

bool StatsRead(const InsectData& d) {
    return BigNumReads(d.atk) && BigNumReads(d.def) && BigNumReads(d.hp);
}

template <class T> bool AllStatsRead(const std::vector<T>& lst) {
    for (const auto& d : lst)
        if (!StatsRead(d)) return false;
    return true;
}

// Stages and scene items hold no big-number text. These overloads exist so that Parse can call
// CheckNumbers for each record type.
bool CheckNumbers(const StageData&) {
    return true;
}
bool CheckNumbers(const SceneItemData&) {
    return true;
}
bool CheckNumbers(const LevelData& level) {
    if (!AllStatsRead(level.specialAntDataLst) || !AllStatsRead(level.bossInsectDataLst) ||
        !AllStatsRead(level.soldierDataLst))
        return false;
    for (const auto& card : level.levelCardRewardLst)
        if (!BigNumReads(card.atk) || !BigNumReads(card.def) || !BigNumReads(card.hp)) return false;
    return true;
}

// Whole records only: any fault of the text leaves nothing.
template <class T> std::shared_ptr<T> Parse(std::string_view text, std::string* error) {
    auto record = std::make_shared<T>();
    const platform::json::ReadResult r = platform::json::Read(text, *record);
    // An empty why is the success mark, so a failed read without a message of its own must be
    // given one here.
    std::string why;
    if (r.status != platform::json::ReadResult::Ok)
        why = r.message.empty() ? "not a record" : r.message;
    else if (!CheckNumbers(*record))
        why = "a big-number text does not read";
    if (why.empty()) return record;
    if (error) *error = why;
    return nullptr;
}

template <class T> void Load(const std::string& name, std::function<void(std::shared_ptr<T>)> done) {
    // Shared by the failure paths; it captures by copy because the load callbacks can run after
    // Load has returned.
    auto missing = [name, done] {
        engine::Log::Error(Format("{0}资源不存在。", name));
        if (done) done(nullptr);
    };
    const std::string asset = AssetUtility::GetLevelAsset(name);
    auto* resources = framework::Svc<framework::ResourceService>();
    if (asset.empty() || !resources) {
        // Still answered on a later frame would need a service; with none nothing loads.
        missing();
        // On this path done has already run, inside the call to Load, so a caller must have its
        // state ready before it asks.
        return;
    }
    framework::LoadAssetCallbacks callbacks;
    callbacks.success = [name, done, missing](const std::string&, const std::shared_ptr<framework::Asset>& a,
                                              float, const framework::UserData&) {
        // A null asset and one that is not JSON both give null here; error then stays empty and
        // the log says "not level data".
        auto* json = dynamic_cast<const framework::JsonAsset*>(a.get());
        std::string error;
        std::shared_ptr<T> record = json ? Parse<T>(json->Doc().dump(), &error) : nullptr;
        if (!record) {
            engine::Log::Error("LevelData: " + name + ": " + (error.empty() ? "not level data" : error));
            missing();
            return;
        }
        if (done) done(std::move(record));
    };
    callbacks.failure = [missing](const std::string&, framework::LoadResourceStatus, const std::string&,
                                  const framework::UserData&) { missing(); };
    resources->Load(asset, framework::AssetType::Json, 0, std::move(callbacks));
}

} // namespace

std::shared_ptr<StageData> LevelDataLoader::ParseStage(std::string_view text, std::string* error) {
    return Parse<StageData>(text, error);
}
std::shared_ptr<LevelData> LevelDataLoader::ParseLevel(std::string_view text, std::string* error) {
    return Parse<LevelData>(text, error);
}
std::shared_ptr<SceneItemData> LevelDataLoader::ParseSceneItem(std::string_view text, std::string* error) {
    return Parse<SceneItemData>(text, error);
}

void LevelDataLoader::LoadStage(int stageId, std::function<void(std::shared_ptr<StageData>)> done) {
    Load<StageData>(StageAssetName(stageId), std::move(done));
}
// Levels and scene items share one naming scheme, so node 12 is asset "12" for both. The caller
// picks the loader that fits the node's levelNodeType.
void LevelDataLoader::LoadLevel(int nodeId, std::function<void(std::shared_ptr<LevelData>)> done) {
    Load<LevelData>(NodeAssetName(nodeId), std::move(done));
}
void LevelDataLoader::LoadSceneItem(int nodeId, std::function<void(std::shared_ptr<SceneItemData>)> done) {
    Load<SceneItemData>(NodeAssetName(nodeId), std::move(done));
}

} // namespace Moru
