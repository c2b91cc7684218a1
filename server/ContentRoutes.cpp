// The download manifest, the jigsaw chapter list and the bundle files.
#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "server/InputRules.h"
#include "server/Routes.h"

namespace server {
namespace {

// Bounds the stack buffer and the bytes handed over per provider call.
constexpr size_t FileChunk = 64 * 1024;

// The list is read again for each request, so an edited file takes effect without a restart.
void ServeList(RouteContext& ctx, const std::string& name, httplib::Response& res) {
    std::string error;
    auto text = ctx.content.ReadRewritten(name, ctx.publicBase, error);
    if (!text) {
        eng::Log::Error("content: " + error);
        ReplyError(res, 500, error);
        return;
    }
    ReplyJson(res, *text);
}

// The comparison is case-sensitive: a file ending in .JSON is sent as plain bytes.
std::string ContentType(const std::filesystem::path& file) {
    return file.extension() == ".json" ? "application/json; charset=utf-8" : "application/octet-stream";
}

}  // namespace

// The handlers keep a reference to ctx, which must therefore outlive the server's use of them.
void AddContentRoutes(httplib::Server& http, RouteContext& ctx) {
    http.Get(R"(/cgi-bin/quillbrook_farm/require_desc_file\.py)", [&ctx](const httplib::Request& req, httplib::Response& res) {
        if (!ExpectQuery(req, res, {"apk_version", "user_random_id"})) return;
        // Both values are checked for form only; neither affects which manifest is sent.
        if (!InputRules::IsVersionCode(req.get_param_value("apk_version")) ||
            !InputRules::IsRandomId(req.get_param_value("user_random_id"))) {
            ReplyError(res, 400, "bad apk_version or user_random_id");
            return;
        }
        ServeList(ctx, "manifest.json", res);
    });

    http.Get(R"(/cgi-bin/quillbrook_farm/jigsaw/require_jigsaw_desc\.py)",
             [&ctx](const httplib::Request& req, httplib::Response& res) {
                 if (!ExpectQuery(req, res, {"apk_version"})) return;
                 if (!InputRules::IsVersionCode(req.get_param_value("apk_version"))) {
                     ReplyError(res, 400, "bad apk_version");
                     return;
                 }
                 ServeList(ctx, "chapters.json", res);
             });

    // Bundle files: the URL path is the file's path inside the served folder.
    http.Get(R"(/quillbrook_farm/(.*))", [&ctx](const httplib::Request& req, httplib::Response& res) {
        if (!req.params.empty()) {
            ReplyError(res, 400, "bundle files take no query");
            return;
        }
        std::filesystem::path file;
        // The prefix is put back because the pattern captures only what follows it. It uses up one
        // of the eight segments Find allows, leaving seven for the request.
        switch (ctx.content.Find("quillbrook_farm/" + req.matches[1].str(), file)) {
            case ContentFolder::Lookup::Malformed:
                ReplyError(res, 400, "bad file path");
                return;
            case ContentFolder::Lookup::Missing:
                ReplyError(res, 404, "no such file");
                return;
            case ContentFolder::Lookup::Found:
                break;
        }
        // The provider runs after this handler has returned, so the stream needs shared ownership.
        // A plain ifstream captured by value would not do either, as the provider is stored in a
        // copyable std::function.
        auto in = std::make_shared<std::ifstream>(file, std::ios::binary);
        std::error_code ec;
        auto size = std::filesystem::file_size(file, ec);
        // The file can vanish between Find and the opening, so this answers just as a missing file
        // does.
        if (!*in || ec) {
            ReplyError(res, 404, "no such file");
            return;
        }
        // The provider is called repeatedly until the announced size is sent: 150000 bytes go out
        // as 65536, 65536 and 18928.
        res.set_content_provider(static_cast<size_t>(size), ContentType(file),
                                 [in](size_t offset, size_t length, httplib::DataSink& sink) {
                                     char chunk[FileChunk];
                                     // Seeking on each call makes the read follow the requested
                                     // offset rather than the stream's last position, which also
                                     // serves range requests.
                                     in->seekg(static_cast<std::streamoff>(offset));
                                     in->read(chunk, static_cast<std::streamsize>(std::min(length, FileChunk)));
                                     std::streamsize n = in->gcount();
                                     // Nothing left to read before the announced size is reached,
                                     // for instance because the file shrank; returning false
                                     // aborts the transfer.
                                     if (n <= 0) return false;
                                     return sink.write(chunk, static_cast<size_t>(n));
                                 });
    });
}

}  // namespace server
