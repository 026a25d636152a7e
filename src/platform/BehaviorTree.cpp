/*
 * Builds behaviour trees from their assets and runs them once a frame. Enabling a BehaviorTree
 * builds its nodes through TreeBuilder, which fills their fields or binds them to slots of the
 * tree or of the shared globals, and joins the list that TickAll walks. Tick goes down from the
 * root through Run, which starts, ticks and finishes the nodes it reaches; nodes come back to Run
 * for their children. Stopping, pausing or replacing a tree mid-tick sets m_Abandoned, so that the
 * calls on the stack unwind early. InstallBehaviorTrees has to run first, or no tree is ticked by
 * the phase.
 */
#include "platform/BehaviorTree.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "platform/TreeBuilder.h"
#include "platform/TreeNodes.h"
#include "platform/TreeSystem.h"

namespace platform {

// ---- values ----

const char* VarTypeName(VarType type) {
    switch (type) {
    case VarType::Transform:
        return "transform";
    case VarType::TransformList:
        return "transformList";
    case VarType::Vector3:
        return "vector3";
    case VarType::Rect:
        return "rect";
    case VarType::Float:
        return "float";
    case VarType::Int:
        return "int";
    case VarType::Bool:
        return "bool";
    case VarType::Object:
        return "object";
    }
    return "?";
}

bool ParseVarType(const std::string& name, VarType& type) {
    // Object has to stay the last VarType: a type added after it would have no way to parse.
    for (int i = 0; i <= int(VarType::Object); ++i)
        if (name == VarTypeName(VarType(i))) {
            type = VarType(i);
            return true;
        }
    return false;
}

TreeValue DefaultValue(VarType type) {
    switch (type) {
    case VarType::Transform:
        return engine::Ref<engine::Transform>();
    case VarType::TransformList:
        return TransformListPtr();
    case VarType::Vector3:
        return glm::vec3(0.f);
    case VarType::Rect:
        return Rect{};
    case VarType::Float:
        return 0.f;
    case VarType::Int:
        return 0;
    case VarType::Bool:
        return false;
    case VarType::Object:
        return engine::Ref<engine::GameObject>();
    }
    return 0.f;
}

// A slot keeps the type it was made with and nothing is converted, so an int given to a float slot
// throws. The check comes before the move, so a throw leaves the old value in place.
void TreeSlot::Assign(TreeValue v, const char* kind) {
    if (TypeOf(v) != type)
        throw InvalidCast(std::string("Invalid cast: the ") + kind + " variable \"" + name + "\" is " +
                          VarTypeName(type) + ", not " + VarTypeName(TypeOf(v)));
    value = std::move(v);
}

// ---- the run's shared state ----

namespace detail {
namespace {
std::unique_ptr<TreeSystem>& Slot() {
    static std::unique_ptr<TreeSystem> s;
    return s;
}

void TickAll(TreeSystem* s) {
    // Trees enabled during the phase wait for the next frame.
    s->snapshot.assign(s->trees.begin(), s->trees.end());
    // The references are resolved only when their turn comes, so a tree that an earlier one
    // destroyed or disabled in this phase is skipped.
    for (auto& ref : s->snapshot)
        if (BehaviorTree* t = ref.Get(); t && t->IsActiveAndEnabled()) t->Tick();
    s->snapshot.clear();
}

// Logs that nothing runs trees here, unless the runtime is on its way out.
void NotInstalled(const std::string& what) {
    if (!TreeSystem::TearingDown())
        engine::Log::Error(
            what + ": no behaviour-tree system is installed in this runtime (InstallPlatformSystems)");
}
} // namespace

// Null after shutdown and while another runtime is current, so callers ask again each time instead
// of keeping the pointer.
TreeSystem* TreeSystem::Current() {
    auto& s = Slot();
    return s && !s->tornDown && s->runtime == engine::Runtime::Current() ? s.get() : nullptr;
}

bool TreeSystem::TearingDown() {
    auto& s = Slot();
    return s && s->tornDown && s->runtime == engine::Runtime::Current();
}

void InstallBehaviorTrees(engine::Runtime& runtime) {
    auto& slot = Slot();
    // A second call would otherwise add a second hook and tick every tree twice a frame.
    if (slot && slot->runtime == &runtime && !slot->tornDown) return; // once per runtime
    slot = std::make_unique<TreeSystem>();
    slot->runtime = &runtime;
    TreeSystem* s = slot.get();
    runtime.AddHook(
        engine::Phase::BehaviourTrees, [s] { TickAll(s); }, 0, "behaviour trees");
    runtime.AddShutdownHook([s] {
        // Compares addresses only: if a later install has replaced the slot, s is already gone and
        // must not be read.
        if (Slot().get() != s) return;
        // Set before the clearing, so that anything destroyed by it finds Current() null and does
        // not reach into containers that are being emptied.
        s->tornDown = true;
        s->trees.clear();
        s->globals.clear();
        s->assets.clear();
    });
}

} // namespace detail

// ---- globals ----

void Globals::Set(const std::string& name, TreeValue value) {
    auto* s = detail::TreeSystem::Current();
    if (!s) {
        detail::NotInstalled("Global tree variable \"" + name + "\"");
        return;
    }
    auto it = s->globals.find(name);
    if (it == s->globals.end()) {
        const VarType type = TypeOf(value);
        s->globals.emplace(name, std::make_shared<TreeSlot>(TreeSlot{name, type, std::move(value)}));
        return;
    }
    // Changes the slot in place rather than replacing it, because fields in built trees hold
    // pointers to it.
    it->second->Assign(std::move(value), "global");
}

// The result points into the live slot, so a later Set of the same name shows through it.
const TreeValue* Globals::Get(const std::string& name) {
    auto* s = detail::TreeSystem::Current();
    if (!s) return nullptr;
    auto it = s->globals.find(name);
    return it == s->globals.end() ? nullptr : &it->second->value;
}

// ---- nodes ----

engine::Registry<TreeNode>& TreeNodeTypes::Get() {
    static engine::Registry<TreeNode> r;
    return r;
}

engine::GameObject* TreeNode::gameObject() const {
    return m_Tree ? m_Tree->gameObject() : nullptr;
}

engine::Transform* TreeNode::transform() const {
    return m_Tree ? m_Tree->transform() : nullptr;
}

// Composites run children through here rather than calling OnTick themselves; Run keeps the
// started flag, the start tick and the last status right.
TreeStatus TreeNode::RunChild(TreeNode& child) {
    return m_Tree->Run(child);
}

void TreeNode::EndSubtree(TreeNode& node) {
    m_Tree->EndSubtree(node);
}

bool TreeNode::Abandoned() const {
    return m_Tree && m_Tree->m_Abandoned;
}

// Holds from the child's OnStart to the end of that tick: a node started in tick 5 answers true in
// tick 5 and false in tick 6.
bool TreeNode::BeganThisTick(const TreeNode& node) const {
    return m_Tree && node.m_StartTick == m_Tree->m_Ticks;
}

// ---- building ----

namespace {

std::string KindName(const FieldRef& f) {
    switch (f.kind) {
    case FieldKind::Bool:
        return "bool";
    case FieldKind::Int:
        return "int";
    case FieldKind::Float:
        return "float";
    case FieldKind::String:
        return "text";
    case FieldKind::Vector3:
        return "vector3";
    case FieldKind::Rect:
        return "rect";
    case FieldKind::IntList:
        return "list of ints";
    case FieldKind::Var:
        return std::string(VarTypeName(f.varType)) + " variable";
    case FieldKind::AnyVar:
        return "variable";
    }
    return "?";
}

// Calls fn with the field's TreeVar<T> for its type.
template <class F> void WithVar(const FieldRef& f, F&& fn) {
    // The casts are unchecked: varType has to name the real type of the variable behind ptr.
    switch (f.varType) {
    case VarType::Transform:
        fn(*static_cast<TransformVar*>(f.ptr));
        break;
    case VarType::TransformList:
        fn(*static_cast<TransformListVar*>(f.ptr));
        break;
    case VarType::Vector3:
        fn(*static_cast<Vector3Var*>(f.ptr));
        break;
    case VarType::Rect:
        fn(*static_cast<RectVar*>(f.ptr));
        break;
    case VarType::Float:
        fn(*static_cast<FloatVar*>(f.ptr));
        break;
    case VarType::Int:
        fn(*static_cast<IntVar*>(f.ptr));
        break;
    case VarType::Bool:
        fn(*static_cast<BoolVar*>(f.ptr));
        break;
    case VarType::Object:
        fn(*static_cast<ObjectVar*>(f.ptr));
        break;
    }
}

template <class T> void Put(const FieldRef& f, const TreeValue& v) {
    *static_cast<T*>(f.ptr) = std::get<T>(v);
}

// Writes the field only after the whole value has converted, so a bad value throws and leaves the
// node's default alone.
void SetLiteral(const FieldRef& f, const nlohmann::json& lit) {
    TreeValue v;
    auto need = [&](VarType type) {
        if (!LiteralValue(lit, type, v)) throw std::runtime_error("the value is not a " + KindName(f));
    };
    switch (f.kind) {
    case FieldKind::Bool:
        need(VarType::Bool);
        Put<bool>(f, v);
        return;
    case FieldKind::Int:
        need(VarType::Int);
        Put<int>(f, v);
        return;
    case FieldKind::Float:
        need(VarType::Float);
        Put<float>(f, v);
        return;
    case FieldKind::Vector3:
        need(VarType::Vector3);
        Put<glm::vec3>(f, v);
        return;
    case FieldKind::Rect:
        need(VarType::Rect);
        Put<Rect>(f, v);
        return;
    case FieldKind::String:
        if (!lit.is_string()) throw std::runtime_error("the value is not a text");
        *static_cast<std::string*>(f.ptr) = lit.get<std::string>();
        return;
    case FieldKind::IntList: {
        std::vector<int> out;
        bool ok = lit.is_array();
        // Collected in a separate list first: if the third of three entries does not convert, the
        // field keeps its old list, not the first two. An empty array gives an empty list.
        for (size_t i = 0; ok && i < lit.size(); ++i) {
            ok = LiteralValue(lit[i], VarType::Int, v);
            if (ok) out.push_back(std::get<int>(v));
        }
        if (!ok) throw std::runtime_error("the value is not a list of ints");
        *static_cast<std::vector<int>*>(f.ptr) = std::move(out);
        return;
    }
    case FieldKind::Var:
        if (!LiteralValue(lit, f.varType, v))
            throw std::runtime_error(f.varType == VarType::Transform || f.varType == VarType::TransformList ||
                                             f.varType == VarType::Object
                                         ? "a " + KindName(f) + " field needs a binding"
                                         : "the value is not a " + std::string(VarTypeName(f.varType)));
        // One generic lambda serves all variable types; T comes from the variable itself and
        // matches v, since both follow f.varType.
        WithVar(f, [&](auto& var) {
            using T = std::decay_t<decltype(var.Value())>;
            var.SetValue(std::get<T>(v));
        });
        return;
    case FieldKind::AnyVar:
        throw std::runtime_error("the field needs a binding to a tree variable");
    }
}

// Matches the fields a node declares with those its definition gives. Each declared field comes in
// through Visit and looks up its entry by name; a field with no entry keeps its default.
// Afterwards Make reads error and FirstUnused to refuse the definition.
class FieldSetter : public TreeFields {
public:
    FieldSetter(const TreeNodeDef& def, TreeBuilder::Binder& binder)
        : m_Def(def), m_Binder(binder), m_Used(def.fields.size(), false) {}

    std::string error;
    const TreeFieldDef* FirstUnused() const {
        for (size_t i = 0; i < m_Used.size(); ++i)
            if (!m_Used[i]) return &m_Def.fields[i];
        return nullptr;
    }

protected:
    void Visit(const char* name, FieldRef field) override {
        // The first error stands; later fields are not applied, so they cannot overwrite it.
        if (!error.empty()) return;
        for (size_t i = 0; i < m_Def.fields.size(); ++i) {
            const TreeFieldDef& def = m_Def.fields[i];
            if (def.name != name) continue;
            m_Used[i] = true;
            try {
                Apply(def, field);
            } catch (const std::exception& e) {
                error = "field \"" + def.name + "\": " + e.what();
            }
            // Stops at the first match. A name given twice therefore leaves its second entry
            // unused, and Make refuses the node.
            return;
        }
    }

private:
    void Apply(const TreeFieldDef& def, const FieldRef& field) {
        if (def.source == TreeFieldDef::Source::Literal) {
            SetLiteral(field, def.literal);
            return;
        }
        if (field.kind == FieldKind::AnyVar) {
            if (def.source == TreeFieldDef::Source::Global)
                throw std::runtime_error("the field binds to tree variables only");
            // No type comparison here: this kind of field takes a variable of any type.
            static_cast<AnyTreeVar*>(field.ptr)->Bind(m_Binder.Variable(def.varName));
            return;
        }
        if (field.kind != FieldKind::Var)
            throw std::runtime_error("a " + KindName(field) + " field cannot be bound");
        // A global is looked up with the field's type, so one that does not exist yet is made with
        // that type. A tree variable has its declared type, which the check below compares.
        TreeSlot* slot = def.source == TreeFieldDef::Source::Variable
                             ? m_Binder.Variable(def.varName)
                             : m_Binder.Global(def.varName, field.varType);
        if (slot->type != field.varType)
            throw std::runtime_error("a " + KindName(field) + " field cannot be bound to the " +
                                     VarTypeName(slot->type) + " variable \"" + def.varName + "\"");
        WithVar(field, [&](auto& var) { var.Bind(slot); });
    }

    const TreeNodeDef& m_Def;
    TreeBuilder::Binder& m_Binder;
    std::vector<bool> m_Used;
};

[[noreturn]] void FailAt(const std::string& tree, const TreeNodeDef& def, const std::string& cause) {
    throw TreeLoadError("Behaviour tree \"" + tree + "\", node " + def.path + ": " + cause);
}

} // namespace

// Makes a node and, by recursion, everything below it. The node goes into out before its children,
// which gives out tree order with the root first. Ownership stays in out; the returned pointer and
// m_Children only refer to it. Each mistake throws a TreeLoadError that names the tree and the
// node's path.
TreeNode* TreeBuilder::Make(const std::string& treeName, const TreeNodeDef& def, BehaviorTree* tree,
                            TreeNode* parent, Binder& binder, std::vector<std::unique_ptr<TreeNode>>& out,
                            TreeCheck check) {
    auto made = TreeNodeTypes::Get().TryCreate(def.type);
    if (!made) {
        // Only a leaf may be unknown: without its class, a node with children has no child limits
        // to check.
        if (check == TreeCheck::AllowUnregisteredTasks && def.children.empty()) return nullptr;
        FailAt(treeName, def, "unknown task or node class \"" + def.type + "\"");
    }
    TreeNode* node = made.get();
    node->m_Tree = tree;
    node->m_Parent = parent;
    node->m_TypeName = def.type;
    out.push_back(std::move(made));
    // Defaults go in before the definition's fields, so given values win, and CheckFields below
    // judges the final mix.
    node->OnDefaults();
    FieldSetter setter(def, binder);
    node->Fields(setter);
    if (!setter.error.empty()) FailAt(treeName, def, setter.error);
    if (const TreeFieldDef* unused = setter.FirstUnused())
        FailAt(treeName, def, "\"" + def.type + "\" has no field \"" + unused->name + "\"");
    if (std::string why = node->CheckFields(); !why.empty()) FailAt(treeName, def, why);
    // Counts the children in the definition, not those made, so a leaf skipped under
    // AllowUnregisteredTasks still counts. A node that takes exactly one and is given two fails
    // with "takes 1 child, not 2".
    const int n = int(def.children.size());
    if (n < node->MinChildren() || n > node->MaxChildren())
        FailAt(treeName, def,
               "\"" + def.type + "\" takes " +
                   (node->MinChildren() == node->MaxChildren()
                        ? std::to_string(node->MinChildren())
                        : "at least " + std::to_string(node->MinChildren())) +
                   (node->MaxChildren() == 1 ? " child" : " children") + ", not " + std::to_string(n));
    for (auto& child : def.children)
        if (TreeNode* c = Make(treeName, child, tree, node, binder, out, check))
            node->m_Children.push_back(c);
    return node;
}

// Runs once all nodes exist and are linked, so an OnLoad may look at its parent, children or
// siblings.
void TreeBuilder::Load(const std::vector<std::unique_ptr<TreeNode>>& nodes) {
    for (auto& n : nodes)
        n->OnLoad();
}

// ---- the component ----

namespace {
// Resolves names for one tree: variables to that tree's own slots, globals to slots shared through
// the TreeSystem. A name that cannot be resolved throws, which ends the build.
class InstanceBinder : public TreeBuilder::Binder {
public:
    InstanceBinder(std::vector<TreeSlot>& vars, std::vector<std::shared_ptr<TreeSlot>>& globals)
        : m_Vars(vars), m_Globals(globals) {}
    TreeSlot* Variable(const std::string& name) override {
        for (auto& s : m_Vars)
            if (s.name == name) return &s;
        throw std::runtime_error("undeclared variable \"" + name + "\"");
    }
    TreeSlot* Global(const std::string& name, VarType type) override {
        auto* sys = detail::TreeSystem::Current();
        if (!sys) throw std::runtime_error("no behaviour-tree system holds the global \"" + name + "\"");
        auto& slot = sys->globals[name];
        if (!slot) slot = std::make_shared<TreeSlot>(TreeSlot{name, type, DefaultValue(type)});
        if (slot->type != type)
            throw std::runtime_error("the global \"" + name + "\" is " + VarTypeName(slot->type) +
                                     ", the field needs " + VarTypeName(type));
        // The tree shares ownership, because its fields keep only the raw pointer and the system's
        // map is cleared at shutdown. One entry is enough for several fields bound to the same
        // global.
        if (std::find(m_Globals.begin(), m_Globals.end(), slot) == m_Globals.end()) m_Globals.push_back(slot);
        return slot.get();
    }

private:
    std::vector<TreeSlot>& m_Vars;
    std::vector<std::shared_ptr<TreeSlot>>& m_Globals;
};
} // namespace

// Copies the settings and the asset but no nodes, variables, listeners or run state: nodes point
// back at their tree, so the copy builds its own when it is enabled.
BehaviorTree::BehaviorTree(const BehaviorTree& o)
    : engine::ComponentT<BehaviorTree>(o), startOnEnable(o.startOnEnable), pauseOnDisable(o.pauseOnDisable),
      restartOnFinish(o.restartOnFinish), m_Asset(o.m_Asset), m_AssetName(o.m_AssetName) {}

BehaviorTree::~BehaviorTree() {
    auto* s = detail::TreeSystem::Current();
    m_InList.Leave(s ? &s->trees : nullptr, this);
}

// Before the first enable only the name read from the document is known; once an asset is held,
// its own name counts.
const std::string& BehaviorTree::TreeAssetName() const {
    return m_Asset ? m_Asset->Name() : m_AssetName;
}

void BehaviorTree::SetTreeAsset(std::shared_ptr<const BehaviorTreeAsset> asset) {
    // Compares names, not pointers, so another asset object with the same name is ignored. With no
    // asset given, there is nothing to do only if no name waits to be loaded either.
    if (asset ? (m_Asset && m_Asset->Name() == asset->Name()) : (!m_Asset && m_AssetName.empty())) return;
    const bool wasRunning = m_State == State::Running;
    // Stopped before the nodes go, so that started tasks still get their OnEnd. wasRunning was
    // read above because this resets the state.
    Stop(false);
    Clear();
    m_Asset = std::move(asset);
    m_AssetName.clear();
    if (m_Asset && gameObject()) Build();
    // A tree that was running goes on with the new asset even without startOnEnable, but only
    // while it is in the tick list.
    if (m_Root && m_InList.Joined() && (wasRunning || startOnEnable)) Start();
}

void BehaviorTree::Build() {
    m_Variables = m_Asset->Variables(); // bindings point into it: never resized after this
    InstanceBinder binder(m_Variables, m_Globals);
    try {
        m_Root = TreeBuilder::Make(m_Asset->Name(), m_Asset->Root(), this, nullptr, binder, m_Nodes,
                                   TreeCheck::Full);
        TreeBuilder::Load(m_Nodes);
    } catch (const std::exception& e) {
        engine::Log::Error("Behaviour tree on '" + (gameObject() ? gameObject()->name() : std::string()) +
                           "' not made: " + e.what());
        // Drops the half-made nodes and then the asset, so a failed tree has no root, Start does
        // nothing, and the next enable does not try the same asset again.
        Clear();
        m_Asset.reset();
    }
}

void BehaviorTree::Clear() {
    m_State = State::Stopped;
    m_Root = nullptr;
    // These are raw pointers to nodes and must not outlive them.
    m_Listeners.clear();
    // A node may be replacing its own tree from OnTick. Its object has to live until that call
    // returns, so the nodes are parked in m_Retired and the tick is given up.
    if (m_InTick) {
        for (auto& n : m_Nodes)
            m_Retired.push_back(std::move(n));
        Abandon();
    }
    m_Nodes.clear();
    m_Variables.clear();
    m_Globals.clear();
}

// Ticks nothing itself. After a pause the nodes are still marked started and go on where they
// were; after a stop the marks are gone and the root begins anew.
void BehaviorTree::Start() {
    if (!m_Root) return;
    m_State = State::Running;
}

void BehaviorTree::Stop(bool pause) {
    if (pause) {
        if (m_State != State::Running) return;
        m_State = State::Paused;
        Abandon();
        return;
    }
    if (m_State == State::Stopped) return;
    // Set before the OnEnd calls below, so a task that calls Stop from its OnEnd returns at the
    // check above.
    m_State = State::Stopped;
    Abandon();
    if (m_Root) EndSubtree(*m_Root);
}

// Outside a tick no call is waiting to unwind, so the flag stays clear.
void BehaviorTree::Abandon() {
    if (m_InTick) m_Abandoned = true;
}

const TreeValue* BehaviorTree::Variable(const std::string& name) const {
    for (auto& s : m_Variables)
        if (s.name == name) return &s.value;
    return nullptr;
}

void BehaviorTree::SetVariable(const std::string& name, TreeValue value) {
    for (auto& s : m_Variables)
        if (s.name == name) {
            s.Assign(std::move(value), "tree");
            return;
        }
    engine::Log::Warn("Behaviour tree \"" + TreeAssetName() + "\" on '" +
                      (gameObject() ? gameObject()->name() : std::string()) + "' has no variable \"" + name +
                      "\"");
}

void BehaviorTree::Send(const std::string& name, std::initializer_list<TreeValue> args) {
    // Walks by index and reads the size each time, because a delivery may add listeners and make
    // the vector reallocate.
    for (size_t i = 0; i < m_Listeners.size(); ++i)
        if (m_Listeners[i]->eventName == name) m_Listeners[i]->Deliver(args.begin(), args.size());
}

void BehaviorTree::AddListener(EventReceived* e) {
    // A condition listed twice would get each event twice.
    if (std::find(m_Listeners.begin(), m_Listeners.end(), e) == m_Listeners.end()) m_Listeners.push_back(e);
}

void BehaviorTree::RemoveListener(EventReceived* e) {
    std::erase(m_Listeners, e);
}

void BehaviorTree::Tick() {
    if (m_State != State::Running || !m_Root) return;
    // Counted before the run, so nodes started in this tick carry its number as their start tick.
    ++m_Ticks;
    m_InTick = true;
    m_Abandoned = false;
    const TreeStatus status = Run(*m_Root);
    m_InTick = false;
    // An abandoned tick may have cleared m_Root, for example when a task's OnEnd replaced the
    // tree, so the root is not touched then. The status alone does not tell, since Finish can
    // abandon after the status is known.
    if (!m_Abandoned && status != TreeStatus::Running) {
        EndSubtree(*m_Root); // what a finished root still watched
        if (!restartOnFinish) m_State = State::Stopped;
    }
    m_Abandoned = false;
    // The last node call has returned, so replaced nodes can be destroyed.
    m_Retired.clear();
}

// Starts a node on its first visit and ticks it on each one. A task that answers Running in tick 5
// and succeeds in tick 6 gets OnStart and OnTick in 5, then OnTick and OnEnd in 6; visited again
// later, it starts over.
TreeStatus BehaviorTree::Run(TreeNode& node) {
    if (!node.m_Started) {
        node.m_Started = true;
        node.m_StartTick = m_Ticks;
        node.OnStart();
        // Stopped, paused or replaced by its own OnStart: answering Running keeps the nodes above
        // from taking it for a result, and the node is not finished a second time here.
        if (m_Abandoned) return TreeStatus::Running;
    }
    const TreeStatus status = node.OnTick();
    if (m_Abandoned) return TreeStatus::Running;
    if (node.IsCondition()) node.m_LastStatus = status;
    if (status != TreeStatus::Running) Finish(node);
    return status;
}

void BehaviorTree::Finish(TreeNode& node) {
    // A condition its composite watches for aborts answers again later: it stays started.
    if (node.IsCondition() && node.m_Parent && node.m_Parent->WatchesConditions()) return;
    // Such a composite leaves its conditions started for later watching. They get their OnEnd when
    // an EndSubtree from above reaches them, at the latest when the root ends.
    const bool keepConditions = node.WatchesAfterFinish();
    for (TreeNode* c : node.m_Children)
        if (!(keepConditions && c->IsCondition())) EndSubtree(*c);
    node.m_Started = false;
    node.OnEnd();
}

// Ends children before their parent. It goes down even through a node that is not started, because
// a finished composite can still have started conditions below it.
void BehaviorTree::EndSubtree(TreeNode& node) {
    for (TreeNode* c : node.m_Children)
        EndSubtree(*c);
    if (!node.m_Started) return;
    // Cleared before OnEnd, so if that call leads back here the node is not ended twice.
    node.m_Started = false;
    node.OnEnd();
}

void BehaviorTree::OnEnabled() {
    auto* s = detail::TreeSystem::Current();
    if (!s)
        detail::NotInstalled("Behaviour tree on '" + (gameObject() ? gameObject()->name() : std::string()) +
                             "'");
    // Joins even without a tree, so that a later SetTreeAsset can start one on an enabled
    // component.
    m_InList.Join(s ? &s->trees : nullptr, this);
    if (!m_Root) {
        if (!m_Asset && !m_AssetName.empty()) {
            m_Asset = BehaviorTreeAsset::Load(m_AssetName);
            // The name is used up by this one attempt; from here on m_Asset alone decides whether
            // there is something to build.
            m_AssetName.clear();
        }
        if (m_Asset) Build();
    }
    if (startOnEnable) Start();
}

void BehaviorTree::OnDisabled() {
    auto* s = detail::TreeSystem::Current();
    m_InList.Leave(s ? &s->trees : nullptr, this);
    // Hidden pooled units start from the root when shown again.
    const bool deactivated = !gameObject() || !gameObject()->IsActiveInTree();
    // With pauseOnDisable set, disabling just the component pauses the tree, while hiding its
    // object or a parent stops it.
    Stop(pauseOnDisable && !deactivated);
}

void BehaviorTree::ReadFields(const engine::FieldReader& f) {
    startOnEnable = f.Bool("startOnEnable", startOnEnable);
    pauseOnDisable = f.Bool("pauseOnDisable", pauseOnDisable);
    restartOnFinish = f.Bool("restartOnFinish", restartOnFinish);
    if (f.Has("asset")) {
        // Only noted here and loaded on enable. The old asset is dropped, since OnEnabled would
        // otherwise prefer it to the name.
        m_AssetName = f.String("asset");
        m_Asset.reset();
    }
}

} // namespace platform
