/*
 * Runs an httplib server on its own thread and answers client tests with known outcomes: a plain
 * body, an empty one, a 404, redirects, a held answer and a body cut short. The constructor
 * registers the routes, binds, starts the thread and returns once the server is running, so Base()
 * can be used straight away. Handlers run off the test's thread, so the release flag and the last
 * recorded request share one mutex.
 */
#include "tests/engine/net/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace nettest {

LoopbackServer::LoopbackServer() {
    http.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    http.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    http.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
        res.status = 404;
        res.set_content("nothing here", "text/plain");
    });
    http.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
    http.Get("/redirect-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/hostname");
    });
    http.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(mutex);
        // The predicate makes an earlier Release() count: the flag is never reset, so later
        // requests pass at once. Without a release the answer still goes out after 20 s.
        released.wait_for(lock, std::chrono::seconds(20), [this] { return isReleased; });
        res.set_content("late", "text/plain");
    });
    // Announces 1000 bytes, sends 100, then drops the connection.
    http.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(1000, "application/octet-stream",
                                 [](size_t offset, size_t, httplib::DataSink& sink) {
                                     // The provider is called again with offset 100 after the
                                     // first part, and returning false then aborts the transfer.
                                     if (offset > 0) return false;
                                     std::string part(100, 'x');
                                     sink.write(part.data(), part.size());
                                     return true;
                                 });
    });
    http.Get("/echo", [this](const httplib::Request& req, httplib::Response& res) {
        Record(req);
        res.set_content("ok", "text/plain");
    });
    http.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
        Record(req);
        res.set_content("stored", "text/plain");
    });
    // One request per connection, so stopping never waits on an idle keep-alive.
    http.set_keep_alive_max_count(1);
    // Binding here, before the thread starts, fixes the port that Base() reports.
    port = http.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    // Must come before stop: a handler still held in "/slow" would keep the join waiting for up to
    // 20 s.
    Release();
    http.stop();
    thread.join();
}

void LoopbackServer::Release() {
    {
        std::lock_guard lock(mutex);
        // Set under the mutex so a waiter cannot check the flag, miss the notify and then sleep.
        isReleased = true;
    }
    released.notify_all();
}

void LoopbackServer::Record(const httplib::Request& req) {
    std::lock_guard lock(mutex);
    last = Arrival{req.target, req.headers, req.params, {}};
    for (const auto& [name, part] : req.files) last.parts.push_back(part);
}

Arrival LoopbackServer::Last() {
    std::lock_guard lock(mutex);
    return last;
}

int LoopbackServer::RefusedPort() {
    // Port 0 lets the kernel choose a free port, getsockname reads it back, and closing the
    // never-listening socket leaves connections to it refused.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace nettest
