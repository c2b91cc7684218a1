#pragma once
// One HTTP (or file://) transfer. Requests are main-thread objects held by
// shared_ptr; they advance only inside Http::Poll, so IsDone, progress and
// results never change between two polls. Destroying a request aborts it.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

class Texture2D;

enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError };

// One part of a multipart form: field name, file name, content type, bytes.
struct MultipartPart {
    std::string name;
    std::string fileName;
    std::string contentType;
    std::string bytes;
};

class HttpRequest {
public:
    static std::shared_ptr<HttpRequest> Get(std::string url);
    static std::shared_ptr<HttpRequest> PostMultipart(std::string url, std::vector<MultipartPart> form);

    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Seconds of unscaled game time after Send; 0 or less waits for ever.
    void SetTimeout(int seconds);
    void SetHeader(const std::string& key, const std::string& value);
    void Send();
    void Abort();

    bool IsDone() const { return stage == Stage::Done; }
    HttpResult Result() const { return result; }
    long ResponseCode() const { return responseCode; }
    const std::string& Error() const { return error; }
    const std::string& Text() const { return body; }
    std::span<const std::uint8_t> Data() const;
    float DownloadProgress() const;
    // The body decoded as an image once the transfer succeeded; null before,
    // on failure, or when the body is no image. Defined beside the textures
    // (engine/render), so only code that links the renderers calls it.
    std::shared_ptr<Texture2D> Texture() const;

    const std::string& RequestUrl() const { return url; }
    const std::string& Method() const { return method; }
    int Timeout() const { return timeoutSeconds; }

private:
    friend class HttpEngine;
    struct Transfer;
    enum class Stage { Created, Running, Settled, Done };

    HttpRequest(std::string method, std::string url);

    // Called by the engine's poll only.
    void Advance(double now);
    void FinishCurl(int curlCode);
    bool WaitsOnSocket() const;

    void StartCurl();
    void StartFile();
    void StopTransfer();
    // Records an outcome that the next poll publishes.
    void Settle(HttpResult r, std::string text);
    // Publishes an outcome now; inside a poll only.
    void Finish(HttpResult r, std::string text);
    void AdvanceFile();
    void UpdateLength();

    std::string method;
    std::string url;
    std::vector<MultipartPart> form;
    std::vector<std::pair<std::string, std::string>> headers;
    int timeoutSeconds = 0;

    Stage stage = Stage::Created;
    HttpResult result = HttpResult::InProgress;
    long responseCode = 0;
    std::string error;
    std::string body;
    std::string reason;               // reason phrase of the last status line
    std::int64_t received = 0;        // body bytes so far
    std::int64_t contentLength = -1;  // -1 while unknown
    HttpResult settledResult = HttpResult::InProgress;
    std::string settledError;
    std::optional<double> startTime;  // unscaled time of Send

    std::unique_ptr<Transfer> transfer;
};

}  // namespace eng
