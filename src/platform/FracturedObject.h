#pragma once
#include <string>
#include <vector>

#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"

namespace platform {

class FracturedObject;

// One piece of a fractured model: a child object of the model with a renderer of at
// least two materials and a collider on the model's layer. Its neighbours are named in
// the template ("adjacent": ["Chunk_2", ...]). The game registers its own chunk class
// (carry state and the rest) under this type name, so templates make the game's class.
class FracturedChunk : public engine::ComponentT<FracturedChunk> {
public:
    engine::Renderer* renderer() const;
    engine::Collider* collider() const;
    // The neighbouring chunks that still exist.
    std::vector<FracturedChunk*> adjacent() const;
    const std::vector<std::string>& AdjacentNames() const { return m_AdjacentNames; }
    // The second material in place of the first: the look of a chunk that was carried.
    void ShowSecondMaterial();

    void ReadFields(const engine::FieldReader& f) override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    friend class FracturedObject;
    std::vector<std::string> m_AdjacentNames;
    std::vector<engine::Ref<FracturedChunk>> m_Adjacent;
};

// A model broken into chunks: its child objects that carry a chunk, in child order. The
// chunks are found when the template is built (and so stay the model's when carried
// elsewhere); a template with a chunk that lacks its materials or collider, or names a
// neighbour the model does not have, fails to build.
class FracturedObject : public engine::ComponentT<FracturedObject> {
public:
    std::vector<FracturedChunk*> chunks() const;
    // Finds the chunks among the children and links their neighbours; throws a
    // std::runtime_error naming the model and the chunk. Documents call it once built.
    void CollectChunks();

    void OnDocumentBuilt() override { CollectChunks(); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    std::vector<engine::Ref<FracturedChunk>> m_Chunks;
};

} // namespace platform
