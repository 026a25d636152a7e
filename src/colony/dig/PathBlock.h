#pragma once
#include <memory>
#include <string>
#include <vector>

#include "colony/CarryChunk.h"
#include "colony/IFood.h"
#include "combat/steering/SearchCube.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "events/EventSubscription.h"
#include "platform/FracturedObject.h"
#include "platform/SplinePath.h"
#include "save/records/SaveRoomData.h"

namespace Moru {

// A curve marker inside a soil block: digging ants walk its curve.
class SearchPath : public engine::ComponentT<SearchPath, SearchBase> {
public:
    engine::Ref<platform::SplinePath> path;
    // The curve of the marker's own object, taken at first use.
    platform::SplinePath* Path();
    void OnStart() override { Path(); }
};

// One soil block of a room: a fractured model whose chunks are the soil, and beside it
// the markers (named after the block with "_SeachCube") the digging ants must reach.
// What is dug and reached is written into the block's record on every save.
class PathBlock : public engine::ComponentT<PathBlock> {
public:
    engine::Ref<platform::FracturedObject> fracturedObject;
    std::vector<engine::Ref<CarryChunk>> allSoilLst;
    int nodeId = 0;
    engine::Ref<engine::Transform> searchTarget;
    std::vector<engine::Ref<SearchCube>> m_AllSearchCube;
    std::vector<engine::Ref<SearchPath>> m_AllSearthPath;
    std::shared_ptr<UserPathBlockInfo> m_UserDigBlockInfo;

    void OnStart() override { Collect(); }
    void OnEnabled() override;
    void OnDisabled() override;

    // Takes the record: dug chunks it names are hidden and finished, reached markers
    // marked. Names the scene lacks are ignored.
    void Init(std::shared_ptr<UserPathBlockInfo> userDigBlockInfo, int nodeId);
    // fc is a free chunk of this block.
    bool CanDig(IFragment* fc);
    SearchCube* GetSearchCube();
    SearchPath* GetSearchPath();
    void Save();
    // The dig is done: every chunk still free is hidden and recorded as dug.
    void DigFinish();

    // The unbroken model (the block's child of that name: the soil-block row's
    // SoilModelName) shown or hidden, and the chunks.
    void ShowModel(const std::string& modelName, bool show);
    void ShowChunks(bool show);

    // Finds the model, its chunks and the markers (once, also before the first frame).
    void Collect();

private:
    static void AddOnce(std::vector<std::string>& names, const std::string& name);
    bool m_Collected = false;
    EventSubscription m_OnSave;
};

} // namespace Moru
