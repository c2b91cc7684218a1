// Cloud saves: download the stored document, upload a new one.
#include <nlohmann/json.hpp>

#include "server/InputRules.h"
#include "server/Routes.h"

namespace server {
namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// The uploaded bytes are one JSON object, a leading byte-order mark allowed.
// Validated without building a tree, so no nesting depth can hurt.
bool IsJsonObject(std::string_view text) {
    if (text.starts_with(Bom)) text.remove_prefix(Bom.size());
    size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos || text[first] != '{') return false;
    return nlohmann::json::accept(text);
}

}  // namespace

void AddCloudSaveRoutes(httplib::Server& http, RouteContext& ctx) {
    http.Get(R"(/request_quillbrook_farm\.py)", [&ctx](const httplib::Request& req, httplib::Response& res) {
        if (!ExpectQuery(req, res, {"userid"})) return;
        std::string user = req.get_param_value("userid");
        if (!InputRules::IsUserId(user)) {
            ReplyError(res, 400, "bad userid");
            return;
        }
        // No save yet: a document without "device" tells the game so.
        ReplyJson(res, ctx.saves.Get(user).value_or("{}"));
    });

    http.Post(R"(/submit_quillbrook_farm\.py)", [&ctx](const httplib::Request& req, httplib::Response& res) {
        if (!ExpectQuery(req, res, {"userid", "mode"})) return;
        std::string user = req.get_param_value("userid");
        std::string mode = req.get_param_value("mode");
        if (!InputRules::IsUserId(user) || !InputRules::IsUploadMode(mode)) {
            ReplyError(res, 400, "bad userid or mode");
            return;
        }
        if (!req.is_multipart_form_data() || req.files.size() != 1 || !req.has_file("filename")) {
            ReplyError(res, 400, "expected a multipart form with the one file field \"filename\"");
            return;
        }
        const httplib::MultipartFormData part = req.get_file_value("filename");
        if (part.filename != "ServerSaveData.json") {
            ReplyError(res, 400, "the file must be ServerSaveData.json");
            return;
        }
        if (part.content.size() > ctx.options.maxSaveBytes) {
            ReplyError(res, 413, "save too large");
            return;
        }
        if (!IsJsonObject(part.content)) {
            ReplyError(res, 400, "the save is not a JSON object");
            return;
        }
        ctx.saves.Put(user, part.content, mode);
        nlohmann::ordered_json answer = {{"user_id", user}, {"mode", mode}, {"submit_result", 0}, {"msg", "saved"}};
        ReplyJson(res, answer.dump());
    });
}

}  // namespace server
