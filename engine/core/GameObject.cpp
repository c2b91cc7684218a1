#include "engine/core/GameObject.h"

#include "engine/core/App.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"

namespace eng {

ParentArg::ParentArg(GameObject* go) : transform(go ? go->GetTransform() : nullptr) {}
ParentArg::ParentArg(const Ref<GameObject>& go) : transform(go ? go->GetTransform() : nullptr) {}

GameObject::~GameObject() {
    // Children first, then components, transform last.
    children.clear();
    while (!components.empty()) components.pop_back();
}

GameObject* GameObject::Construct(const std::string& name, Transform* parent) {
    auto& app = App::Current();
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->SetName(name);
    go->creationSeq = app.NextSeq();
    if (parent && parent->GetGameObject()) {
        go->parent = parent->GetGameObject();
        go->parent->children.push_back(std::move(owned));
    } else {
        Scene& s = app.SceneForNewRoots();
        go->scene = &s;
        s.roots.push_back(std::move(owned));
    }
    return go;
}

void GameObject::AttachTransform(std::unique_ptr<Transform> t,
                                 std::function<std::unique_ptr<Component>(const Component&)> cloner) {
    t->owner = this;
    t->creationSeq = App::Current().NextSeq();
    t->cloner = std::move(cloner);
    t->SetName(Name());
    transform = t.get();
    components.insert(components.begin(), std::move(t));
}

void GameObject::FinishCreate() { App::Current().OnCreated(this); }

void GameObject::AddComponentImpl(std::unique_ptr<Component> c,
                                  std::function<std::unique_ptr<Component>(const Component&)> cloner,
                                  const MethodTable* table) {
    auto& app = App::Current();
    Component* raw = c.get();
    raw->owner = this;
    raw->creationSeq = app.NextSeq();
    raw->cloner = std::move(cloner);
    raw->SetName(Name());
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        b->methods = table;
        app.RegisterBehaviour(b);
    }
    components.push_back(std::move(c));
    app.OnComponentAdded(raw);
}

Scene* GameObject::GetScene() const {
    const GameObject* g = this;
    while (g->parent) g = g->parent;
    return g->scene;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent)
        if (!g->activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf == active) return;
    bool parentActive = !parent || parent->ActiveInHierarchy();
    activeSelf = active;
    if (parentActive) SetActiveHierarchy(active);
}

// Activation and deactivation cascade in pre-order over the objects whose
// effective state changes.
void GameObject::SetActiveHierarchy(bool nowActive) {
    if (!activeSelf && nowActive) return;
    auto& app = App::Current();
    // Components may be added by the hooks; walk by index.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (nowActive)
            app.ActivateComponent(c);
        else
            app.DeactivateComponent(c);
    }
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject* child = children[i].get();
        if (child->activeSelf) child->SetActiveHierarchy(nowActive);
    }
}

std::string GameObject::Path() const {
    std::string p = Name();
    for (const GameObject* g = parent; g; g = g->parent) p = g->Name() + "/" + p;
    return p;
}

void GameObject::ForEachRoot(const std::function<void(GameObject*)>& f) {
    auto& app = App::Current();
    for (Scene* s : {&app.ActiveScene(), &app.PersistentScene()})
        for (size_t i = 0; i < s->Roots().size(); ++i) f(s->Roots()[i].get());
}

namespace {
GameObject* FindActive(GameObject* go, const std::string& name) {
    if (!go->ActiveSelf()) return nullptr;
    if (go->Name() == name && !go->IsDestroyMarked()) return go;
    for (auto& c : go->Children())
        if (auto* f = FindActive(c.get(), name)) return f;
    return nullptr;
}
void CollectTagged(GameObject* go, const std::string& tag, std::vector<Ref<GameObject>>& out) {
    if (!go->ActiveSelf()) return;
    if (go->CompareTag(tag) && !go->IsDestroyMarked()) out.emplace_back(go);
    for (auto& c : go->Children()) CollectTagged(c.get(), tag, out);
}
}  // namespace

Ref<GameObject> GameObject::Find(const std::string& nameOrPath) {
    GameObject* found = nullptr;
    auto slash = nameOrPath.find('/');
    if (slash == std::string::npos) {
        ForEachRoot([&](GameObject* root) {
            if (!found) found = FindActive(root, nameOrPath);
        });
        return Ref<GameObject>(found);
    }
    std::string path = nameOrPath[0] == '/' ? nameOrPath.substr(1) : nameOrPath;
    slash = path.find('/');
    std::string rootName = path.substr(0, slash);
    ForEachRoot([&](GameObject* root) {
        if (found || root->Name() != rootName || !root->ActiveSelf()) return;
        Transform* t = slash == std::string::npos ? root->GetTransform() : root->GetTransform()->Find(path.substr(slash + 1));
        if (t && t->GetGameObject()->ActiveInHierarchy()) found = t->GetGameObject();
    });
    return Ref<GameObject>(found);
}

Ref<GameObject> GameObject::FindWithTag(const std::string& tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? Ref<GameObject>() : all.front();
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<Ref<GameObject>> out;
    ForEachRoot([&](GameObject* root) { CollectTagged(root, tag, out); });
    return out;
}

namespace {
struct CloneMap : RefVisitor {
    std::vector<std::pair<Object*, Object*>> pairs;
    Object* Map(Object* original) override {
        for (auto& [a, b] : pairs)
            if (a == original) return b;
        return nullptr;
    }
};
}  // namespace

Ref<GameObject> Instantiate(const GameObject* original, ParentArg parent, bool worldPositionStays) {
    if (!original) throw NullReference("Instantiate of a null object");
    BuildScope scope;
    CloneMap map;
    GameObject* copy = GameObject::CloneTree(original, parent.transform, map.pairs);
    if (worldPositionStays && parent.transform) {
        Transform* t = copy->GetTransform();
        t->SetPosition(original->GetTransform()->Position());
        t->SetRotation(original->GetTransform()->Rotation());
    }
    // Point handles into the original subtree at the copy.
    for (auto& [from, to] : map.pairs)
        if (auto* c = dynamic_cast<Component*>(to)) c->VisitRefs(map);
    return Ref<GameObject>(copy);
}

GameObject* GameObject::CloneTree(const GameObject* src, Transform* parent,
                                  std::vector<std::pair<Object*, Object*>>& pairs) {
    GameObject* go = nullptr;
    // The transform keeps its concrete type through its cloner.
    const auto& comps = src->Components();
    auto t = comps.front()->cloner ? comps.front()->cloner(*comps.front()) : nullptr;
    auto* tr = dynamic_cast<Transform*>(t.get());
    if (!tr) throw InvalidOperation("Instantiate: transform cannot be copied");
    go = GameObject::Construct(src->Name(), parent);
    go->tag = src->tag;
    go->activeSelf = src->activeSelf;
    t.release();
    go->AttachTransform(std::unique_ptr<Transform>(tr), comps.front()->cloner);
    go->FinishCreate();
    pairs.emplace_back(const_cast<GameObject*>(src), go);
    pairs.emplace_back(src->GetTransform(), go->GetTransform());
    for (size_t i = 1; i < comps.size(); ++i) {
        const Component* c = comps[i].get();
        if (c->destroyMarked) continue;
        if (!c->cloner) {
            Log::Warning("Instantiate: component of " + src->Path() + " cannot be copied");
            continue;
        }
        auto copy = c->cloner(*c);
        Component* raw = copy.get();
        const MethodTable* table = nullptr;
        if (auto* b = dynamic_cast<const Behaviour*>(c)) table = b->GetMethodTable();
        go->AddComponentImpl(std::move(copy), c->cloner, table);
        pairs.emplace_back(const_cast<Component*>(c), raw);
    }
    for (auto& child : src->Children())
        if (!child->IsDestroyMarked()) CloneTree(child.get(), go->GetTransform(), pairs);
    return go;
}

void Destroy(Object* object) {
    if (object) App::Current().MarkDestroy(object);
}

void DontDestroyOnLoad(GameObject* go) {
    if (go) App::Current().MoveToPersistent(go);
}

BuildScope::BuildScope() { ++App::Current().buildDepth; }
BuildScope::~BuildScope() {
    auto& app = App::Current();
    if (--app.buildDepth == 0) app.EndBuild();
}

}  // namespace eng
