/*
 * Drives all transfers from one poll: libcurl moves its sockets, finished handles are mapped back
 * to their requests, then each live request advances and the done ones leave the list. The list
 * holds plain pointers, so a request must remove itself before it dies.
 */
#include "engine/net/Http.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/net/HttpEngine.h"
#include "engine/net/HttpRequest.h"

namespace eng {

HttpEngine& HttpEngine::Instance() {
    static HttpEngine engine;
    return engine;
}

HttpEngine::HttpEngine() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpEngine::~HttpEngine() {
    if (multi) curl_multi_cleanup(static_cast<CURLM*>(multi));
}

void* HttpEngine::Multi() {
    if (!multi) multi = curl_multi_init();
    return multi;
}

void HttpEngine::Add(HttpRequest* request) {
    if (std::find(live.begin(), live.end(), request) == live.end()) live.push_back(request);
}

void HttpEngine::Remove(HttpRequest* request) { std::erase(live, request); }

void HttpEngine::Poll(double now) {
    // Recorded even when idle, because Send takes this as a new request's start time.
    lastPoll = now;
    if (live.empty()) return;
    auto* m = static_cast<CURLM*>(Multi());

    int running = 0;
    CURLMcode mc = curl_multi_perform(m, &running);
    if (mc != CURLM_OK) Log::Error(std::string("HTTP poll failed: ") + curl_multi_strerror(mc));
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(m, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        HttpRequest* request = nullptr;
        // Reads back the pointer that StartCurl stored. The result is passed by value since
        // FinishCurl frees the handle, after which msg is no longer valid.
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&request));
        if (request) request->FinishCurl(static_cast<int>(msg->data.result));
    }

    // Finishing removes requests from the list; walk a copy.
    std::vector<HttpRequest*> current = live;
    for (HttpRequest* r : current) r->Advance(now);
    std::erase_if(live, [](HttpRequest* r) { return r->stage == HttpRequest::Stage::Done; });
}

// Returns at once if even one live request could advance without a socket, as sleeping would only
// delay it.
void HttpEngine::Wait(int milliseconds) {
    if (milliseconds <= 0 || live.empty()) return;
    // Published outcomes and file reads need no socket: the next poll has work.
    for (HttpRequest* r : live)
        if (!r->WaitsOnSocket()) return;
    auto* m = static_cast<CURLM*>(Multi());
    int fds = 0;
    // Unlike curl_multi_wait, this sleeps even when libcurl has no socket to watch yet, so a
    // waiting loop does not spin.
    curl_multi_poll(m, nullptr, 0, milliseconds, &fds);
}

namespace Http {

void Poll(double unscaledTime) { HttpEngine::Instance().Poll(unscaledTime); }

void Wait(int milliseconds) { HttpEngine::Instance().Wait(milliseconds); }

void SetAllowedFileRoots(std::vector<std::string> roots) { HttpEngine::Instance().roots = std::move(roots); }

std::vector<std::string> AllowedFileRoots() { return HttpEngine::Instance().roots; }

int LiveCount() { return HttpEngine::Instance().LiveCount(); }

}  // namespace Http
}  // namespace eng
