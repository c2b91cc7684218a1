#pragma once
// Building and checking the addresses the game requests.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng::Url {

using Query = std::vector<std::pair<std::string, std::string>>;

// Percent-encodes UTF-8: A-Z a-z 0-9 "-_.~" kept, space as "+", every other
// byte as %XX in upper case.
std::string Escape(std::string_view text);

// base + path (exactly one '/' between them), then "?k=v&..." with keys and
// values escaped, in the given order; no '?' when the query is empty.
std::string Build(std::string_view base, std::string_view path, const Query& query = {});

// An absolute http or https address with a host.
bool IsWebUrl(std::string_view text);

// base with its port replaced (or added); empty when base is no web address.
std::string WithPort(std::string_view base, int port);

// The game server: the setting "server.base" (default http://127.0.0.1:40404).
std::string ServerBase();
std::string Server(std::string_view path, const Query& query = {});

}  // namespace eng::Url
