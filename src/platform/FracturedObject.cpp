/*
 * Finds the chunks among a model's children, checks them and links each to the neighbours it
 * names. ReadFields stores only names; CollectChunks turns them into references once the children
 * exist, and RemapReferences passes those through the clone map. The list getters skip references
 * that no longer lead to a chunk, so their results can shrink over time.
 */
#include "platform/FracturedObject.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/RefRemap.h"
#include "engine/SceneDocument.h"

namespace platform {

engine::Renderer* FracturedChunk::renderer() const {
    return gameObject() ? gameObject()->Get<engine::Renderer>() : nullptr;
}

engine::Collider* FracturedChunk::collider() const {
    return gameObject() ? gameObject()->Get<engine::Collider>() : nullptr;
}

std::vector<FracturedChunk*> FracturedChunk::adjacent() const {
    std::vector<FracturedChunk*> out;
    for (auto& a : m_Adjacent)
        if (FracturedChunk* c = a.Get()) out.push_back(c);
    return out;
}

void FracturedChunk::ShowSecondMaterial() {
    engine::Renderer* r = renderer();
    // With fewer than two materials there is nothing to show, and the chunk keeps its look.
    if (!r || r->SharedMaterials().size() < 2) return;
    r->SetMaterialAt(0, r->SharedMaterials()[1]);
}

void FracturedChunk::ReadFields(const engine::FieldReader& f) {
    if (f.Has("adjacent")) m_AdjacentNames = f.Strings("adjacent");
}

void FracturedChunk::RemapReferences(const engine::CloneMap& map) {
    for (auto& a : m_Adjacent)
        engine::RemapRef(a, map);
}

std::vector<FracturedChunk*> FracturedObject::chunks() const {
    std::vector<FracturedChunk*> out;
    out.reserve(m_Chunks.size());
    for (auto& c : m_Chunks)
        if (FracturedChunk* chunk = c.Get()) out.push_back(chunk);
    return out;
}

// Works in two passes, because a chunk may name a sibling that comes later in child order.
// m_Chunks is replaced only at the end, so a throw leaves the previous list in place.
void FracturedObject::CollectChunks() {
    engine::GameObject* model = gameObject();
    if (!model) return;
    const std::string where = "Fractured model \"" + model->name() + "\": chunk \"";
    std::vector<engine::Ref<FracturedChunk>> found;
    for (size_t i = 0; i < model->ChildCount(); ++i) {
        engine::GameObject* child = model->Child(i);
        FracturedChunk* chunk = child->Get<FracturedChunk>();
        // Only direct children are looked at, and one without a chunk is passed over unchecked.
        if (!chunk) continue;
        const engine::Renderer* r = chunk->renderer();
        if (!r || r->SharedMaterials().size() < 2)
            throw std::runtime_error(where + child->name() + "\" needs a renderer with two materials");
        if (!chunk->collider()) throw std::runtime_error(where + child->name() + "\" has no collider");
        if (child->layer() != model->layer())
            throw std::runtime_error(where + child->name() + "\" is on layer \"" +
                                     engine::Layers::Name(child->layer()) + "\", not on the model's \"" +
                                     engine::Layers::Name(model->layer()) + "\"");
        found.emplace_back(chunk);
    }
    for (auto& ref : found) {
        FracturedChunk* chunk = ref.Get();
        chunk->m_Adjacent.clear();
        for (const std::string& name : chunk->m_AdjacentNames) {
            FracturedChunk* neighbour = nullptr;
            // The search runs to the end, so of several chunks with the same name the last one
            // wins. A chunk that names itself finds no match and is reported as missing. Links go
            // one way: naming a neighbour does not add this chunk to the neighbour's list.
            for (auto& other : found)
                if (other.Get() != chunk && other->gameObject()->name() == name) neighbour = other.Get();
            if (!neighbour)
                throw std::runtime_error(where + chunk->gameObject()->name() +
                                         "\" names the adjacent chunk \"" + name +
                                         "\", which the model does not have");
            chunk->m_Adjacent.emplace_back(neighbour);
        }
    }
    m_Chunks = std::move(found);
}

void FracturedObject::RemapReferences(const engine::CloneMap& map) {
    for (auto& c : m_Chunks)
        engine::RemapRef(c, map);
}

} // namespace platform
