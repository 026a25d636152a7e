#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "framework/Entity.h"
#include "framework/ResourceService.h"

namespace framework {
class Base;
class Config;
class DataNode;
class DataTableService;
class Debugger;
class DownloadManager;
class EntityService;
class EventPool;
class FileSystem;
class Fsm;
class Localization;
class Network;
class ObjectPool;
class ProcedureManager;
class ResourceService;
class SceneService;
class Setting;
class SoundService;
class UIService;
class WebRequest;
} // namespace framework

namespace Moru {

class BuiltinDataComponent;
class HPBarComponent;
class SpriteCollectionComponent;
class IconFlyCompoment;
class InputComponent;
class LoadUICompoment;

// The game's entry component on the launcher's root object. When it is created it sets
// up the framework's services from its fields (they stand beside it for the whole run);
// on its first frame it stores the twenty framework services and the seven own services
// in the static accessors below and then starts the procedure chain, so every procedure
// finds them filled. The game reaches the framework's services one way, through
// framework::Svc<T>() (every layer can, the entry only from the shell up); the own
// services and the guide state through the accessors here.
class GameEntry : public engine::ComponentT<GameEntry> {
public:
// A framework service reads as null once the framework it came from is gone.
#define MORU_GAME_ENTRY_ACCESSOR_(Type, Name)                                                                \
    static Type* Name() {                                                                                    \
        return Live() ? s_##Name : nullptr;                                                                  \
    }                                                                                                        \
    static void Set##Name(Type* value) {                                                                     \
        s_##Name = value;                                                                                    \
        Adopt();                                                                                             \
    }
    MORU_GAME_ENTRY_ACCESSOR_(framework::Base, Base)
    MORU_GAME_ENTRY_ACCESSOR_(framework::Config, Config)
    MORU_GAME_ENTRY_ACCESSOR_(framework::DataNode, DataNode)
    MORU_GAME_ENTRY_ACCESSOR_(framework::DataTableService, DataTable)
    MORU_GAME_ENTRY_ACCESSOR_(framework::Debugger, Debugger)
    MORU_GAME_ENTRY_ACCESSOR_(framework::DownloadManager, Download)
    MORU_GAME_ENTRY_ACCESSOR_(framework::EntityService, Entity)
    MORU_GAME_ENTRY_ACCESSOR_(framework::EventPool, Event)
    MORU_GAME_ENTRY_ACCESSOR_(framework::FileSystem, FileSystem)
    MORU_GAME_ENTRY_ACCESSOR_(framework::Fsm, Fsm)
    MORU_GAME_ENTRY_ACCESSOR_(framework::Localization, Localization)
    MORU_GAME_ENTRY_ACCESSOR_(framework::Network, Network)
    MORU_GAME_ENTRY_ACCESSOR_(framework::ObjectPool, ObjectPool)
    MORU_GAME_ENTRY_ACCESSOR_(framework::ProcedureManager, Procedure)
    MORU_GAME_ENTRY_ACCESSOR_(framework::ResourceService, Resource)
    MORU_GAME_ENTRY_ACCESSOR_(framework::SceneService, Scene)
    MORU_GAME_ENTRY_ACCESSOR_(framework::Setting, Setting)
    MORU_GAME_ENTRY_ACCESSOR_(framework::SoundService, Sound)
    MORU_GAME_ENTRY_ACCESSOR_(framework::UIService, UI)
    MORU_GAME_ENTRY_ACCESSOR_(framework::WebRequest, WebRequest)
#undef MORU_GAME_ENTRY_ACCESSOR_

// An own service reads as null once its component is destroyed.
#define MORU_GAME_ENTRY_OWN_ACCESSOR_(Type, Name)                                                            \
    static Type* Name() {                                                                                    \
        return s_##Name.Get();                                                                               \
    }                                                                                                        \
    static void Set##Name(Type* value);
    MORU_GAME_ENTRY_OWN_ACCESSOR_(BuiltinDataComponent, BuiltinData)
    MORU_GAME_ENTRY_OWN_ACCESSOR_(HPBarComponent, HPBar)
    MORU_GAME_ENTRY_OWN_ACCESSOR_(SpriteCollectionComponent, SpriteCollection)
    MORU_GAME_ENTRY_OWN_ACCESSOR_(IconFlyCompoment, IconFly)
    MORU_GAME_ENTRY_OWN_ACCESSOR_(InputComponent, Input)
    MORU_GAME_ENTRY_OWN_ACCESSOR_(LoadUICompoment, LoadUI)
#undef MORU_GAME_ENTRY_OWN_ACCESSOR_

    // Whether the guide engine runs a guide now (its flag port); false without it.
    static bool IsGuide();

    // The framework services, from the framework's registry in the order of the table.
    static void InitBuiltinComponents();
    // The own services, components on the entry's object that the registry holds too.
    void InitCustomComponents();
    // How many of the 26 accessors hold a service.
    static int FilledCount();
    // Empties every accessor (the framework was torn down).
    static void ClearAll();

    // Launcher settings, read from the scene document.
    struct UIGroupSetting {
        std::string name;
        int depth = 0;
    };
    struct SoundGroupSetting {
        std::string name;
        bool avoidBeingReplacedBySamePriority = false;
        bool mute = false;
        float volume = 1.f;
        int agentCount = 1;
    };
    struct EntityGroupSetting {
        std::string name;
        framework::EntityGroupOptions options;
    };
    std::string m_EntranceProcedure = "ProcedureLaunch";
    std::vector<std::string> m_Procedures; // empty: every procedure of the game
    framework::ResourceMode m_ResourceMode = framework::ResourceMode::Package;
    bool m_EditorResourceMode = false;
    std::string m_EditorLanguage;
    std::vector<UIGroupSetting> m_UIGroups;
    std::string m_UIGroupHelperType;
    std::vector<SoundGroupSetting> m_SoundGroups;
    std::vector<EntityGroupSetting> m_EntityGroups;
    // Groups whose hidden entities are never shown again (models that keep what was taken
    // from them).
    std::vector<std::string> m_FreshEntityGroups;
    int m_FrameRate = 60;

    void ReadFields(const engine::FieldReader& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnDestroyed() override;

private:
    void ReadLauncherLayout();
    void SetUpFramework();
    engine::Ref<engine::GameObject> m_UIInstanceRoot;
    void StartProcedures();

    // Whether the framework the services were taken from is still the running one.
    static bool Live();
    static void Adopt();

#define MORU_GAME_ENTRY_SLOT_(Type, Name) static inline Type* s_##Name = nullptr;
    MORU_GAME_ENTRY_SLOT_(framework::Base, Base)
    MORU_GAME_ENTRY_SLOT_(framework::Config, Config)
    MORU_GAME_ENTRY_SLOT_(framework::DataNode, DataNode)
    MORU_GAME_ENTRY_SLOT_(framework::DataTableService, DataTable)
    MORU_GAME_ENTRY_SLOT_(framework::Debugger, Debugger)
    MORU_GAME_ENTRY_SLOT_(framework::DownloadManager, Download)
    MORU_GAME_ENTRY_SLOT_(framework::EntityService, Entity)
    MORU_GAME_ENTRY_SLOT_(framework::EventPool, Event)
    MORU_GAME_ENTRY_SLOT_(framework::FileSystem, FileSystem)
    MORU_GAME_ENTRY_SLOT_(framework::Fsm, Fsm)
    MORU_GAME_ENTRY_SLOT_(framework::Localization, Localization)
    MORU_GAME_ENTRY_SLOT_(framework::Network, Network)
    MORU_GAME_ENTRY_SLOT_(framework::ObjectPool, ObjectPool)
    MORU_GAME_ENTRY_SLOT_(framework::ProcedureManager, Procedure)
    MORU_GAME_ENTRY_SLOT_(framework::ResourceService, Resource)
    MORU_GAME_ENTRY_SLOT_(framework::SceneService, Scene)
    MORU_GAME_ENTRY_SLOT_(framework::Setting, Setting)
    MORU_GAME_ENTRY_SLOT_(framework::SoundService, Sound)
    MORU_GAME_ENTRY_SLOT_(framework::UIService, UI)
    MORU_GAME_ENTRY_SLOT_(framework::WebRequest, WebRequest)
#undef MORU_GAME_ENTRY_SLOT_
#define MORU_GAME_ENTRY_OWN_SLOT_(Type, Name) static inline engine::Ref<Type> s_##Name;
    MORU_GAME_ENTRY_OWN_SLOT_(BuiltinDataComponent, BuiltinData)
    MORU_GAME_ENTRY_OWN_SLOT_(HPBarComponent, HPBar)
    MORU_GAME_ENTRY_OWN_SLOT_(SpriteCollectionComponent, SpriteCollection)
    MORU_GAME_ENTRY_OWN_SLOT_(IconFlyCompoment, IconFly)
    MORU_GAME_ENTRY_OWN_SLOT_(InputComponent, Input)
    MORU_GAME_ENTRY_OWN_SLOT_(LoadUICompoment, LoadUI)
#undef MORU_GAME_ENTRY_OWN_SLOT_
    static inline uint64_t s_Framework = 0; // install id of the framework the slots came from
};

} // namespace Moru
