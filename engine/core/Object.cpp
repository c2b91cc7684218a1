/*
 * Gives every object, copies included, a new id and its own anchor, so Refs to the original never
 * follow a copy.
 */
#include "engine/core/Object.h"

namespace eng {
namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object() : instanceId(nextInstanceId++), anchor(std::make_shared<detail::Anchor>()) { anchor->object = this; }

Object::Object(const Object& other)
    : instanceId(nextInstanceId++), name(other.name), anchor(std::make_shared<detail::Anchor>()) {
    anchor->object = this;
}

Object::~Object() { anchor->object = nullptr; }

}  // namespace eng
