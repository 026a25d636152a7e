/*
 * Brings the game up from the launcher's object and fills the accessors through which services are
 * reached. ReadFields stores the document's settings. OnCreate completes them from the scene
 * layout, adds the framework's services and makes the entry's own components; OnStart then
 * publishes both kinds through the setters and starts the entrance procedure. Group lists fall
 * back in steps: the document, then the layout, then the defaults here. The accessor slots are
 * shared state, cleared before set-up and again in OnDestroyed, and Live ties them to one
 * framework by its install id.
 */
#include "shell/GameEntry.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "framework/Base.h"
#include "framework/Config.h"
#include "framework/DataNode.h"
#include "framework/DataTable.h"
#include "framework/EntityService.h"
#include "framework/EventPool.h"
#include "framework/Fsm.h"
#include "framework/Holders.h"
#include "framework/Localization.h"
#include "framework/ObjectPool.h"
#include "framework/Procedure.h"
#include "framework/ResourceService.h"
#include "framework/SceneService.h"
#include "framework/Setting.h"
#include "framework/SoundService.h"
#include "framework/UIService.h"
#include "framework/WebRequest.h"
#include "shell/forms/IconFlyCompoment.h"
#include "save/archive/SerializerSettingHelper.h"
#include "save/records/SaveGameStateView.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/ShellPorts.h"
#include "shell/entities/HPBarComponent.h"
#include "shell/forms/LoadUICompoment.h"
#include "shell/forms/SpriteCollectionComponent.h"
#include "shell/input/InputComponent.h"
#include "shell/procedures/GameDataHelpers.h"
#include "shell/procedures/ProcedureBase.h"
#include "tables/managers/TableLocalizationHelper.h"

namespace Moru {

namespace {
// An empty name and "Package" both give Package silently. Any other unknown name is logged and
// gives Package too, so a misspelt mode does not stop the start.
framework::ResourceMode ModeOf(const std::string& name) {
    if (name == "Editor") return framework::ResourceMode::Editor;
    if (name == "Updatable") return framework::ResourceMode::Updatable;
    if (!name.empty() && name != "Package")
        engine::Log::Error("GameEntry: unknown resource mode '" + name + "'");
    return framework::ResourceMode::Package;
}

// The groups a launcher gets when its document names none.
const std::vector<GameEntry::UIGroupSetting> kDefaultUIGroups = {
    {"Default", 0}, {"Middle", 1}, {"Popup", 2}, {"PopupHigh", 3}, {"Battle", 4}, {"Guide", 5}, {"Tips", 6}};
// The values after the name are: avoid replacement by the same priority, mute, volume, agent
// count. "Music" thus has two agents at full volume, and "Sound" has eight.
const std::vector<GameEntry::SoundGroupSetting> kDefaultSoundGroups = {
    // A new music takes the place of one fading out.
    {"Music", false, false, 1.f, 2},
    {"Sound", false, false, 1.f, 8},
    {"UISound", false, false, 1.f, 4}};
const std::vector<std::string> kDefaultEntityGroups = {"Ant",    "Soldier", "SpecialAnt", "Monster", "Boss",
                                                       "Effect", "Room",    "Prop",       "UIModel"};
// Free instances a group keeps unless its document says otherwise. Effects come and go by
// the thousand (a volley's projectiles, the floating numbers of a battle, the texts of a
// busy colony): a smaller pool would copy them from their templates again after every
// burst. What is kept is never more than a burst had out at once, and goes once unused
// for the group's expire time.
constexpr int kEffectInstanceCapacity = 4096;
framework::EntityGroupOptions DefaultEntityGroupOptions(const std::string& name) {
    framework::EntityGroupOptions options;
    if (name == "Effect") options.instanceCapacity = kEffectInstanceCapacity;
    return options;
}
} // namespace

// Only records settings, since no service need exist yet. A group list that is missing or is not
// an array stays empty, which is the sign for the later fallbacks to fill it.
void GameEntry::ReadFields(const engine::FieldReader& f) {
    m_EntranceProcedure = f.String("entranceProcedure", m_EntranceProcedure);
    m_Procedures = f.Strings("procedures");
    m_ResourceMode = ModeOf(f.String("resourceMode"));
    m_EditorResourceMode = f.Bool("editorResourceMode", false);
    m_EditorLanguage = f.String("editorLanguage");
    m_UIGroupHelperType = f.String("uiGroupHelper");
    m_FrameRate = f.Int("frameRate", m_FrameRate);
    m_FreshEntityGroups = f.Strings("freshEntityGroups");
    if (const auto* groups = f.Find("uiGroups"); groups && groups->is_array())
        for (const auto& g : *groups) {
            engine::FieldReader r(g);
            // The default depth is the number of groups read so far: a third entry without a depth
            // gets 2. An explicit depth does not shift the defaults of the entries after it, which
            // still count positions.
            m_UIGroups.push_back({r.String("name"), r.Int("depth", int(m_UIGroups.size()))});
        }
    if (const auto* groups = f.Find("soundGroups"); groups && groups->is_array())
        for (const auto& g : *groups) {
            engine::FieldReader r(g);
            m_SoundGroups.push_back({r.String("name"), r.Bool("avoidBeingReplacedBySamePriority"),
                                     r.Bool("mute"), r.Float("volume", 1.f), r.Int("agentCount", 1)});
        }
    if (const auto* groups = f.Find("entityGroups"); groups && groups->is_array())
        for (const auto& g : *groups) {
            engine::FieldReader r(g);
            EntityGroupSetting s;
            s.name = r.String("name");
            // Each default is read from the freshly made options, so a key the document leaves out
            // keeps the value EntityGroupOptions starts with.
            s.options.instanceAutoReleaseInterval =
                r.Float("instanceAutoReleaseInterval", s.options.instanceAutoReleaseInterval);
            s.options.instanceCapacity = r.Int("instanceCapacity", s.options.instanceCapacity);
            s.options.instanceExpireTime = r.Float("instanceExpireTime", s.options.instanceExpireTime);
            s.options.instancePriority = r.Int("instancePriority", s.options.instancePriority);
            s.options.freshObjects = r.Bool("freshObjects", false);
            m_EntityGroups.push_back(std::move(s));
        }
}

namespace {
// An own service: on the entry's object or on its child named after the accessor (the
// launcher document lays them out so); one the document leaves out is made there.
template <class T> T* OwnService(engine::GameObject* entry, const char* childName) {
    // A component on the entry itself wins over one on the child. When neither has it, the new one
    // goes on the child if that exists, otherwise on the entry, so the result does not depend on a
    // complete layout.
    engine::GameObject* child = entry->FindChild(childName);
    if (T* t = entry->Get<T>()) return t;
    if (child)
        if (T* t = child->Get<T>()) return t;
    return (child ? child : entry)->AddComponent<T>();
}

// Gives null when nothing matches. The loop over the roots does not stop at a match, so if several
// roots contain one, the last of those roots supplies the result.
engine::GameObject* LauncherObject(const std::function<bool(const engine::GameObject&)>& match) {
    engine::GameObject* found = nullptr;
    for (engine::GameObject* root : engine::Scenes::Launcher()->Roots())
        root->Walk(true, [&](const engine::GameObject& o) {
            if (!match(o)) return true;
            // The walk hands out const objects, but callers rename and destroy children of what is
            // found, hence the cast.
            found = const_cast<engine::GameObject*>(&o);
            return false;
        });
    return found;
}

#if ANT_DEVELOPER_TOOLS
// The developer build's own templates (a folder of the content's layout below the content
// folder) and the type of its overlay menu.
constexpr const char* DeveloperFolder = "Developer";
constexpr const char* DeveloperMenuType = "Moru.DeveloperMenu";
#endif

// Returns the part of each name after the prefix, in child order: with "UI Group - ", the child
// "UI Group - Popup" gives "Popup". A child named exactly like the prefix is left out, as its
// group name would be empty. A null parent gives an empty list.
std::vector<std::string> ChildNames(const engine::GameObject* parent, const std::string& prefix = {}) {
    std::vector<std::string> out;
    for (size_t i = 0; parent && i < parent->ChildCount(); ++i) {
        const std::string& name = parent->Child(i)->name();
        if (name.rfind(prefix, 0) == 0 && name.size() > prefix.size())
            out.push_back(name.substr(prefix.size()));
    }
    return out;
}
} // namespace

void GameEntry::OnCreate() {
    // The layout must be read first, because SetUpFramework creates the groups from the lists it
    // completes. The components follow once the framework stands; their accessors stay unset until
    // OnStart.
    ReadLauncherLayout();
    SetUpFramework();
    auto* go = gameObject();
    OwnService<BuiltinDataComponent>(go, "BuiltinData");
    OwnService<HPBarComponent>(go, "HPBar");
    OwnService<SpriteCollectionComponent>(go, "SpriteCollection");
    OwnService<IconFlyCompoment>(go, "IconFly");
    OwnService<InputComponent>(go, "Input");
    OwnService<LoadUICompoment>(go, "LoadUI");
#if ANT_DEVELOPER_TOOLS
    // The developer build reads its own templates beside the content and draws its menu;
    // a plain build has neither.
    if (auto* resources = framework::Svc<framework::ResourceService>())
        resources->AddExtraFolder(engine::App::ContentDir() + "/" + DeveloperFolder);
    // This is a reference to the live component list. The search for an existing menu finishes
    // before AddComponent below can change that list.
    const auto& own = go->Components();
    const bool hasMenu = std::any_of(own.begin(), own.end(), [](const auto& c) {
        return engine::ComponentTypes::NameOf(*c) == DeveloperMenuType;
    });
    // The menu is added only if its type is registered, and only if the entry's object does not
    // carry one already, so a document that lists the menu does not end up with two.
    if (engine::ComponentTypes::Get().Has(DeveloperMenuType) && !hasMenu) go->AddComponent(DeveloperMenuType);
#endif
}

// Groups the fields leave out come from the launcher's layout: the form groups are the
// children "UI Group - {name}" of the instance root tagged "RootUI" (bottom first), the
// sound groups the children of the root "Sound", the entity groups the children of the
// object tagged "RootEntity".
void GameEntry::ReadLauncherLayout() {
    if (auto* root = LauncherObject([](const engine::GameObject& o) { return o.CompareTag("RootUI"); })) {
        // The root is kept even when the document names its own form groups, because
        // SetUpFramework hands it to the form service in both cases.
        m_UIInstanceRoot = root;
        if (m_UIGroups.empty()) {
            for (const auto& name : ChildNames(root, "UI Group - "))
                m_UIGroups.push_back({name, int(m_UIGroups.size())});
            // The form service makes the group objects itself; the layout's only mark the places.
            for (size_t i = root->ChildCount(); i-- > 0;) {
                // Walking from the last child down keeps the remaining indexes valid if a child
                // leaves the list. The test comes before the decrement, so the unsigned index
                // never wraps inside the loop: three children are visited as 2, 1, 0.
                engine::GameObject* place = root->Child(i);
                // Only childless placeholders go; one with objects below it stays, along with its
                // contents.
                if (place->name().rfind("UI Group - ", 0) != 0 || place->ChildCount() != 0) continue;
                // With the new name the object no longer starts with "UI Group - ", so a search by
                // that prefix passes over it for as long as it still exists.
                place->SetName("(place) " + place->name());
                engine::Destroy(place);
            }
        }
    }
    if (m_SoundGroups.empty())
        if (auto* sound = LauncherObject(
                [](const engine::GameObject& o) { return !o.parent() && o.name() == "Sound"; }))
            for (const auto& name : ChildNames(sound)) {
                // A layout group whose name matches a default takes all of that default's values,
                // so "Music" gets its two agents. Any other name keeps the setting's initial
                // values.
                SoundGroupSetting g{name};
                for (const auto& d : kDefaultSoundGroups)
                    if (d.name == name) g = d;
                m_SoundGroups.push_back(g);
            }
    if (m_EntityGroups.empty())
        if (auto* entities =
                LauncherObject([](const engine::GameObject& o) { return o.CompareTag("RootEntity"); }))
            for (const auto& name : ChildNames(entities))
                m_EntityGroups.push_back({name, DefaultEntityGroupOptions(name)});
    // Runs after the layout has been read so that it reaches groups from the document and from the
    // layout alike. It only turns the flag on: a group whose own entry asked for fresh objects
    // keeps it without being listed here.
    for (auto& g : m_EntityGroups)
        for (const auto& fresh : m_FreshEntityGroups)
            if (g.name == fresh) g.options.freshObjects = true;
}

// The framework's services stand beside the entry: made here, in the order the
// accessors list them, and configured from the launcher's fields.
void GameEntry::SetUpFramework() {
    // Values left from an earlier start are dropped before new services are made. The stored
    // install id becomes 0 as well, so Live is false from this point until a framework is adopted.
    ClearAll();
    auto* fw = framework::Framework::Instance();
    // A framework that is already installed is reused. Otherwise one is installed in the current
    // runtime, and having no runtime either is an exception rather than a logged error, since
    // nothing after this could work.
    if (!fw) {
        auto* runtime = engine::Runtime::Current();
        if (!runtime) throw std::logic_error("GameEntry: no runtime to run the framework in");
        fw = &framework::Framework::Install(*runtime);
    }
    // The event service first: every other service fires through it.
    fw->Add<framework::EventPool>();

    auto& base = fw->Add<framework::Base>();
    base.SetEditorResourceMode(m_EditorResourceMode);
    // An empty name leaves the base's editor language alone. An unknown one does the same after
    // logging, so a wrong setting does not end the start.
    if (!m_EditorLanguage.empty()) {
        if (auto language = framework::ParseLanguage(m_EditorLanguage))
            base.SetEditorLanguage(*language);
        else
            engine::Log::Error("GameEntry: unknown editor language '" + m_EditorLanguage + "'");
    }
    base.SetFrameRate(m_FrameRate);

    fw->Add<framework::Config>().SetHelper(std::make_unique<GameConfigHelper>());
    fw->Add<framework::DataNode>();
    fw->Add<framework::DataTableService>();
    fw->Add<framework::Debugger>();
    fw->Add<framework::DownloadManager>();
    auto& entity = fw->Add<framework::EntityService>();
    for (const auto& g : m_EntityGroups)
        entity.AddGroup(g.name, g.options);
    // Reached with an empty list only when neither the document nor the layout named a group. Each
    // default then takes its options by name, which gives "Effect" its large capacity.
    if (m_EntityGroups.empty())
        for (const auto& name : kDefaultEntityGroups)
            entity.AddGroup(name, DefaultEntityGroupOptions(name));
    fw->Add<framework::FileSystem>();
    fw->Add<framework::Fsm>();
    fw->Add<framework::Localization>().SetHelper(std::make_unique<TableLocalizationHelper>());
    fw->Add<framework::Network>();
    fw->Add<framework::ObjectPool>();
    fw->Add<framework::ProcedureManager>();
    fw->Add<framework::ResourceService>().SetMode(m_ResourceMode);
    fw->Add<framework::SceneService>();
    auto& setting = fw->Add<framework::Setting>();
    fw->Add<framework::SoundService>();
    auto& sound = *fw->Get<framework::SoundService>();
    for (const auto& g : m_SoundGroups.empty() ? kDefaultSoundGroups : m_SoundGroups)
        sound.AddGroup(g.name, g.avoidBeingReplacedBySamePriority, g.mute, g.volume, g.agentCount);
    auto& ui = fw->Add<framework::UIService>();
    // The root and the helper type are set before the first AddGroup, so both are in place when
    // the groups are made.
    if (auto* root = m_UIInstanceRoot.Get()) ui.SetInstanceRoot(root);
    if (!m_UIGroupHelperType.empty()) ui.SetGroupHelperType(m_UIGroupHelperType);
    for (const auto& g : m_UIGroups.empty() ? kDefaultUIGroups : m_UIGroups)
        ui.AddGroup(g.name, g.depth);
    fw->Add<framework::WebRequest>();

    // The settings file loads before any procedure runs; the save archive reads its
    // entry from it as part of the load.
    setting.SetHelper(std::make_unique<SerializerSettingHelper>());
    // A failed load is logged and set-up carries on, so the game still starts and the save view
    // below is installed in either case.
    if (!setting.Load()) engine::Log::Error("GameEntry: the settings file could not be read whole");
    // From here the formulas read the loaded save rather than a new colony's state.
    GameStateView::Install(&SaveGameStateView::Live());
}

// The order matters: StartProcedures takes the procedure service from the accessor that the first
// step fills, and the entrance procedure can only find the entry's own components through the
// accessors once the second step has run.
void GameEntry::OnStart() {
    InitBuiltinComponents();
    InitCustomComponents();
    StartProcedures();
}

void GameEntry::OnDestroyed() {
    // A view a test put in place meanwhile stays.
    if (&GameStateView::Current() == &SaveGameStateView::Live()) GameStateView::Install(nullptr);
    // Only the accessors are emptied; the framework and its services are not taken down here.
    ClearAll();
}

void GameEntry::InitBuiltinComponents() {
    auto* fw = framework::Framework::Instance();
    if (!fw) {
        engine::Log::Error("GameEntry: no framework is running");
        return;
    }
    // Each setter pairs with a service added in SetUpFramework. A new service needs a line in both
    // places, and also in ClearAll and FilledCount.
    SetBase(fw->Get<framework::Base>());
    SetConfig(fw->Get<framework::Config>());
    SetDataNode(fw->Get<framework::DataNode>());
    SetDataTable(fw->Get<framework::DataTableService>());
    SetDebugger(fw->Get<framework::Debugger>());
    SetDownload(fw->Get<framework::DownloadManager>());
    SetEntity(fw->Get<framework::EntityService>());
    SetEvent(fw->Get<framework::EventPool>());
    SetFileSystem(fw->Get<framework::FileSystem>());
    SetFsm(fw->Get<framework::Fsm>());
    SetLocalization(fw->Get<framework::Localization>());
    SetNetwork(fw->Get<framework::Network>());
    SetObjectPool(fw->Get<framework::ObjectPool>());
    SetProcedure(fw->Get<framework::ProcedureManager>());
    SetResource(fw->Get<framework::ResourceService>());
    SetScene(fw->Get<framework::SceneService>());
    SetSetting(fw->Get<framework::Setting>());
    SetSound(fw->Get<framework::SoundService>());
    SetUI(fw->Get<framework::UIService>());
    SetWebRequest(fw->Get<framework::WebRequest>());
}

// OnCreate keeps none of the pointers OwnService returns, so the six components are searched for
// again from the entry's object.
void GameEntry::InitCustomComponents() {
    auto* go = gameObject();
    SetBuiltinData(go->FindInChildren<BuiltinDataComponent>(true));
    SetHPBar(go->FindInChildren<HPBarComponent>(true));
    SetSpriteCollection(go->FindInChildren<SpriteCollectionComponent>(true));
    SetIconFly(go->FindInChildren<IconFlyCompoment>(true));
    SetInput(go->FindInChildren<InputComponent>(true));
    SetLoadUI(go->FindInChildren<LoadUICompoment>(true));
}

// Produces one setter for each of the entry's own components: the HPBar line becomes
// GameEntry::SetHPBar, which assigns s_HPBar. The definitions stand here because this file
// includes the headers of all six types.
#define MORU_GAME_ENTRY_OWN_SETTER_(Type, Name)                                                              \
    void GameEntry::Set##Name(Type* value) {                                                                 \
        s_##Name = value;                                                                                    \
    }
MORU_GAME_ENTRY_OWN_SETTER_(BuiltinDataComponent, BuiltinData)
MORU_GAME_ENTRY_OWN_SETTER_(HPBarComponent, HPBar)
MORU_GAME_ENTRY_OWN_SETTER_(SpriteCollectionComponent, SpriteCollection)
MORU_GAME_ENTRY_OWN_SETTER_(IconFlyCompoment, IconFly)
MORU_GAME_ENTRY_OWN_SETTER_(InputComponent, Input)
MORU_GAME_ENTRY_OWN_SETTER_(LoadUICompoment, LoadUI)
#undef MORU_GAME_ENTRY_OWN_SETTER_

bool GameEntry::IsGuide() {
    // With no guide flag installed the answer is false, so callers need not check for the port
    // first.
    const IGuideFlag* guide = Port<IGuideFlag>::Installed();
    return guide && guide->IsGuide();
}

bool GameEntry::Live() {
    // By install id: a new framework may be allocated where a gone one stood.
    const framework::Framework* f = framework::Framework::Instance();
    // The stored id 0 means that nothing was adopted. If id 3 was adopted and the running
    // framework has id 4, the accessors belong to the older one and this is false.
    return f && s_Framework != 0 && s_Framework == f->InstallId();
}

// Records the running framework as the owner of the accessors. When none is running it stores 0,
// which makes Live false.
void GameEntry::Adopt() {
    const framework::Framework* f = framework::Framework::Instance();
    s_Framework = f ? f->InstallId() : 0;
}

int GameEntry::FilledCount() {
    // Twenty framework services and six components of the entry, so 26 is the full count. The list
    // is written by hand, and an accessor left out of it would not be counted.
    const void* all[] = {
        Base(),       Config(),     DataNode(),    DataTable(), Debugger(),         Download(),
        Entity(),     Event(),      FileSystem(),  Fsm(),       Localization(),     Network(),
        ObjectPool(), Procedure(),  Resource(),    Scene(),     Setting(),          Sound(),
        UI(),         WebRequest(), BuiltinData(), HPBar(),     SpriteCollection(), IconFly(),
        Input(),      LoadUI()};
    int n = 0;
    for (const void* p : all)
        n += p != nullptr;
    return n;
}

// Deletes no service; it just forgets the pointers, so calling it twice does no harm. The
// framework's services sit in plain pointers, while the entry's own components sit in reference
// objects and are emptied with Reset.
void GameEntry::ClearAll() {
    s_Base = nullptr;
    s_Config = nullptr;
    s_DataNode = nullptr;
    s_DataTable = nullptr;
    s_Debugger = nullptr;
    s_Download = nullptr;
    s_Entity = nullptr;
    s_Event = nullptr;
    s_FileSystem = nullptr;
    s_Fsm = nullptr;
    s_Localization = nullptr;
    s_Network = nullptr;
    s_ObjectPool = nullptr;
    s_Procedure = nullptr;
    s_Resource = nullptr;
    s_Scene = nullptr;
    s_Setting = nullptr;
    s_Sound = nullptr;
    s_UI = nullptr;
    s_WebRequest = nullptr;
    s_BuiltinData.Reset();
    s_HPBar.Reset();
    s_SpriteCollection.Reset();
    s_IconFly.Reset();
    s_Input.Reset();
    s_LoadUI.Reset();
    s_Framework = 0;
}

void GameEntry::StartProcedures() {
    auto* procedures = Procedure();
    if (!procedures) {
        engine::Log::Error("GameEntry: no procedure service; the game cannot start");
        return;
    }
    // A document without a procedure list gets every registered procedure. The entrance is still
    // chosen by name from whichever list is used.
    std::vector<std::string> names = m_Procedures.empty() ? ProcedureTypes::Names() : m_Procedures;
    std::vector<std::unique_ptr<framework::ProcedureBase>> list;
    framework::ProcedureBase* entrance = nullptr;
    for (const auto& name : names) {
        auto p = ProcedureTypes::Create(name);
        // An unknown name is logged and skipped, and the others are still created. It stops the
        // start only if it was the entrance, which the check after the loop finds.
        if (!p) {
            engine::Log::Error("GameEntry: unknown procedure '" + name + "'");
            continue;
        }
        // The plain pointer is taken before the move. Moving a unique_ptr passes on ownership
        // without moving the object, so the pointer stays valid in the list and later in the
        // manager. If the entrance name is listed twice, the later object is the one started.
        if (name == m_EntranceProcedure) entrance = p.get();
        list.push_back(std::move(p));
    }
    // Checked before Initialize, so without an entrance the manager receives nothing and the
    // procedures created so far are destroyed with the local list.
    if (!entrance) {
        engine::Log::Error("GameEntry: the entrance procedure '" + m_EntranceProcedure +
                           "' is not in the list");
        return;
    }
    // Initialize takes over the list and must come before Start, which enters a procedure the
    // manager has to hold already.
    procedures->Initialize(std::move(list));
    procedures->Machine()->Start(entrance);
}

} // namespace Moru
