#pragma once
// The process's transfers: one libcurl multi handle and the live requests.
// Main thread only; Http::Poll is its only driver.
#include <optional>
#include <string>
#include <vector>

namespace eng {

class HttpRequest;

class HttpEngine {
public:
    static HttpEngine& Instance();

    void Poll(double now);
    void Wait(int milliseconds);

    void Add(HttpRequest* request);
    void Remove(HttpRequest* request);
    int LiveCount() const { return static_cast<int>(live.size()); }

    void* Multi();  // CURLM*
    std::optional<double> LastPoll() const { return lastPoll; }

    std::vector<std::string> roots;

private:
    HttpEngine();
    ~HttpEngine();

    void* multi = nullptr;
    std::vector<HttpRequest*> live;
    std::optional<double> lastPoll;
};

}  // namespace eng
