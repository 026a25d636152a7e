/*
 * Models of plants and mine crystals are taken apart here piece by piece, and one instance can be
 * shown again and again. PreparePieces gathers the pieces and KeepPieces notes their parents,
 * order and poses; each showing after the first puts the surviving pieces back and clears the
 * record of what was taken. In between, GetFoodFragment offers a piece and SetAreadyCollect marks
 * it taken, so an offer alone does not bring the model closer to IsCollectFinish. The variants
 * differ in their choice: nearest to the MinPoint, outwards from a first piece, or nearest within
 * a growing batch.
 */
#include "colony/plants/PlantModels.h"

#include <algorithm>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "colony/CarryChunk.h"
#include "colony/plants/FoodBlock.h"
#include "core/CommonUtility.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneDocument.h"
#include "engine/Transform.h"
#include "platform/Ease.h"
#include "platform/FracturedObject.h"
#include "platform/TransformTweens.h"
#include "shell/entities/EntityExtension.h"

namespace Moru {

namespace {

// Raw pointers are compared, so the match is by identity and not by name or position.
bool HasFragment(const FragmentList& lst, const IFragment* fc) {
    return std::any_of(lst.begin(), lst.end(),
                       [fc](const engine::Ref<IFragment>& r) { return r.Raw() == fc; });
}

void RemoveOne(FragmentList& lst, const IFragment* fc) {
    auto it =
        std::find_if(lst.begin(), lst.end(), [fc](const engine::Ref<IFragment>& r) { return r.Raw() == fc; });
    if (it != lst.end()) lst.erase(it);
}

void RemoveAll(FragmentList& lst, const IFragment* fc) {
    lst.erase(std::remove_if(lst.begin(), lst.end(),
                             [fc](const engine::Ref<IFragment>& r) { return r.Raw() == fc; }),
              lst.end());
}

// A piece without a transform is measured as if it lay at the world origin; it is not skipped.
glm::vec3 PieceAt(IFragment* fc) {
    engine::Transform* t = fc ? fc->GetTransform() : nullptr;
    return t ? t->position() : glm::vec3(0.f);
}

// The piece of the list nearest to `to`, the first of equals; pieces 1000 or more away are
// never chosen.
IFragment* Nearest(const FragmentList& lst, const glm::vec3& to) {
    IFragment* choice = nullptr;
    float best = 1000.f;
    for (const auto& r : lst) {
        IFragment* fc = r.Get();
        if (!fc) continue;
        const float d = glm::distance(PieceAt(fc), to);
        if (d < best) {
            best = d;
            choice = fc;
        }
    }
    return choice;
}

// The chunks of every fractured object below the model, object by object.
void CollectChunks(engine::Transform* root, std::vector<engine::Ref<platform::FracturedObject>>& objects,
                   FragmentList& pieces) {
    // The size of this list later serves as the total for IsCollectFinish, so chunks that are not
    // an IFragment have to stay out of it.
    for (platform::FracturedObject* fo : CommonUtility::GetAllChildren<platform::FracturedObject>(root)) {
        objects.emplace_back(fo);
        for (platform::FracturedChunk* chunk : fo->chunks())
            if (auto* fc = dynamic_cast<IFragment*>(chunk)) pieces.emplace_back(fc);
    }
}

// If two pieces share a name, the first in the list wins.
IFragment* ChunkNamed(const FragmentList& pieces, const std::string& name) {
    for (const auto& r : pieces)
        if (IFragment* fc = r.Get(); fc && fc->GetSceneObject() && fc->GetSceneObject()->name() == name)
            return fc;
    return nullptr;
}

} // namespace

// ---- shared ----

void PlantModelEntity::OnShow(const framework::UserData& userData) {
    framework::EntityLogic::OnShow(userData);
    m_UserData = std::dynamic_pointer_cast<PlantData>(EntityData::Of(userData));
    // At the first showing the pieces are still as the template made them. Later showings must
    // restore them before a variant's GrowIn or PopChild reads a scale as the full size.
    if (m_ShownBefore) {
        RestorePieces();
        ClearTaken();
    }
    m_ShownBefore = true;
}

// A piece already being carried, or no longer under its home parent, is left to its ant.
void PlantModelEntity::OnHide(bool isShutdown, const framework::UserData& userData) {
    framework::EntityLogic::OnHide(isShutdown, userData);
    // A piece an ant was sent to is no longer there to bite, as if the model were gone.
    for (const PieceHome& home : m_Homes)
        if (IFragment* fc = home.piece.Get(); fc && fc->carryState() == CarryState::WillCarry)
            if (engine::Transform* t = fc->GetTransform(); t && t->parent() == home.parent.Get())
                fc->SetCarryState(CarryState::None);
}

// The pieces are gathered as soon as the model is made. The variants' OnInit repeats this only
// when PiecesKept denies it, since a second pass would list each piece twice and double the total.
void PlantModelEntity::OnMade() {
    framework::EntityLogic::OnMade();
    PreparePieces();
}

void PlantModelEntity::KeepPieces(const FragmentList& pieces) {
    m_PiecesKept = true;
    engine::Transform* root = transform();
    // The root's pose is kept too, because GrowIn animates its scale.
    m_RootHome = root;
    m_RootPosition = root->localPosition();
    m_RootRotation = root->localRotation();
    m_RootScale = root->localScale();
    m_Homes.reserve(pieces.size());
    for (const auto& r : pieces) {
        IFragment* fc = r.Get();
        engine::Transform* t = fc ? fc->GetTransform() : nullptr;
        // Such a piece gets no home and is not restored later, though it still counts in the
        // variant's total.
        if (!t) continue;
        PieceHome& home = m_Homes.emplace_back();
        home.piece = fc;
        home.parent = t->parent();
        home.sibling = t->SiblingIndex();
        home.position = t->localPosition();
        home.rotation = t->localRotation();
        home.scale = t->localScale();
        home.active = t->gameObject()->IsActiveSelf();
        // The life token goes along with the pointer so that a piece can tell whether its keeper
        // still exists.
        fc->SetKeeper(this, LifeToken());
    }
    // Put back in the order the template has them, so each parent's children end as
    // they began.
    std::stable_sort(m_Homes.begin(), m_Homes.end(),
                     [](const PieceHome& a, const PieceHome& b) { return a.sibling < b.sibling; });
}

// One piece destroyed or still away from its home parent is enough to refuse. A model with no kept
// pieces passes.
bool PlantModelEntity::CanShowAgain() const {
    for (const PieceHome& home : m_Homes) {
        IFragment* fc = home.piece.Get();
        engine::Transform* t = fc ? fc->GetTransform() : nullptr;
        if (!t || !home.parent || t->parent() != home.parent.Get()) return false;
    }
    return true;
}

// Only the parent is put back here; order, pose, visibility and carry state follow in
// RestorePieces at the next showing. A piece this model does not keep is ignored.
void PlantModelEntity::TakeBack(IFragment& piece) {
    for (const PieceHome& home : m_Homes) {
        if (home.piece.Raw() != &piece) continue;
        engine::Transform* t = piece.GetTransform();
        if (t && home.parent) t->SetParent(home.parent.Get(), false);
        return;
    }
}

void PlantModelEntity::RestorePieces() {
    if (engine::Transform* root = m_RootHome.Get()) {
        // A tween still running would overwrite the restored scale on its next step, so it is
        // stopped first; the same holds for the popped child and the pieces below.
        platform::Tweens::KillTarget(root);
        root->SetLocalPosition(m_RootPosition);
        root->SetLocalRotation(m_RootRotation);
        root->SetLocalScale(m_RootScale);
    }
    if (engine::Transform* popped = m_Popped.transform.Get()) {
        platform::Tweens::KillTarget(popped);
        popped->SetLocalScale(m_Popped.scale);
    }
    for (const PieceHome& home : m_Homes) {
        IFragment* fc = home.piece.Get();
        engine::Transform* t = fc ? fc->GetTransform() : nullptr;
        if (!t) continue;
        platform::Tweens::KillTarget(t);
        if (engine::Transform* parent = home.parent.Get()) {
            // The parent comes first, because the local pose set below is relative to it.
            t->SetParent(parent, false);
            // The homes are sorted by index, so pieces 0 and 1 are back before piece 2 is placed,
            // and a later return does not push an earlier one out of its slot.
            if (t->SiblingIndex() != home.sibling) t->SetSiblingIndex(home.sibling);
        }
        t->SetLocalPosition(home.position);
        t->SetLocalRotation(home.rotation);
        t->SetLocalScale(home.scale);
        t->gameObject()->SetActive(home.active);
        fc->SetCarryState(CarryState::None);
    }
}

float PlantModelEntity::GetLv() {
    throw std::logic_error("PlantModelEntity.GetLv is not implemented");
}

bool PlantModelEntity::IsExist(IFragment* foodFragment) {
    (void)foodFragment;
    throw std::logic_error("PlantModelEntity.IsExist is not implemented");
}

// The current scale is taken as the full one, so this must run while the model is at rest. A scale
// of 2 drops to 1 and grows back to 2 in 0.8 seconds, with the slight overshoot of OutBack.
void PlantModelEntity::GrowIn() {
    engine::Transform* t = transform();
    const glm::vec3 full = t->localScale();
    t->SetLocalScale(full * 0.5f);
    platform::Tweens::Scale(t, full, 0.8f).Ease(platform::Ease::OutBack);
}

void PlantModelEntity::PopChild(const std::string& name, float fraction) {
    engine::Transform* child = transform()->FindChild(name);
    if (!child) return;
    // The scale is noted at the first pop alone; a later call could come during a tween and would
    // record a shrunken size. There is room for one child, so a model should pop the same one each
    // time.
    if (!m_Popped.transform) m_Popped = {child, child->localScale()};
    const glm::vec3 full = child->localScale();
    child->SetLocalScale(full * fraction);
    platform::Tweens::Scale(child, full, 0.35f).Ease(platform::Ease::OutBack);
}

// A model without a MinPoint measures from its own position.
glm::vec3 PlantModelEntity::MinPointPosition(const engine::Transform* minPoint) const {
    return minPoint ? minPoint->position() : transform()->position();
}

// ---- fractured ----

void PlantFracturedEntity::PreparePieces() {
    m_MinPointTr = transform()->FindChild("MinPoint");
    CollectChunks(transform(), fracturedObjects, m_AllBlockLst);
    // Each piece is taken at most once, so this room is enough and the list does not grow during
    // play.
    m_AreadyDigBlockLst.reserve(m_AllBlockLst.size());
    // This has to follow CollectChunks, as it records the homes of whatever is in the list by
    // then.
    KeepPieces(m_AllBlockLst);
}

void PlantFracturedEntity::OnInit(const framework::UserData& userData) {
    PlantModelEntity::OnInit(userData);
    if (!PiecesKept()) PreparePieces();
}

// m_AllBlockLst is left alone, because the same pieces are used for the next showing.
void PlantFracturedEntity::ClearTaken() {
    m_AreadyDigBlockLst.clear();
    foodBlock = nullptr;
    targetBlock = nullptr;
    curSqrDistance = 0.f;
}

void PlantFracturedEntity::OnShow(const framework::UserData& userData) {
    PlantModelEntity::OnShow(userData);
    GrowIn();
}

IFragment* PlantFracturedEntity::GetFoodFragment(int type) {
    (void)type;
    // The test also covers a model without pieces.
    if (m_AreadyDigBlockLst.size() >= m_AllBlockLst.size()) return nullptr;
    const glm::vec3 min = MinPointPosition(m_MinPointTr.Get());
    targetBlock = nullptr;
    for (const auto& r : m_AllBlockLst) {
        IFragment* fc = r.Get();
        if (!fc || HasFragment(m_AreadyDigBlockLst, fc)) continue;
        const glm::vec3 d = PieceAt(fc) - min;
        const float sqr = glm::dot(d, d);
        // The first candidate is accepted whatever its distance, so a curSqrDistance left from an
        // earlier call does no harm. Squared distances of 9, 4 and 4 choose the second piece, as
        // an equal one does not replace it. Nothing is marked here, so the same piece can be
        // offered again until SetAreadyCollect is told of it.
        if (!targetBlock || sqr < curSqrDistance) {
            targetBlock = fc;
            curSqrDistance = sqr;
        }
    }
    foodBlock = targetBlock;
    return targetBlock.Get();
}

// A model in which no pieces were found is finished from the start, since 0 >= 0.
bool PlantFracturedEntity::IsCollectFinish() {
    return m_AreadyDigBlockLst.size() >= m_AllBlockLst.size();
}

void PlantFracturedEntity::SetAreadyCollect(IFragment* fc) {
    // A repeated report is ignored, which keeps the list's size equal to the number of different
    // pieces taken.
    if (fc && !HasFragment(m_AreadyDigBlockLst, fc)) m_AreadyDigBlockLst.emplace_back(fc);
}

void MineCrystalFracturedEntity::OnShow(const framework::UserData& userData) {
    PlantFracturedEntity::OnShow(userData);
    // Longer than a short string: made once, not at every showing.
    static const std::string kPopped = "Fractured Object";
    PopChild(kPopped, 0.8f);
}

// ---- fractured, eaten outwards ----

void PlantBlockLinks::ReadFields(const engine::FieldReader& f) {
    firstBlock = f.String("firstBlock");
    // The two lists are read in pairs: entry i of one is linked to entry i of the other.
    connectionsStart = f.Strings("connectionsStart");
    connectionsEnd = f.Strings("connectionsEnd");
}

void PlantFracturedEntityClone::PreparePieces() {
    m_MinPointTr = transform()->FindChild("MinPoint");
    CollectChunks(transform(), fracturedObjects, m_AllBlockLst);
    KeepPieces(m_AllBlockLst);
    // Each piece enters each list at most once.
    m_AreadyDigBlockLst.reserve(m_AllBlockLst.size());
    m_WillDigBlockLst.reserve(m_AllBlockLst.size());
    m_TargetBlockLst.reserve(m_AllBlockLst.size());
}

// The names are resolved against m_AllBlockLst, so the pieces must be gathered first. Without a
// PlantBlockLinks component there is no first piece, and GetFoodFragment has nothing to start
// from.
void PlantFracturedEntityClone::OnInit(const framework::UserData& userData) {
    PlantModelEntity::OnInit(userData);
    if (!PiecesKept()) PreparePieces();
    auto* links = gameObject()->Get<PlantBlockLinks>();
    if (!links) return;
    m_FirstBlock = ChunkNamed(m_AllBlockLst, links->firstBlock);
    if (!links->firstBlock.empty() && !m_FirstBlock)
        engine::Log::Error("PlantFracturedEntityClone: no piece named " + links->firstBlock);
    // A link whose ends are not both pieces of this model leads nowhere.
    const size_t n = std::min(links->connectionsStart.size(), links->connectionsEnd.size());
    // Three starts and two ends give two links. Both ends are added together or not at all, so the
    // resolved lists keep matching indices.
    for (size_t i = 0; i < n; ++i) {
        IFragment* a = ChunkNamed(m_AllBlockLst, links->connectionsStart[i]);
        IFragment* b = ChunkNamed(m_AllBlockLst, links->connectionsEnd[i]);
        if (!a || !b) continue;
        connectionsStart.emplace_back(a);
        connectionsEnd.emplace_back(b);
    }
}

void PlantFracturedEntityClone::OnShow(const framework::UserData& userData) {
    PlantModelEntity::OnShow(userData);
}

// The first piece and the links stay, as they belong to the model and not to one showing.
// m_AreadyDigNum must be cleared along with the list it counts.
void PlantFracturedEntityClone::ClearTaken() {
    m_AreadyDigBlockLst.clear();
    m_WillDigBlockLst.clear();
    m_TargetBlockLst.clear();
    m_AreadyDigNum = 0;
}

// For type 0, m_WillDigBlockLst is the edge of what has been offered. If the first piece A has
// neighbours B and C, asking for A puts both on the edge; the next call gives whichever is nearer
// to the MinPoint and adds that one's neighbours. A piece offered but not yet taken can return to
// the edge through a neighbour.
IFragment* PlantFracturedEntityClone::GetFoodFragment(int type) {
    if (type != 0) return RayOrderChoice();
    if (m_AreadyDigNum >= int(m_AllBlockLst.size())) return nullptr;
    IFragment* choice = nullptr;
    if (m_WillDigBlockLst.empty()) {
        choice = m_FirstBlock.Get();
    } else {
        choice = Nearest(m_WillDigBlockLst, MinPointPosition(m_MinPointTr.Get()));
        if (choice) RemoveOne(m_WillDigBlockLst, choice);
        if (m_WillDigBlockLst.empty()) engine::Log::Debug(">>>>>>>>>>>>>");
    }
    if (choice) AddLinks(choice);
    return choice;
}

// Here the edge grows only through SetAreadyCollect and is served in the order of arrival. Until
// the first piece A is taken it is offered again; then its neighbours B and C follow in turn. Once
// the edge is empty, the oldest piece that was offered but not yet taken is offered again from
// m_TargetBlockLst.
IFragment* PlantFracturedEntityClone::RayOrderChoice() {
    if (m_AreadyDigNum >= int(m_AllBlockLst.size())) return nullptr;
    IFragment* choice = nullptr;
    auto target = [this](IFragment* fc) {
        if (fc && !HasFragment(m_TargetBlockLst, fc)) m_TargetBlockLst.emplace_back(fc);
    };
    if (m_WillDigBlockLst.empty() && m_AreadyDigBlockLst.empty()) {
        choice = m_FirstBlock.Get();
        RemoveOne(m_WillDigBlockLst, choice);
        target(choice);
    }
    if (!choice && !m_WillDigBlockLst.empty()) {
        choice = m_WillDigBlockLst.front().Get();
        m_WillDigBlockLst.erase(m_WillDigBlockLst.begin());
        target(choice);
    } else if (!m_TargetBlockLst.empty()) {
        choice = m_TargetBlockLst.front().Get();
    }
    if (choice) {
        engine::Transform* t = choice->GetTransform();
        engine::Transform* parent = t ? t->parent() : nullptr;
        if (parent && parent->gameObject()->name() == "PlantBlockCarryTargetPoint")
            engine::Log::Debug(">>>>>>>fb  name:" + t->gameObject()->name());
    }
    return choice;
}

void PlantFracturedEntityClone::AddLinks(IFragment* fc) {
    // Pieces that are waiting or taken are not added, which keeps the edge free of duplicates.
    // Pieces offered but not taken do pass this test.
    auto open = [this](IFragment* p) {
        return p && !HasFragment(m_WillDigBlockLst, p) && !HasFragment(m_AreadyDigBlockLst, p);
    };
    if (auto* chunk = dynamic_cast<platform::FracturedChunk*>(fc)) {
        for (platform::FracturedChunk* next : chunk->adjacent()) {
            auto* p = dynamic_cast<IFragment*>(next);
            if (open(p)) m_WillDigBlockLst.emplace_back(p);
        }
    }
    // All open neighbours join above, but at most one link is opened per call. A second link from
    // the same piece waits for the next call with that piece, such as the one from
    // SetAreadyCollect.
    for (size_t i = 0; i < connectionsStart.size(); ++i) {
        if (connectionsStart[i].Raw() != fc) continue;
        IFragment* end = connectionsEnd[i].Get();
        if (open(end)) {
            m_WillDigBlockLst.emplace_back(end);
            break;
        }
    }
}

bool PlantFracturedEntityClone::IsCollectFinish() {
    return m_AreadyDigNum >= int(m_AllBlockLst.size());
}

// A piece may be reported without having been offered last, so it is removed from both waiting
// lists. Its neighbours are opened here even if the offer already did so, because the ray order
// relies on this call.
void PlantFracturedEntityClone::SetAreadyCollect(IFragment* fc) {
    if (!fc) return;
    RemoveAll(m_WillDigBlockLst, fc);
    RemoveAll(m_TargetBlockLst, fc);
    AddLinks(fc);
    if (!HasFragment(m_AreadyDigBlockLst, fc)) {
        // The list and the counter grow together, and a second report changes neither.
        m_AreadyDigBlockLst.emplace_back(fc);
        ++m_AreadyDigNum;
    }
}

// ---- split ----

void PlantSplitEntity::PreparePieces() {
    // The MinPoint must be found before CollectPieces, because PlantSplitPluginEntity gathers
    // nothing without it.
    m_MinPoint = transform()->FindChild("MinPoint");
    CollectPieces();
    KeepPieces(m_AllBlockLst);
    m_AreadyBlockLst.reserve(m_AllBlockLst.size());
    m_TargetBlockLst.reserve(m_AllBlockLst.size());
    m_RandomBlockLst.reserve(m_AllBlockLst.size());
}

void PlantSplitEntity::OnInit(const framework::UserData& userData) {
    PlantModelEntity::OnInit(userData);
    if (!PiecesKept()) PreparePieces();
}

void PlantSplitEntity::ClearTaken() {
    m_AreadyBlockLst.clear();
    m_TargetBlockLst.clear();
    m_RandomBlockLst.clear();
    areadyNum = 0;
    remainNum = 0;
}

void PlantSplitEntity::CollectPieces() {
    for (FoodBlock* block : CommonUtility::GetAllChildren<FoodBlock>(transform()))
        m_AllBlockLst.emplace_back(block);
}

void PlantSplitPluginEntity::CollectPieces() {
    // With no MinPoint the piece list stays empty, and the model counts as finished at once.
    if (!m_MinPoint) return;
    for (CarryChunk* chunk : CommonUtility::GetAllChildren<CarryChunk>(transform()))
        m_AllBlockLst.emplace_back(chunk);
}

void PlantSplitEntity::OnShow(const framework::UserData& userData) {
    PlantModelEntity::OnShow(userData);
    GrowIn();
}

IFragment* PlantSplitEntity::GetFoodFragment(int type) {
    (void)type;
    const int total = int(m_AllBlockLst.size());
    if (areadyNum >= total) return nullptr;
    remainNum = total - int(m_AreadyBlockLst.size());
    // The batch is topped up by at most randomNum pieces per call, in list order, and never beyond
    // the number still untaken. With 20 pieces and randomNum at 5, the first call lists five and
    // hands out one; the second adds five to the four left, making nine to choose from.
    if (int(m_RandomBlockLst.size()) < remainNum) {
        int added = 0;
        for (const auto& r : m_AllBlockLst) {
            if (added >= randomNum || int(m_RandomBlockLst.size()) >= remainNum) break;
            IFragment* fc = r.Get();
            if (!fc || HasFragment(m_AreadyBlockLst, fc) || HasFragment(m_RandomBlockLst, fc)) continue;
            m_RandomBlockLst.emplace_back(fc);
            ++added;
        }
    }
    // The nearest is sought within the batch alone, so a nearer piece further down the list has to
    // wait until it joins.
    IFragment* choice = Nearest(m_RandomBlockLst, MinPointPosition(m_MinPoint.Get()));
    if (!choice) return nullptr;
    // A piece handed out again before it is taken is listed once, so the list holds only
    // untaken pieces and never outgrows the room kept for all of them.
    if (!HasFragment(m_TargetBlockLst, choice)) m_TargetBlockLst.emplace_back(choice);
    // Leaving the batch gives the next ask a different choice, but until it is taken the piece can
    // rejoin at a later top-up.
    RemoveOne(m_RandomBlockLst, choice);
    return choice;
}

bool PlantSplitEntity::IsCollectFinish() {
    return m_AreadyBlockLst.size() >= m_AllBlockLst.size();
}

void PlantSplitEntity::SetAreadyCollect(IFragment* fc) {
    if (!fc) return;
    RemoveOne(m_RandomBlockLst, fc);
    RemoveOne(m_TargetBlockLst, fc);
    if (!HasFragment(m_AreadyBlockLst, fc)) {
        // areadyNum and the list must grow together: GetFoodFragment stops by the counter, while
        // IsCollectFinish goes by the list.
        ++areadyNum;
        m_AreadyBlockLst.emplace_back(fc);
    }
}

void MineCrystalEntity::OnShow(const framework::UserData& userData) {
    PlantSplitEntity::OnShow(userData);
    // The root already starts at half size through GrowIn, so this child first appears at 0.5 *
    // 0.5, a quarter of its full size.
    PopChild("crystal_bing", 0.5f);
}

// This has to run before the first of these models is shown, as the strings are the keys under
// which the classes are found. Renaming a class must therefore leave its string as the data has
// it.
void RegisterPlantModelTypes() {
    EntityExtension::RegisterLogic<PlantFracturedEntity>("PlantFracturedEntity");
    EntityExtension::RegisterLogic<PlantFracturedEntityClone>("PlantFracturedEntityClone");
    EntityExtension::RegisterLogic<PlantSplitEntity>("PlantSplitEntity");
    EntityExtension::RegisterLogic<PlantSplitPluginEntity>("PlantSplitPluginEntity");
    EntityExtension::RegisterLogic<AppleBlockEntity>("AppleBlockEntity");
    EntityExtension::RegisterLogic<LeafBlockEntity>("LeafBlockEntity");
    EntityExtension::RegisterLogic<PunkinBlockEntity>("PunkinBlockEntity");
    EntityExtension::RegisterLogic<CornBlockEntity>("CornBlockEntity");
    EntityExtension::RegisterLogic<DrygrapesBlockEntity>("DrygrapesBlockEntity");
    EntityExtension::RegisterLogic<GrapesBlockEntity>("GrapesBlockEntity");
    EntityExtension::RegisterLogic<NutBlockEntity>("NutBlockEntity");
    EntityExtension::RegisterLogic<BananaEntity>("BananaEntity");
    EntityExtension::RegisterLogic<MelonEntity>("MelonEntity");
    EntityExtension::RegisterLogic<WatermelonEntity>("WatermelonEntity");
    EntityExtension::RegisterLogic<MineCrystalEntity>("MineCrystalEntity");
    EntityExtension::RegisterLogic<MineCrystalFracturedEntity>("MineCrystalFracturedEntity");
    engine::ComponentTypes::Register<PlantBlockLinks>("Moru.PlantBlockLinks");
    engine::ComponentTypes::Register<PeachEntity>("Moru.PeachEntity");
}

} // namespace Moru
