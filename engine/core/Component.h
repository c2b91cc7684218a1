#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override = default;

    GameObject* GetGameObject() const { return owner; }
    Transform* GetTransform() const;
    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const;
    // Slash-separated path from the root, for logs.
    std::string Path() const;

    template <class T>
    Ref<T> GetComponent() const;

    // Reports the handles this component holds, so a copy of its subtree can
    // point them at the copy's objects.
    virtual void VisitRefs(RefVisitor&) {}

    uint64_t CreationSeq() const { return creationSeq; }

protected:
    friend class GameObject;
    friend class App;
    GameObject* owner = nullptr;
    uint64_t creationSeq = 0;
    std::function<std::unique_ptr<Component>(const Component&)> cloner;
    bool destroyMarked = false;
};

}  // namespace eng
