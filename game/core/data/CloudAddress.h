#pragma once
// The cloud save's requests: their address and the check of a downloaded document.
#include <string>
#include <string_view>

#include "engine/net/Url.h"
#include "game/core/data/SaveData.h"

namespace game {

// The scheme and host of the game server at the cloud port (setting
// "cloud.port", default 40404), the path, and every query value escaped.
std::string CloudUrl(std::string_view path, const eng::Url::Query& query);

// Why a downloaded document cannot be shown or applied: a value out of its
// range, or a document of another player than the one asked for. Empty when fine.
std::string CloudDocumentProblem(const SaveData& data, const std::string& requestedId);

}  // namespace game
