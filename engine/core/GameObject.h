#pragma once
// A named node of the scene tree. It owns its components (the transform
// first) and its children; sibling order is draw order.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;

// Where a new object goes: under a parent, or a root of the active scene.
struct ParentArg {
    Transform* transform = nullptr;
    ParentArg() = default;
    ParentArg(std::nullptr_t) {}
    ParentArg(Transform* t) : transform(t) {}
    ParentArg(GameObject* go);
    ParentArg(const Ref<GameObject>& go);
    ParentArg(const Ref<Transform>& t) : transform(t.Get()) {}
    template <class T>
        requires std::is_base_of_v<Transform, T>
    ParentArg(const Ref<T>& t) : transform(t.Get()) {}
};

class GameObject final : public Object {
public:
    ~GameObject() override;

    template <class TTransform = Transform>
    static Ref<GameObject> Create(const std::string& name, ParentArg parent = {}) {
        static_assert(std::is_base_of_v<Transform, TTransform>);
        GameObject* go = Construct(name, parent.transform);
        go->AttachTransform(std::make_unique<TTransform>(), &CloneOf<TTransform>);
        go->FinishCreate();
        return Ref<GameObject>(go);
    }

    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        std::function<std::unique_ptr<Component>(const Component&)> cloner;
        if constexpr (std::is_copy_constructible_v<T>) cloner = &CloneOf<T>;
        const MethodTable* table = nullptr;
        if constexpr (std::is_base_of_v<Behaviour, T>) table = detail::MethodsOf<T>();
        AddComponentImpl(std::move(c), std::move(cloner), table);
        return Ref<T>(raw);
    }

    template <class T>
    Ref<T> GetComponent() const {
        for (auto& c : components)
            if (!c->destroyMarked)
                if (auto* t = dynamic_cast<T*>(c.get())) return Ref<T>(t);
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetComponents() const {
        std::vector<Ref<T>> out;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.emplace_back(t);
        return out;
    }
    template <class T>
    Ref<T> GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent)
            if (auto r = g->GetComponent<T>()) return r;
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<Ref<T>> out;
        CollectInChildren<T>(out, includeInactive, true);
        return out;
    }
    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? Ref<T>() : all.front();
    }

    Transform* GetTransform() const { return transform; }
    GameObject* Parent() const { return parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    Scene* GetScene() const;

    const std::string& Tag() const { return tag; }
    void SetTag(std::string t) { tag = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag == t; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyMarked() const { return destroyMarked; }

    std::string Path() const;

    static Ref<GameObject> Find(const std::string& nameOrPath);
    static Ref<GameObject> FindWithTag(const std::string& tag);
    static std::vector<Ref<GameObject>> FindGameObjectsWithTag(const std::string& tag);
    template <class T>
    static Ref<T> FindObjectOfType(bool includeInactive = false) {
        Ref<T> found;
        ForEachRoot([&](GameObject* root) {
            if (found) return;
            auto all = root->GetComponentsInChildren<T>(includeInactive);
            if (!all.empty()) found = all.front();
        });
        return found;
    }
    static void ForEachRoot(const std::function<void(GameObject*)>& f);

private:
    friend class App;
    friend class Transform;
    friend class Scene;
    friend Ref<GameObject> Instantiate(const GameObject* original, ParentArg parent, bool worldPositionStays);
    GameObject() = default;

    template <class T>
    static std::unique_ptr<Component> CloneOf(const Component& c) {
        if constexpr (std::is_copy_constructible_v<T>)
            return std::make_unique<T>(static_cast<const T&>(c));
        else
            return nullptr;
    }

    template <class T>
    void CollectInChildren(std::vector<Ref<T>>& out, bool includeInactive, bool top) const {
        if (!top && !includeInactive && !activeSelf) return;
        if (top && !includeInactive && !ActiveInHierarchy()) return;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.emplace_back(t);
        for (auto& child : children) child->CollectInChildren<T>(out, includeInactive, false);
    }

    static GameObject* Construct(const std::string& name, Transform* parent);
    static GameObject* CloneTree(const GameObject* src, Transform* parent,
                                 std::vector<std::pair<Object*, Object*>>& pairs);
    void AttachTransform(std::unique_ptr<Transform> t,
                         std::function<std::unique_ptr<Component>(const Component&)> cloner);
    void FinishCreate();
    void AddComponentImpl(std::unique_ptr<Component> c,
                          std::function<std::unique_ptr<Component>(const Component&)> cloner,
                          const MethodTable* table);
    void SetActiveHierarchy(bool nowActive);

    GameObject* parent = nullptr;
    Scene* scene = nullptr;  // set on roots
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    Transform* transform = nullptr;
    std::string tag = "Untagged";
    bool activeSelf = true;
    bool destroyMarked = false;
    uint64_t creationSeq = 0;
};

template <class T>
Ref<T> Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : Ref<T>();
}

// Copies a subtree; handles into it are remapped to the copy.
Ref<GameObject> Instantiate(const GameObject* original, ParentArg parent = {}, bool worldPositionStays = false);
inline Ref<GameObject> Instantiate(const Ref<GameObject>& original, ParentArg parent = {},
                                   bool worldPositionStays = false) {
    if (!original) throw NullReference("Instantiate of a destroyed object");
    return Instantiate(original.Get(), parent, worldPositionStays);
}

// Marks for destruction at the end of the frame (step 12).
void Destroy(Object* object);
template <class T>
void Destroy(const Ref<T>& ref) {
    if (T* p = ref.Get()) Destroy(static_cast<Object*>(p));
}
void DontDestroyOnLoad(GameObject* go);
inline void DontDestroyOnLoad(const Ref<GameObject>& go) { DontDestroyOnLoad(go.Get()); }

// While one is alive, created objects wait to Awake until the outermost scope
// ends; then Awake and OnEnable run over the new subtrees in pre-order.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace eng
