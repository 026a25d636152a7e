#pragma once
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/SceneDocument.h"

namespace framework {

// Caller data handed through an asynchronous request to its completion (the game
// compares it with itself or casts it to its own record type).
using UserData = std::any;

// What a loaded asset is. The file's extension picks the loader; JSON documents can be
// read as a raw document, an object template or a scene document.
enum class AssetType { Any, Text, Bytes, Json, Template, Scene, AudioClip, Font };
const char* AssetTypeName(AssetType type);

class Asset {
public:
    Asset(std::string name, AssetType type) : m_Name(std::move(name)), m_Type(type) {}
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    const std::string& Name() const { return m_Name; }
    AssetType Type() const { return m_Type; }

private:
    std::string m_Name;
    AssetType m_Type;
};

class TextAsset : public Asset {
public:
    TextAsset(std::string name, std::string text)
        : Asset(std::move(name), AssetType::Text), m_Text(std::move(text)) {}
    const std::string& Text() const { return m_Text; }

private:
    std::string m_Text;
};

class BytesAsset : public Asset {
public:
    BytesAsset(std::string name, std::vector<uint8_t> bytes)
        : Asset(std::move(name), AssetType::Bytes), m_Bytes(std::move(bytes)) {}
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

// A JSON document read as data (level data, sprite collections, behaviour trees) or as
// a scene document ({"name", "objects"}).
class JsonAsset : public Asset {
public:
    JsonAsset(std::string name, AssetType type, nlohmann::json doc)
        : Asset(std::move(name), type), m_Doc(std::move(doc)) {}
    const nlohmann::json& Doc() const { return m_Doc; }

private:
    nlohmann::json m_Doc;
};

// A scene document ({"name", "objects"}), kept as its parsed text: the scene's objects
// are built from it without a document tree.
class SceneDocumentAsset : public Asset {
public:
    SceneDocumentAsset(std::string name, std::shared_ptr<const engine::ParsedDocument> doc)
        : Asset(std::move(name), AssetType::Scene), m_Doc(std::move(doc)) {}
    const engine::ParsedDocument& Doc() const { return *m_Doc; }

private:
    std::shared_ptr<const engine::ParsedDocument> m_Doc;
};

// An object template: a detached tree that is never in a scene and runs no callbacks;
// instances are clones of it.
class TemplateAsset : public Asset {
public:
    TemplateAsset(std::string name, std::unique_ptr<engine::GameObject> root)
        : Asset(std::move(name), AssetType::Template), m_Root(std::move(root)) {}
    const engine::GameObject& Root() const { return *m_Root; }

private:
    std::unique_ptr<engine::GameObject> m_Root;
};

// An audio clip of the engine. A missing or unreadable file gives a silent clip of a
// nominal length, so headless runs and incomplete content keep playing.
class AudioClipAsset : public Asset {
public:
    AudioClipAsset(std::string name, std::shared_ptr<engine::AudioClip> clip)
        : Asset(std::move(name), AssetType::AudioClip), m_Clip(std::move(clip)) {}
    const std::shared_ptr<engine::AudioClip>& Clip() const { return m_Clip; }
    float Length() const { return m_Clip->length; }
    bool IsSilent() const { return m_Clip->silent; }

private:
    std::shared_ptr<engine::AudioClip> m_Clip;
};

// A font file: only its bytes are kept (no step of the game draws text from it).
class FontAsset : public Asset {
public:
    FontAsset(std::string name, std::vector<uint8_t> bytes)
        : Asset(std::move(name), AssetType::Font), m_Bytes(std::move(bytes)) {}
    const std::vector<uint8_t>& Bytes() const { return m_Bytes; }

private:
    std::vector<uint8_t> m_Bytes;
};

} // namespace framework
