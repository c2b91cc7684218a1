#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace eng {

Component::Component(const Component& other) : Object(other) {}

Transform* Component::GetTransform() const { return owner ? owner->GetTransform() : nullptr; }

const std::string& Component::Tag() const {
    static const std::string untagged = "Untagged";
    return owner ? owner->Tag() : untagged;
}

bool Component::CompareTag(const std::string& tag) const { return Tag() == tag; }

std::string Component::Path() const { return owner ? owner->Path() : Name(); }

}  // namespace eng
