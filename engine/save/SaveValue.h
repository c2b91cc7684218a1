#pragma once
// How each stored type is tagged and written. Values are JSON text:
// a DateTime is its ticks, a map with non-string keys (Dictionary<int,int>)
// is [[k,v],...] in enumeration order, a record is its JSON object. Lists and
// arrays share one tag, so a key saved as one loads as the other.
#include <cstdint>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/json/Json.h"
#include "engine/time/DateTime.h"

namespace eng::SaveFile::detail {

template <class T>
concept PairSequence = json::SequenceLike<T> && json::Pair<json::ElementOf<T>>;

template <class T>
std::string TypeTag() {
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, int32_t>)
        return "int";
    else if constexpr (std::is_same_v<T, int64_t>)
        return "long";
    else if constexpr (std::is_same_v<T, float>)
        return "float";
    else if constexpr (std::is_same_v<T, std::string>)
        return "string";
    else if constexpr (std::is_same_v<T, DateTime>)
        return "DateTime";
    else if constexpr (json::Record<T>)
        return EngJsonRecordName(static_cast<const T*>(nullptr));
    else if constexpr (PairSequence<T>)
        return "Dictionary<" + TypeTag<typename json::ElementOf<T>::first_type>() + "," +
               TypeTag<typename json::ElementOf<T>::second_type>() + ">";
    else if constexpr (json::MapLike<T>)
        return "Dictionary<" + TypeTag<json::KeyOf<T>>() + "," + TypeTag<json::MappedOf<T>>() + ">";
    else if constexpr (json::SetLike<T>)
        return "HashSet<" + TypeTag<json::KeyOf<T>>() + ">";
    else if constexpr (json::SequenceLike<T>)
        return "List<" + TypeTag<json::ElementOf<T>>() + ">";
    else
        static_assert(sizeof(T) == 0, "the save store keeps no values of this type");
}

// A value with no stored form (a NaN or infinite float, alone or inside a
// list or record) throws ArgumentOutOfRange naming the key, before anything
// is written, so the key keeps its last good value.
template <class T>
std::string Encode(const std::string& key, const T& value) {
    if constexpr (std::is_same_v<T, DateTime>) {
        return std::to_string(value.Ticks());
    } else {
        try {
            return json::ToJson(value);
        } catch (const ArgumentOutOfRange& e) {
            throw ArgumentOutOfRange("SaveFile: cannot save key '" + key + "': " + e.what());
        }
    }
}

template <class T>
bool Decode(const std::string& text, T& out, std::string* error) {
    if constexpr (std::is_same_v<T, DateTime>) {
        int64_t ticks = 0;
        if (!json::FromJsonValue(text, ticks, error)) return false;
        try {
            out = DateTime::FromTicks(ticks);
        } catch (const ArgumentOutOfRange& e) {
            *error = e.what();
            return false;
        }
        return true;
    } else {
        return json::FromJsonValue(text, out, error);
    }
}

}  // namespace eng::SaveFile::detail
