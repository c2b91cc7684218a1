/*
 * Turns the text of a configuration message into an UpdateRequest, accepting loosely typed values
 * so that one oddly typed field does not reject the whole message.
 */
#include "game/services/UpdateRequest.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

template <class T>
void Read(const nlohmann::json& j, const char* key, T& field) {
    // A missing or null key leaves the field's default. For an int, "3" gives 3 and "abc" gives 0;
    // for a string, the number 7 becomes its JSON text, "7".
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if constexpr (std::is_same_v<T, int>) {
        if (it->is_number()) field = it->get<int>();
        else if (it->is_string()) field = std::atoi(it->get<std::string>().c_str());
    } else {
        if (it->is_string()) field = it->get<std::string>();
        else field = it->dump();
    }
}

}  // namespace

std::optional<UpdateRequest> UpdateRequest::Parse(const std::string& json) {
    // The false argument makes bad JSON a discarded value instead of an exception.
    nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    UpdateRequest r;
    Read(j, "update_type", r.update_type);
    Read(j, "play_version", r.play_version);
    Read(j, "package_name", r.package_name);
    Read(j, "first_updated_reward", r.first_updated_reward);
    Read(j, "title", r.title);
    Read(j, "content", r.content);
    Read(j, "interval", r.interval);
    return r;
}

}  // namespace game
