#pragma once
// An HTTP server on 127.0.0.1 at an ephemeral port for the client's tests:
// fixed answers, a held answer released by the test, and a record of what
// arrived.
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

struct Arrival {
    std::string target;  // path and query exactly as sent
    httplib::Headers headers;
    httplib::Params params;
    std::vector<httplib::MultipartFormData> parts;
};

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();

    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port); }
    // Lets every held "/slow" answer go.
    void Release();
    Arrival Last();

    // A port where nothing listens.
    static int RefusedPort();

private:
    void Record(const httplib::Request& req);

    httplib::Server http;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::condition_variable released;
    bool isReleased = false;
    Arrival last;
};

}  // namespace nettest
