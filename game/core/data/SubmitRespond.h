#pragma once
// The upload endpoint's answer; the game does not read it.
#include <string>

#include "engine/json/JsonFields.h"

namespace game {

struct SubmitRespond {
    std::string user_id;
    std::string mode;  // "manual" or "auto"
    int submit_result = 0;
    std::string msg;
};
ENG_JSON_FIELDS(SubmitRespond, user_id, mode, submit_result, msg)

}  // namespace game
