#pragma once
// What tweens are found by: a string compared byte for byte, or an object
// (by instance id, so it never matches a later object at the same address).
#include <string>

#include "engine/core/Object.h"

namespace eng {

class TweenId {
public:
    TweenId() = default;
    TweenId(std::string text) : kind(Kind::Text), text(std::move(text)) {}
    TweenId(const char* text) : TweenId(std::string(text ? text : "")) {}
    TweenId(const Object* object) : kind(object ? Kind::Instance : Kind::None), instance(object ? object->InstanceId() : 0) {}
    template <class T>
    TweenId(const Ref<T>& ref) : TweenId(static_cast<const Object*>(ref.Get())) {}

    bool IsSet() const { return kind != Kind::None; }
    bool operator==(const TweenId&) const = default;
    // For snapshots and logs: the text, or "#<instance id>".
    std::string ToString() const;

private:
    enum class Kind { None, Text, Instance };
    Kind kind = Kind::None;
    std::string text;
    int instance = 0;
};

}  // namespace eng
