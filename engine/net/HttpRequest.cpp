/*
 * Runs one transfer as a small state machine, from Created through Running to Done. Send registers
 * the request with the engine and starts either a libcurl handle or a chunked file read. Failures
 * at the start and aborts go through Settled, so that callers see them only after the next poll.
 * Completed transfers arrive through FinishCurl or AdvanceFile, and time-outs through Advance.
 * Every ending releases its resources through StopTransfer.
 */
#include "engine/net/HttpRequest.h"

#include "engine/net/HttpPump.h"

#include <curl/curl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/net/FileUrl.h"
#include "engine/net/HttpEngine.h"
#include "engine/net/HttpStatus.h"
#include "engine/net/Url.h"

namespace eng {
namespace {

// file:// reads: 64 KiB chunks, at most 1 MiB per request and poll.
constexpr std::size_t FileChunk = 64 * 1024;
constexpr int FileChunksPerPoll = 16;
// Wall-time backstop on top of the game-time time-out.
constexpr long BackstopSeconds = 30;

// Accepts visible ASCII except the listed separators; a colon, for example, would end the name
// early in the line that StartCurl builds.
bool IsHeaderName(const std::string& key) {
    if (key.empty()) return false;
    return std::all_of(key.begin(), key.end(), [](unsigned char c) {
        return c > 0x20 && c < 0x7F && c != ':' && c != '(' && c != ')' && c != ',' && c != ';' && c != '"';
    });
}

// A line break would end this header and begin another, and a zero byte would cut the C string
// handed to libcurl.
bool IsHeaderValue(const std::string& value) {
    return std::none_of(value.begin(), value.end(), [](unsigned char c) { return c == '\r' || c == '\n' || c == 0; });
}

}  // namespace

// Holds either a libcurl transfer or a file read, as isFile tells. The raw libcurl pointers have
// no destructor here, so StopTransfer must run before this is dropped.
struct HttpRequest::Transfer {
    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* headerList = nullptr;
    bool inMulti = false;

    bool isFile = false;
    std::filesystem::path file;
    std::ifstream in;
    bool opened = false;

    // libcurl calls this for each piece of the body and fails the transfer if the return value
    // differs from the bytes offered.
    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<HttpRequest*>(user);
        size_t n = size * count;
        r->body.append(data, n);
        r->received += static_cast<std::int64_t>(n);
        return n;
    }

    // Keeps the reason phrase of the last status line ("HTTP/1.1 404 Not Found").
    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto* r = static_cast<HttpRequest*>(user);
        size_t n = size * count;
        std::string_view line(data, n);
        if (line.starts_with("HTTP/")) {
            // Each redirect brings its own status line, so the phrase of an earlier response must
            // not survive.
            r->reason.clear();
            // The phrase follows the second space: in "HTTP/1.1 404 Not Found" the spaces are at 8
            // and 12, so it starts at 13. Without a second space, reason stays empty.
            size_t code = line.find(' ');
            size_t text = code == std::string_view::npos ? code : line.find(' ', code + 1);
            if (text != std::string_view::npos) {
                std::string_view phrase = line.substr(text + 1);
                while (!phrase.empty() && (phrase.back() == '\r' || phrase.back() == '\n')) phrase.remove_suffix(1);
                r->reason = std::string(phrase);
            }
        }
        return n;
    }
};

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url) {
    return std::shared_ptr<HttpRequest>(new HttpRequest("GET", std::move(url)));
}

std::shared_ptr<HttpRequest> HttpRequest::PostMultipart(std::string url, std::vector<MultipartPart> form) {
    auto r = std::shared_ptr<HttpRequest>(new HttpRequest("POST", std::move(url)));
    r->form = std::move(form);
    return r;
}

HttpRequest::HttpRequest(std::string method, std::string url) : method(std::move(method)), url(std::move(url)) {}

// The engine's list does not own requests, so leaving it here keeps the next poll from following a
// dead pointer.
HttpRequest::~HttpRequest() {
    StopTransfer();
    HttpEngine::Instance().Remove(this);
}

// Fixed once sent, because StartCurl has by then derived libcurl's own limit from it.
void HttpRequest::SetTimeout(int seconds) {
    if (stage != Stage::Created) {
        Log::Warning("HTTP time-out set after Send is ignored");
        return;
    }
    timeoutSeconds = std::max(seconds, 0);
}

void HttpRequest::SetHeader(const std::string& key, const std::string& value) {
    if (stage != Stage::Created) {
        Log::Warning("HTTP header set after Send is ignored: " + key);
        return;
    }
    if (!IsHeaderName(key) || !IsHeaderValue(value)) {
        Log::Error("HTTP header rejected: invalid name or line break in value");
        return;
    }
    headers.emplace_back(key, value);
}

// A view into body, not a copy: it must not outlive the request or a change to the body.
std::span<const std::uint8_t> HttpRequest::Data() const {
    return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
}

// With 512 of 2048 bytes received this gives 0.25. While the length is unknown or zero it stays 0
// and jumps to 1 when done, even after a failure.
float HttpRequest::DownloadProgress() const {
    if (contentLength > 0)
        return static_cast<float>(std::min<double>(1.0, static_cast<double>(received) / contentLength));
    return stage == Stage::Done ? 1.f : 0.f;
}

void HttpRequest::Send() {
    if (stage != Stage::Created) {
        Log::Warning("HTTP request sent twice or after Abort; ignored");
        return;
    }
    // A running app polls requests in its services step.
    if (App::Exists()) HttpPump::Ensure();
    auto& engine = HttpEngine::Instance();
    // Empty if no poll has run yet; Advance then fills in the time of the first one.
    startTime = engine.LastPoll();
    engine.Add(this);
    // Must precede the start calls: they may settle the request at once, and setting Running
    // afterwards would overwrite that outcome.
    stage = Stage::Running;
    if (FileUrl::Is(url))
        StartFile();
    else
        StartCurl();
}

void HttpRequest::Abort() {
    // A request that was never sent is not in the list yet, and without this no poll would publish
    // its abort. Settled and Done requests keep the outcome they have.
    if (stage == Stage::Created) HttpEngine::Instance().Add(this);
    if (stage == Stage::Created || stage == Stage::Running) Settle(HttpResult::ConnectionError, "Request aborted");
}

void HttpRequest::StartFile() {
    // Methods other than GET get no path and so end as unsupported.
    auto path = method == "GET" ? FileUrl::Resolve(url, HttpEngine::Instance().roots) : std::nullopt;
    if (!path) {
        Settle(HttpResult::ConnectionError, "Unsupported URL");
        return;
    }
    transfer = std::make_unique<Transfer>();
    transfer->isFile = true;
    transfer->file = *path;
}

void HttpRequest::StartCurl() {
    if (!Url::IsWebUrl(url)) {
        Settle(HttpResult::ConnectionError, "Unsupported URL");
        return;
    }
    transfer = std::make_unique<Transfer>();
    CURL* easy = curl_easy_init();
    transfer->easy = easy;
    if (!easy) {
        Settle(HttpResult::ConnectionError, "Cannot connect to destination host");
        return;
    }
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Applies the same limit to redirect targets, which the URL check above never sees.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "quillbrook/" QB_APP_VERSION);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    // The sum is a long, as libcurl's variadic call requires. A time-out of 10 gives libcurl 40
    // seconds of real time, so the game-time check in Advance normally fires first.
    if (timeoutSeconds > 0) curl_easy_setopt(easy, CURLOPT_TIMEOUT, timeoutSeconds + BackstopSeconds);

    for (const auto& [key, value] : headers)
        transfer->headerList = curl_slist_append(transfer->headerList, (key + ": " + value).c_str());
    if (method == "POST") {
        // Post at once instead of waiting for a "100 Continue".
        transfer->headerList = curl_slist_append(transfer->headerList, "Expect:");
        transfer->mime = curl_mime_init(easy);
        for (const auto& part : form) {
            curl_mimepart* p = curl_mime_addpart(transfer->mime);
            curl_mime_name(p, part.name.c_str());
            // Copies the bytes; the explicit size lets them contain zeros.
            curl_mime_data(p, part.bytes.data(), part.bytes.size());
            if (!part.fileName.empty()) curl_mime_filename(p, part.fileName.c_str());
            if (!part.contentType.empty()) curl_mime_type(p, part.contentType.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer->mime);
    }
    // libcurl keeps only the pointers to this list and the form, so both must outlive the easy
    // handle.
    if (transfer->headerList) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);

    // On failure inMulti is still false, so StopTransfer frees the handle without trying to detach
    // it.
    if (curl_multi_add_handle(static_cast<CURLM*>(HttpEngine::Instance().Multi()), easy) != CURLM_OK) {
        Settle(HttpResult::ConnectionError, "Cannot connect to destination host");
        return;
    }
    transfer->inMulti = true;
}

// The order matters: detach from the multi handle, clean up the easy handle, then free the form
// and headers it refers to. A second call finds no transfer and does nothing.
void HttpRequest::StopTransfer() {
    if (!transfer) return;
    if (transfer->easy) {
        if (transfer->inMulti)
            curl_multi_remove_handle(static_cast<CURLM*>(HttpEngine::Instance().Multi()), transfer->easy);
        curl_easy_cleanup(transfer->easy);
    }
    if (transfer->mime) curl_mime_free(transfer->mime);
    if (transfer->headerList) curl_slist_free_all(transfer->headerList);
    transfer.reset();
}

void HttpRequest::Settle(HttpResult r, std::string text) {
    StopTransfer();
    settledResult = r;
    settledError = std::move(text);
    stage = Stage::Settled;
}

// A ProtocolError keeps its body, so the text of an error page stays readable.
void HttpRequest::Finish(HttpResult r, std::string text) {
    StopTransfer();
    // A broken transfer's partial body is not content.
    if (r == HttpResult::ConnectionError) body.clear();
    result = r;
    error = std::move(text);
    stage = Stage::Done;
}

// Settled outcomes are published before any time-out is considered. The stage is tested again
// after the transfer step because a file may have finished in it. With a start at 10 and a
// time-out of 5, a request still running at 15 fails.
void HttpRequest::Advance(double now) {
    if (stage == Stage::Settled) {
        Finish(settledResult, std::move(settledError));
        return;
    }
    if (stage != Stage::Running) return;
    if (!startTime) startTime = now;
    if (transfer && transfer->isFile)
        AdvanceFile();
    else
        UpdateLength();
    // A wait counts as reached 1 µs early, as every game timer does.
    if (stage == Stage::Running && timeoutSeconds > 0 && now - *startTime >= timeoutSeconds - 1e-6)
        Finish(HttpResult::ConnectionError, "Request timeout");
}

bool HttpRequest::WaitsOnSocket() const {
    return stage == Stage::Running && transfer && !transfer->isFile;
}

void HttpRequest::UpdateLength() {
    if (!transfer || !transfer->easy) return;
    // libcurl reports -1 for an unknown length, in which case the earlier value stays.
    curl_off_t length = -1;
    if (curl_easy_getinfo(transfer->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length >= 0)
        contentLength = length;
}

// Status and length are read first because Finish frees the handle. A transfer error outranks the
// status: a 404 whose body breaks off is a ConnectionError, though ResponseCode still gives 404.
void HttpRequest::FinishCurl(int curlCode) {
    if (stage != Stage::Running || !transfer || !transfer->easy) return;
    long status = 0;
    curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
    responseCode = status;
    UpdateLength();
    auto code = static_cast<CURLcode>(curlCode);
    if (code != CURLE_OK)
        Finish(HttpResult::ConnectionError, HttpStatus::TransferErrorText(curlCode));
    else if (status >= 400)
        Finish(HttpResult::ProtocolError, HttpStatus::StatusLine(status, reason));
    else
        Finish(HttpResult::Success, "");
}

void HttpRequest::AdvanceFile() {
    // Finish destroys the transfer and leaves this reference dangling, so the code returns
    // straight after each call.
    Transfer& t = *transfer;
    if (!t.opened) {
        std::error_code ec;
        bool regular = std::filesystem::is_regular_file(t.file, ec);
        // This size fixes how much is read; bytes appended to the file later are ignored.
        auto size = regular ? std::filesystem::file_size(t.file, ec) : 0;
        if (regular && !ec) t.in.open(t.file, std::ios::binary);
        if (!regular || ec || !t.in) {
            Finish(HttpResult::ConnectionError, "Cannot connect to destination host");
            return;
        }
        t.opened = true;
        contentLength = static_cast<std::int64_t>(size);
        body.reserve(size);
    }
    char chunk[FileChunk];
    // A 3 MiB file takes three polls. An empty one skips the loop and succeeds in the poll that
    // opens it.
    for (int i = 0; i < FileChunksPerPoll && received < contentLength; ++i) {
        auto want = static_cast<std::streamsize>(std::min<std::int64_t>(FileChunk, contentLength - received));
        t.in.read(chunk, want);
        std::streamsize n = t.in.gcount();
        body.append(chunk, static_cast<std::size_t>(n));
        received += n;
        // A short read at the end of the file sets other flags, not bad, so it is handled below
        // instead of failing.
        if (t.in.bad()) {
            Finish(HttpResult::ConnectionError, "Cannot connect to destination host");
            return;
        }
        // A file that shrank since it was opened ends early.
        if (n < want) contentLength = received;
    }
    if (received >= contentLength) Finish(HttpResult::Success, "");
}

}  // namespace eng
