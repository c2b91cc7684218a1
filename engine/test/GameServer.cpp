/*
 * Serves HTTP/1.1 to tests on a loopback port, with no thread of its own: clients are served just
 * while AdvanceTo runs, and delays count in the game time it is given. Each step accepts, reads
 * and parses, then sends the answers that are due. A complete request is recorded and its answer
 * chosen at once, from an exact route, then a folder, else 404. A connection carries one request
 * and closes after the answer. There are no locks, so calls need to come from one thread at a
 * time.
 */
#include "engine/test/GameServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Exceptions.h"

namespace eng::test {
namespace {

// Lets an answer go out in this step when rounding puts its due time a hair above now.
constexpr double kTimeEpsilon = 1e-6;
constexpr size_t kMaxHeaderBytes = 64 * 1024;
constexpr size_t kMaxBodyBytes = 64 * 1024 * 1024;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX is a byte; in a query "+" is a space too. A broken escape stays as written.
std::string Decode(const std::string& s, bool plusIsSpace) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (plusIsSpace && s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && HexValue(s[i + 1]) >= 0 && HexValue(s[i + 2]) >= 0) {
            // %41 is 4 * 16 + 1 = 65, the letter A. Both digits have to be there, so 100% and %4
            // keep their text.
            out += static_cast<char>(HexValue(s[i + 1]) * 16 + HexValue(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> QueryPairs(std::string query) {
    std::vector<std::pair<std::string, std::string>> pairs;
    if (size_t hash = query.find('#'); hash != std::string::npos) query.resize(hash);
    size_t start = 0;
    while (start < query.size()) {
        // Split first, decode after, so an escaped & stays in its value: a=1%262&b gives a with
        // 1&2, and b with an empty value.
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        std::string item = query.substr(start, end - start);
        start = end + 1;
        if (item.empty()) continue;
        size_t eq = item.find('=');
        if (eq == std::string::npos)
            pairs.emplace_back(Decode(item, true), "");
        else
            pairs.emplace_back(Decode(item.substr(0, eq), true), Decode(item.substr(eq + 1), true));
    }
    return pairs;
}

std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

const std::string* Header(const std::vector<std::pair<std::string, std::string>>& headers, const std::string& name) {
    // Just the key is lowered, so name has to be passed in lower case. The first match wins, and
    // the pointer is good until the list changes.
    for (auto& [k, v] : headers)
        if (Lower(k) == name) return &v;
    return nullptr;
}

// A parameter of a header value: `name=value` or `name="value"`.
std::string Param(const std::string& value, const std::string& name) {
    size_t at = 0;
    while ((at = Lower(value).find(name + "=", at)) != std::string::npos) {
        // A match has to open the value or follow a ; or a space, so looking for name does not
        // stop inside filename=.
        if (at > 0 && value[at - 1] != ';' && value[at - 1] != ' ') {
            ++at;
            continue;
        }
        size_t v = at + name.size() + 1;
        if (v < value.size() && value[v] == '"') {
            size_t end = value.find('"', v + 1);
            return value.substr(v + 1, end == std::string::npos ? std::string::npos : end - v - 1);
        }
        size_t end = value.find(';', v);
        return Trim(value.substr(v, end == std::string::npos ? std::string::npos : end - v));
    }
    return {};
}

// The parts of a multipart/form-data body, in order; false when it is malformed.
bool ParseMultipart(const std::string& body, const std::string& boundary, std::vector<RecordedPart>& parts) {
    // Parts found before a malformed spot stay in the list; Record clears it when this returns
    // false.
    if (boundary.empty()) return false;
    const std::string delimiter = "--" + boundary;
    size_t at = body.find(delimiter);
    if (at == std::string::npos) return false;
    while (true) {
        at += delimiter.size();
        if (body.compare(at, 2, "--") == 0) return true;  // the closing delimiter
        if (body.compare(at, 2, "\r\n") != 0) return false;
        at += 2;
        size_t headersEnd = body.find("\r\n\r\n", at);
        if (headersEnd == std::string::npos) return false;
        RecordedPart part;
        size_t line = at;
        while (line < headersEnd) {
            size_t end = body.find("\r\n", line);
            if (end == std::string::npos || end > headersEnd) end = headersEnd;
            std::string h = body.substr(line, end - line);
            line = end + 2;
            size_t colon = h.find(':');
            if (colon == std::string::npos) continue;
            std::string key = Lower(Trim(h.substr(0, colon))), value = Trim(h.substr(colon + 1));
            if (key == "content-disposition") {
                part.name = Param(value, "name");
                part.filename = Param(value, "filename");
            } else if (key == "content-type") {
                part.contentType = value;
            }
        }
        size_t contentStart = headersEnd + 4;
        // The line break before a delimiter belongs to the delimiter, not to the content. Moving
        // on by 2 puts at on the dashes, where the loop's top expects it.
        size_t next = body.find("\r\n" + delimiter, contentStart);
        if (next == std::string::npos) return false;
        part.content = body.substr(contentStart, next - contentStart);
        parts.push_back(std::move(part));
        at = next + 2;
    }
}

// A folder path below `root` for the rest of a decoded URL path, or empty
// when it would leave the folder.
std::string Confined(const std::string& root, const std::string& rest) {
    std::filesystem::path relative;
    size_t start = 0;
    while (start <= rest.size()) {
        size_t end = rest.find('/', start);
        if (end == std::string::npos) end = rest.size();
        std::string part = rest.substr(start, end - start);
        start = end + 1;
        if (part.empty() || part == ".") continue;
        // Refused, not resolved: a/../b gives an empty path, while a//./b gives a/b below root.
        // The path is decoded by now, so %2e%2e counts as .. too.
        if (part == ".." || part.find('\\') != std::string::npos || part.find('\0') != std::string::npos) return {};
        relative /= part;
    }
    if (relative.empty()) return {};
    return (std::filesystem::path(root) / relative).string();
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 204: return "No Content";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 411: return "Length Required";
        case 413: return "Payload Too Large";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        default: return "Status";
    }
}

void SetNonBlocking(int fd) {
    // Reading the flags first keeps the ones already set. Accept, Read and Write loop until the
    // socket has no more to give or take, and on a blocking socket the whole step would hang
    // there.
    int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

}  // namespace

struct GameServer::Impl {
    // Progress runs through headersRead, recorded and answering to closed; Step removes closed
    // ones. A refused request goes straight to answering without being recorded.
    struct Connection {
        int fd = -1;
        std::string in;
        bool headersRead = false;
        bool continueSent = false;
        bool recorded = false;
        size_t bodyStart = 0, contentLength = 0;
        std::string method, target;
        std::vector<std::pair<std::string, std::string>> headers;
        Response answer;
        double due = 0;
        bool answering = false;
        std::string out;  // bytes still to send
        bool closed = false;
    };

    int listener = -1;
    int port = 0;
    double now = 0;
    // Keyed by method and decoded path, without the query.
    std::map<std::pair<std::string, std::string>, Response> routes;
    std::vector<std::pair<std::string, std::string>> folders;
    std::vector<RecordedRequest> requests;
    std::vector<std::unique_ptr<Connection>> connections;

    void Accept() {
        while (true) {
            int fd = ::accept(listener, nullptr, nullptr);
            if (fd < 0) return;
            SetNonBlocking(fd);
            auto c = std::make_unique<Connection>();
            c->fd = fd;
            connections.push_back(std::move(c));
        }
    }

    void Read(Connection& c) {
        char buffer[16384];
        while (!c.closed) {
            ssize_t n = ::recv(c.fd, buffer, sizeof buffer, 0);
            if (n > 0) {
                c.in.append(buffer, static_cast<size_t>(n));
                continue;
            }
            // The client closed its side or the socket failed: drop the connection, unless an
            // answer is already going out, which Write then finishes or gives up. The other errors
            // mean nothing to read for now.
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) c.closed = !c.answering;
            return;
        }
    }

    void Fail(Connection& c, int status, const std::string& text) {
        // The text goes into the JSON unescaped, so it must hold no quotes or backslashes. The
        // answer skips Record and its delay, and Requests() does not show it.
        c.answer = {status, "{\"error\":\"" + text + "\"}", 0, "application/json"};
        c.due = now;
        c.answering = true;
        c.out = Serialize(c.answer);
    }

    // Parses what arrived; records a complete request and picks its answer.
    void Parse(Connection& c) {
        if (c.recorded || c.answering) return;
        if (!c.headersRead) {
            size_t end = c.in.find("\r\n\r\n");
            // The buffer stays, and the next step tries again with more bytes. The size limit
            // applies while the blank line has not arrived.
            if (end == std::string::npos) {
                if (c.in.size() > kMaxHeaderBytes) Fail(c, 400, "headers too large");
                return;
            }
            std::string head = c.in.substr(0, end);
            c.bodyStart = end + 4;
            size_t lineEnd = head.find("\r\n");
            std::string requestLine = head.substr(0, lineEnd);
            size_t sp1 = requestLine.find(' '), sp2 = requestLine.rfind(' ');
            // Method and target lie around the first and the last space; a line with just one
            // space has no version and is refused.
            if (sp1 == std::string::npos || sp2 <= sp1) return Fail(c, 400, "bad request line");
            c.method = requestLine.substr(0, sp1);
            c.target = requestLine.substr(sp1 + 1, sp2 - sp1 - 1);
            size_t at = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
            while (at < head.size()) {
                size_t e = head.find("\r\n", at);
                if (e == std::string::npos) e = head.size();
                std::string h = head.substr(at, e - at);
                at = e + 2;
                size_t colon = h.find(':');
                if (colon != std::string::npos) c.headers.emplace_back(Trim(h.substr(0, colon)), Trim(h.substr(colon + 1)));
            }
            if (const std::string* te = Header(c.headers, "transfer-encoding"); te && Lower(*te) != "identity")
                return Fail(c, 411, "send a Content-Length");
            if (const std::string* cl = Header(c.headers, "content-length")) {
                try {
                    // Throws for text that is no number or too large; -1 wraps to a huge value and
                    // fails the limit below.
                    c.contentLength = static_cast<size_t>(std::stoull(*cl));
                } catch (...) {
                    return Fail(c, 400, "bad Content-Length");
                }
                if (c.contentLength > kMaxBodyBytes) return Fail(c, 413, "body too large");
            }
            c.headersRead = true;
        }
        // Without a Content-Length the length is 0, so the request is complete with its headers.
        if (c.in.size() < c.bodyStart + c.contentLength) {
            // A client that asks first gets its go-ahead.
            const std::string* expect = Header(c.headers, "expect");
            if (expect && Lower(*expect) == "100-continue" && !c.continueSent) {
                c.continueSent = true;
                const std::string go = "HTTP/1.1 100 Continue\r\n\r\n";
                (void)::send(c.fd, go.data(), go.size(), MSG_NOSIGNAL);
            }
            return;
        }
        Record(c);
    }

    void Record(Connection& c) {
        RecordedRequest r;
        r.method = c.method;
        size_t q = c.target.find('?');
        r.path = Decode(c.target.substr(0, q), false);
        if (q != std::string::npos) r.query = QueryPairs(c.target.substr(q + 1));
        r.headers = c.headers;
        std::string body = c.in.substr(c.bodyStart, c.contentLength);
        const std::string* type = Header(c.headers, "content-type");
        if (type && Lower(*type).rfind("multipart/form-data", 0) == 0) {
            if (!ParseMultipart(body, Param(*type, "boundary"), r.parts)) {
                // A malformed form is still recorded and answered, with its raw body for the test
                // to look at.
                r.parts.clear();
                r.body = body;
            }
        } else {
            r.body = body;
        }
        r.arrivedAt = now;
        c.recorded = true;

        Response answer{404, R"({"error":"not found"})", 0, "application/json"};
        // The method is part of the key, so a GET route does not answer HEAD, though a folder
        // serves both.
        if (auto it = routes.find({r.method, r.path}); it != routes.end()) {
            answer = it->second;
        } else if (r.method == "GET" || r.method == "HEAD") {
            for (auto& [prefix, folder] : folders) {
                if (r.path.compare(0, prefix.size(), prefix) != 0) continue;
                std::string file = Confined(folder, r.path.substr(prefix.size()));
                std::error_code ec;
                // The first folder whose prefix matches decides: a file missing there is a 404,
                // even when a later folder has it.
                if (file.empty() || !std::filesystem::is_regular_file(file, ec)) break;
                std::ifstream in(file, std::ios::binary);
                if (!in) break;
                answer = {200, std::string(std::istreambuf_iterator<char>(in), {}), 0, "application/octet-stream"};
                break;
            }
        }
        c.answer = answer;
        // A negative delay counts as 0. A request at 5.0 with a delay of 0.5 is due at 5.5.
        c.due = now + std::max(0.0, answer.delaySeconds);
        requests.push_back(std::move(r));
    }

    static std::string Serialize(const Response& a, bool head = false) {
        std::string out = "HTTP/1.1 " + std::to_string(a.status) + " " + Reason(a.status) + "\r\n";
        out += "Content-Type: " + a.contentType + "\r\n";
        out += "Content-Length: " + std::to_string(a.body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n";
        // HEAD still announces the body's length but sends no body.
        if (!head) out += a.body;
        return out;
    }

    // Sends what the socket takes now; true once everything went out.
    bool Write(Connection& c) {
        while (!c.out.empty()) {
            // MSG_NOSIGNAL makes a vanished client an error here instead of a SIGPIPE, which would
            // end the process by default.
            ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
            if (n > 0) {
                c.out.erase(0, static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return false;
            c.closed = true;  // the client went away
            return true;
        }
        return true;
    }

    void Step() {
        Accept();
        for (auto& c : connections) {
            Read(*c);
            Parse(*c);
            // A request that has arrived in full and has no delay is answered in the same step,
            // since due then equals now.
            if (!c->answering && c->recorded && c->due <= now + kTimeEpsilon) {
                c->answering = true;
                c->out = Serialize(c->answer, c->method == "HEAD");
            }
            if (c->answering && Write(*c)) c->closed = true;
        }
        // Connection does not close its socket itself, so the descriptor is closed here as its
        // entry goes.
        std::erase_if(connections, [](const std::unique_ptr<Connection>& c) {
            if (!c->closed) return false;
            ::close(c->fd);
            return true;
        });
    }

    // Answers waiting for their due time do not count, so AdvanceTo does not wait for them.
    bool Busy() const {
        for (auto& c : connections)
            if (c->answering && !c->out.empty()) return true;
        return false;
    }
};

GameServer::GameServer() : impl(std::make_unique<Impl>()) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) throw IoError("the test game server cannot open a socket");
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname reads back below, so several
    // servers can run side by side.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    // The destructor does not run when a constructor throws, so a failure has to close the socket
    // by hand.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 64) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        throw IoError("the test game server cannot listen on 127.0.0.1");
    }
    SetNonBlocking(fd);
    impl->listener = fd;
    impl->port = ntohs(addr.sin_port);
}

GameServer::~GameServer() {
    for (auto& c : impl->connections) ::close(c->fd);
    if (impl->listener >= 0) ::close(impl->listener);
}

void GameServer::Route(const std::string& method, const std::string& path, Response response) {
    // Replaces an earlier answer for the same method and path; requests already recorded keep the
    // answer they were given.
    impl->routes[{method, path}] = std::move(response);
}

void GameServer::ServeFolder(const std::string& prefix, const std::string& folder) {
    impl->folders.emplace_back(prefix, folder);
}

std::vector<RecordedRequest> GameServer::Requests() const { return impl->requests; }
void GameServer::ClearRequests() { impl->requests.clear(); }
std::string GameServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(impl->port); }
int GameServer::Port() const { return impl->port; }

void GameServer::AdvanceTo(double gameTime) {
    impl->now = gameTime;
    impl->Step();
    // Answers the client's buffer cannot take yet go on in later frames; a
    // short wait lets a reader on another thread drain it.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The limit is in real time, because game time stands still in this loop.
    while (impl->Busy() && std::chrono::steady_clock::now() < limit) {
        std::vector<pollfd> fds;
        for (auto& c : impl->connections)
            if (c->answering && !c->out.empty()) fds.push_back({c->fd, POLLOUT, 0});
        // Gives up after about 1 ms without room in the socket, so a client that does not read
        // costs little; the rest goes out on the next AdvanceTo.
        if (::poll(fds.data(), fds.size(), 1) <= 0) break;
        impl->Step();
    }
}

}  // namespace eng::test
