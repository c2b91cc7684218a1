#pragma once
// Objects and their handles. Every engine object has an anchor shared with
// the Refs that point at it; destruction clears the anchor, so a Ref to a
// destroyed object reads null and never reaches a new object at its address.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Exceptions.h"

namespace eng {

class Object;

namespace detail {
struct Anchor {
    Object* object = nullptr;
};
}  // namespace detail

class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int InstanceId() const { return instanceId; }
    const std::string& Name() const { return name; }
    void SetName(std::string n) { name = std::move(n); }

    const std::shared_ptr<detail::Anchor>& GetAnchor() const { return anchor; }
    // True once the object has been destroyed (its handles read null).
    bool IsDead() const { return anchor->object == nullptr; }

protected:
    // Called by the destruction step: every Ref to this object reads null from now on.
    void ReleaseAnchor() { anchor->object = nullptr; }
    friend class App;

private:
    int instanceId;
    std::string name;
    std::shared_ptr<detail::Anchor> anchor;
};

// Weak, checked handle. operator-> on a dead handle throws NullReference.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr(p) {
        if (p) anchor = static_cast<const Object*>(p)->GetAnchor();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return anchor && anchor->object ? ptr : nullptr; }
    T* operator->() const {
        T* p = Get();
        if (!p) throw NullReference();
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    void Reset() {
        anchor.reset();
        ptr = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<detail::Anchor> anchor;
    T* ptr = nullptr;
};

// Remaps handles of a copied subtree from the original's objects to the copy's.
class RefVisitor {
public:
    virtual ~RefVisitor() = default;
    virtual Object* Map(Object* original) = 0;

    template <class T>
    void operator()(Ref<T>& ref) {
        T* old = ref.Get();
        if (!old) return;
        if (Object* mapped = Map(old)) {
            if (T* n = dynamic_cast<T*>(mapped)) ref = Ref<T>(n);
        }
    }
};

}  // namespace eng
