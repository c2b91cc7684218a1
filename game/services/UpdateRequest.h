#pragma once
// The update configuration the update-checker library publishes for the app.
#include <optional>
#include <string>

namespace game {

struct UpdateRequest {
    int update_type = 0;  // 1 at launch, 2 every `interval` deals, 3 forced; others: no prompt
    int play_version = 0;
    std::string package_name;
    std::string first_updated_reward;
    std::string title;
    std::string content;
    int interval = 0;

    // The record of a configuration message (a JSON object keyed by the field
    // names; missing keys stay 0 or empty); nothing when it is not a JSON object.
    static std::optional<UpdateRequest> Parse(const std::string& json);
};

}  // namespace game
