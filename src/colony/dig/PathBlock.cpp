/*
 * Turns one soil block of the scene into lists of chunks and markers, and carries the dig's
 * progress between them and the block's save record. Collect fills the lists once; Init then
 * applies the record, the getters hand out what is still open, and Save and DigFinish write
 * progress back. Scene and record are matched by object name alone, so chunks of one block need
 * distinct names that stay the same from one session to the next. Without a record, Save and
 * DigFinish do nothing.
 */
#include "colony/dig/PathBlock.h"

#include <algorithm>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "events/SaveEvents.h"
#include "save/records/SaveWorldMgr.h"

namespace Moru {

platform::SplinePath* SearchPath::Path() {
    // While the object has no curve the reference stays empty, so the search is repeated on every
    // call and null is returned.
    if (!path) path = gameObject()->Get<platform::SplinePath>();
    return path.Get();
}

void PathBlock::Collect() {
    // The flag is set before the search, so a block that lacks its model or markers is not
    // searched again and keeps empty lists.
    if (m_Collected) return;
    m_Collected = true;
    fracturedObject = gameObject()->Get<platform::FracturedObject>();
    allSoilLst.clear();
    if (auto* model = fracturedObject.Get())
        for (platform::FracturedChunk* chunk : model->chunks())
            if (auto* soil = dynamic_cast<CarryChunk*>(chunk)) allSoilLst.push_back(soil);
    // The holder is looked for under the block's parent: a block named Soil1 has its markers in a
    // sibling named Soil1_SeachCube.
    const std::string markers = gameObject()->name() + "_SeachCube";
    engine::Transform* parent = transform()->parent();
    searchTarget = parent ? parent->FindChild(markers) : nullptr;
    engine::Log::Debug(">>>>>>>searchTarget:" + markers);
    m_AllSearchCube.clear();
    m_AllSearthPath.clear();
    if (engine::Transform* holder = searchTarget.Get()) {
        // A marker sits in a room's way, where the colony's traffic passes (the dig crowd
        // gathers in the first one not yet reached): its trigger keeps room for every work
        // ant inside at once, so a crowd's first visit in play grows no list.
        const auto& world = SaveWorldMgr::Instance().SaveData();
        const size_t ants = world ? size_t(std::max(0, SaveWorldMgr::GetTotalWorkAntNum(*world))) : 0;
        // The order of this search is the order in which GetSearchCube offers the markers.
        for (SearchCube* cube : holder->gameObject()->FindAllInChildren<SearchCube>()) {
            m_AllSearchCube.push_back(cube);
            if (auto* trigger = cube->gameObject()->Get<engine::Collider>())
                trigger->KeepRoomForPartners(ants);
        }
        for (SearchPath* curve : holder->gameObject()->FindAllInChildren<SearchPath>())
            m_AllSearthPath.push_back(curve);
    } else {
        engine::Log::Error("PathBlock: the soil block " + gameObject()->name() + " has no marker holder " +
                           markers);
    }
}

void PathBlock::OnEnabled() {
    // The handler captures this, so the subscription ends in OnDisabled; a disabled block writes
    // nothing on a save event.
    m_OnSave.Subscribe<SaveEventArgs>([this](SaveEventArgs&) { Save(); });
}

void PathBlock::OnDisabled() {
    m_OnSave.Unsubscribe();
}

void PathBlock::AddOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

void PathBlock::Init(std::shared_ptr<UserPathBlockInfo> userDigBlockInfo, int node) {
    Collect();
    m_UserDigBlockInfo = std::move(userDigBlockInfo);
    nodeId = node;
    if (!m_UserDigBlockInfo) return;
    const auto& dug = m_UserDigBlockInfo->areadyDigSoilLst;
    for (auto& ref : allSoilLst)
        if (CarryChunk* chunk = ref.Get();
            chunk && std::find(dug.begin(), dug.end(), chunk->gameObject()->name()) != dug.end()) {
            // Hiding alone is not enough: with CarryFinish set, CanDig refuses the chunk and
            // ShowChunks does not bring it back.
            chunk->gameObject()->SetActive(false);
            chunk->SetCarryState(CarryState::CarryFinish);
        }
    auto mark = [](auto& markers, const std::vector<std::string>& names) {
        for (auto& ref : markers)
            if (auto* m = ref.Get();
                m && std::find(names.begin(), names.end(), m->gameObject()->name()) != names.end())
                m->isSearch = true;
    };
    mark(m_AllSearchCube, m_UserDigBlockInfo->areadySearchCube);
    mark(m_AllSearthPath, m_UserDigBlockInfo->areadySearchPath);
}

bool PathBlock::CanDig(IFragment* fc) {
    Collect();
    if (!fc) return false;
    // The pointer is only compared with the block's own chunks, so a fragment of another block
    // gives false. Only None counts as free: a chunk in WillCarry is refused as well.
    for (auto& ref : allSoilLst)
        if (CarryChunk* chunk = ref.Get(); chunk && static_cast<IFragment*>(chunk) == fc)
            return chunk->carryState() == CarryState::None;
    return false;
}

SearchCube* PathBlock::GetSearchCube() {
    Collect();
    for (auto& ref : m_AllSearchCube)
        if (SearchCube* cube = ref.Get(); cube && !cube->isSearch) return cube;
    return nullptr;
}

SearchPath* PathBlock::GetSearchPath() {
    Collect();
    for (auto& ref : m_AllSearthPath)
        if (SearchPath* curve = ref.Get(); curve && !curve->isSearch) return curve;
    return nullptr;
}

void PathBlock::Save() {
    if (!m_UserDigBlockInfo) return;
    // Any state but None counts as dug, so a chunk saved in WillCarry is hidden when Init next
    // applies the record. Names are only added, and repeated saves do not lengthen the lists.
    for (auto& ref : allSoilLst)
        if (CarryChunk* chunk = ref.Get(); chunk && chunk->carryState() != CarryState::None)
            AddOnce(m_UserDigBlockInfo->areadyDigSoilLst, chunk->gameObject()->name());
    for (auto& ref : m_AllSearchCube)
        if (SearchCube* cube = ref.Get(); cube && cube->isSearch)
            AddOnce(m_UserDigBlockInfo->areadySearchCube, cube->gameObject()->name());
    for (auto& ref : m_AllSearthPath)
        if (SearchPath* curve = ref.Get(); curve && curve->isSearch)
            AddOnce(m_UserDigBlockInfo->areadySearchPath, curve->gameObject()->name());
}

void PathBlock::DigFinish() {
    if (!m_UserDigBlockInfo) return;
    Save();
    for (auto& ref : allSoilLst) {
        CarryChunk* chunk = ref.Get();
        if (!chunk) continue;
        const CarryState state = chunk->carryState();
        // Save has already recorded the WillCarry chunks, so AddOnce adds a name here only for
        // those in None. Chunks in the other states are left visible.
        if (state != CarryState::None && state != CarryState::WillCarry) continue;
        chunk->gameObject()->SetActive(false);
        AddOnce(m_UserDigBlockInfo->areadyDigSoilLst, chunk->gameObject()->name());
    }
}

void PathBlock::ShowModel(const std::string& modelName, bool show) {
    if (engine::Transform* model = transform()->FindChild(modelName)) model->gameObject()->SetActive(show);
}

void PathBlock::ShowChunks(bool show) {
    Collect();
    for (auto& ref : allSoilLst)
        // A chunk dug out lies on the soil pile or is gone: it is left as it is.
        if (CarryChunk* chunk = ref.Get(); chunk && chunk->carryState() != CarryState::CarryFinish)
            chunk->gameObject()->SetActive(show);
}

} // namespace Moru
