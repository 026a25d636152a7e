#include "shell/forms/SpriteCollectionComponent.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/SceneDocument.h"
#include "framework/ContentText.h"

namespace Moru {

namespace {
bool ReadRect(const nlohmann::json& j, glm::vec4& out) {
    if (!j.is_array() || j.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i)
        if (!j[i].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    return out.z > 0.f && out.w > 0.f;
}
} // namespace

void SpriteCollectionComponent::Load() {
    m_Loaded = true;
    std::string text, error;
    if (!framework::ReadContentText(collectionPath, text, error)) {
        engine::Log::Error("sprite collection: " + error);
        return;
    }
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    const nlohmann::json* size = doc.is_object() && doc.contains("size") ? &doc["size"] : nullptr;
    if (!doc.is_object() || !doc.contains("texture") || !doc["texture"].is_string() || !size ||
        !size->is_array() || size->size() != 2 || !(*size)[0].is_number_integer() ||
        !(*size)[1].is_number_integer()) {
        engine::Log::Error("sprite collection '" + collectionPath + "': not an atlas (texture and size)");
        return;
    }
    m_Texture = std::make_unique<engine::Texture>(doc["texture"].get<std::string>(), (*size)[0].get<int>(),
                                                  (*size)[1].get<int>());
    if (doc.contains("placeholder") && !ReadRect(doc["placeholder"], m_Placeholder))
        engine::Log::Error("sprite collection '" + collectionPath + "': bad placeholder rectangle");
    if (doc.contains("sprites") && doc["sprites"].is_object())
        for (auto& [name, rect] : doc["sprites"].items()) {
            glm::vec4 r;
            if (ReadRect(rect, r))
                m_Rects[name] = r;
            else
                engine::Log::Error("sprite collection '" + collectionPath + "': bad rectangle of \"" + name +
                                   "\"");
        }
}

engine::Sprite SpriteCollectionComponent::Find(const std::string& name) {
    if (!m_Loaded) Load();
    engine::Sprite s{name, {}, {}};
    if (!m_Texture) return s;
    s.texture = m_Texture.get();
    if (auto it = m_Rects.find(name); it != m_Rects.end()) {
        s.rect = it->second;
    } else if (m_Placeholder.z > 0.f) {
        s.rect = m_Placeholder;
        s.placeholder = true;
    } else {
        s.texture = {};
    }
    return s;
}

void SpriteCollectionComponent::ReadFields(const engine::FieldReader& f) {
    collectionPath = f.String("collectionPath", collectionPath);
}

void SpriteCollectionComponent::SetSprite(engine::Image* image, const std::string& spriteName) {
    if (!image) return;
    engine::Sprite s = Find(spriteName);
    if (s.texture)
        image->SetSprite(s);
    else
        image->SetSpriteName(spriteName);
}

} // namespace Moru
