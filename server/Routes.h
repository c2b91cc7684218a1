#pragma once
// Route tables of the game server, one per concern, and the checks they share.
#include <httplib.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "server/ContentFolder.h"
#include "server/GiftStore.h"
#include "server/SaveStore.h"
#include "server/ServerOptions.h"

namespace server {

struct RouteContext {
    const ServerOptions& options;
    ContentFolder& content;
    SaveStore& saves;
    GiftStore& gifts;
    std::string publicBase;
};

void AddContentRoutes(httplib::Server& http, RouteContext& ctx);
void AddCloudSaveRoutes(httplib::Server& http, RouteContext& ctx);
void AddGiftRoutes(httplib::Server& http, RouteContext& ctx);

// Answers {"error": message} with the status.
void ReplyError(httplib::Response& res, int status, const std::string& message);
void ReplyJson(httplib::Response& res, const std::string& body);

// The query holds exactly these keys, each once; otherwise answers 400.
bool ExpectQuery(const httplib::Request& req, httplib::Response& res, std::initializer_list<std::string_view> keys);

}  // namespace server
