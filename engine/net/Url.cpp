/*
 * Builds request addresses and checks them with libcurl's URL parser. Build joins base, path and
 * escaped query as plain text without parsing anything, and Server applies it to the configured
 * base. IsWebUrl and WithPort go through ParseWeb instead, whose handle is freed by UrlDeleter on
 * every return path.
 */
#include "engine/net/Url.h"

#include <curl/curl.h>

#include <memory>

#include "engine/core/Settings.h"

namespace eng::Url {
namespace {

constexpr const char* DefaultServerBase = "http://127.0.0.1:40404";

bool HasControlOrSpace(std::string_view text) {
    // The unsigned type matters: where char is signed, UTF-8 bytes from 0x80 up would be negative
    // and pass the <= 0x20 test.
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7F) return true;
    return false;
}

struct UrlDeleter {
    void operator()(CURLU* h) const { curl_url_cleanup(h); }
};
using UrlHandle = std::unique_ptr<CURLU, UrlDeleter>;

std::string Part(CURLU* h, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(h, part, &value, 0) != CURLUE_OK || !value) return {};
    std::string out(value);
    // libcurl allocated the text, so it must go back through curl_free once copied.
    curl_free(value);
    return out;
}

// Parses an absolute http(s) address; null for anything else.
UrlHandle ParseWeb(std::string_view text) {
    if (text.empty() || HasControlOrSpace(text)) return nullptr;
    UrlHandle h(curl_url());
    if (!h) return nullptr;
    // libcurl needs a terminated string, which a string_view does not promise.
    std::string copy(text);
    if (curl_url_set(h.get(), CURLUPART_URL, copy.c_str(), 0) != CURLUE_OK) return nullptr;
    std::string scheme = Part(h.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https") return nullptr;
    if (Part(h.get(), CURLUPART_HOST).empty()) return nullptr;
    return h;
}

}  // namespace

std::string Escape(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Three output bytes per input byte is the worst case, so the loop never reallocates.
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                    c == '_' || c == '.' || c == '~';
        if (keep) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            // The high half of the byte comes first: '/' is 0x2F and becomes %2F.
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string Build(std::string_view base, std::string_view path, const Query& query) {
    while (!base.empty() && base.back() == '/') base.remove_suffix(1);
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::string out(base);
    if (!path.empty()) {
        out += '/';
        out += path;
    }
    char sep = '?';
    for (const auto& [key, value] : query) {
        out += sep;
        out += Escape(key);
        out += '=';
        out += Escape(value);
        sep = '&';
    }
    return out;
}

bool IsWebUrl(std::string_view text) { return ParseWeb(text) != nullptr; }

std::string WithPort(std::string_view base, int port) {
    if (port <= 0 || port > 65535) return {};
    UrlHandle h = ParseWeb(base);
    if (!h) return {};
    std::string path = Part(h.get(), CURLUPART_PATH);
    std::string out = Part(h.get(), CURLUPART_SCHEME) + "://" + Part(h.get(), CURLUPART_HOST) + ":" +
                      std::to_string(port);
    if (path != "/") out += path;
    return out;
}

std::string ServerBase() { return Settings::Get<std::string>("server.base", DefaultServerBase); }

std::string Server(std::string_view path, const Query& query) { return Build(ServerBase(), path, query); }

}  // namespace eng::Url
