/*
 * Builds a throwaway content folder, runs a real server over it and gives tests two ways to talk
 * to it. SetUp writes the files before StartServer reads them, and TearDown stops the server
 * before deleting the tree. The folder and database paths outlive a restart, while the server
 * object is replaced, so a port or client taken earlier belongs to the old one.
 */
#include "tests/server/ServerTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>

namespace servertest {
namespace fs = std::filesystem;
namespace {

void Write(const fs::path& file, const std::string& bytes) {
    // An ofstream creates no folders, so the parents have to exist first.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace

std::string RawHttp(int port, const std::string& request) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return {};
    }
    // A silent server makes recv fail after ten seconds, and whatever has arrived by then is
    // returned.
    timeval timeout{10, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    // send may take only part of the bytes. MSG_NOSIGNAL turns a closed peer into an error instead
    // of a signal that would end the test process; the answer is still read afterwards.
    for (size_t sent = 0; sent < request.size();) {
        ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    // One answer: its head, then Content-Length bytes (or up to the close).
    std::string answer;
    char buffer[65536];
    size_t expected = std::string::npos;
    while (expected == std::string::npos || answer.size() < expected) {
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        answer.append(buffer, static_cast<size_t>(n));
        size_t head = answer.find("\r\n\r\n");
        size_t length = answer.find("Content-Length: ");
        // The length counts only if it stands before the blank line, so the same words in a body
        // are ignored. With the blank line at 100 and a length of 20, reading ends at 100 + 4 + 20
        // = 124 bytes.
        if (expected == std::string::npos && head != std::string::npos && length != std::string::npos && length < head)
            expected = head + 4 + std::stoul(answer.substr(length + 16));
    }
    close(fd);
    return answer;
}

int StatusOf(const std::string& rawAnswer) {
    // The code starts after the nine characters of "HTTP/1.1 " and needs three more. An empty
    // answer from a failed connect gives -1.
    if (!rawAnswer.starts_with("HTTP/1.1 ") || rawAnswer.size() < 12) return -1;
    return std::stoi(rawAnswer.substr(9, 3));
}

std::string BodyOf(const std::string& rawAnswer) {
    size_t end = rawAnswer.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : rawAnswer.substr(end + 4);
}

std::string Escape(const std::string& value) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned bytes keep isalnum defined and the shift within 0..15: "/" is 0x2F and becomes %2F.
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void ServerTest::SetUp() {
    // The process id and test name keep tests running side by side in separate folders.
    root = fs::temp_directory_path() /
           ("qb_server_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    content = root / "served";
    db = root / "data" / "server.sqlite";
    Write(content / "manifest.json",
          R"({"configVersion":1.0,"scenes_count":2,"scene":[{"sceneNum":2,"files":[{"version":23001,)"
          R"("url":"http://content.example:1234/quillbrook_farm/maps/scene2.ab"}]}],)"
          R"("fertileField":{"base_url":"http://content.example:1234/quillbrook_farm/ff/","desc":{}},)"
          R"("album":{"version":23001,"path":"http://content.example:1234/quillbrook_farm/album.ab"}})");
    Write(content / "chapters.json",
          R"({"JigaswChapters":[{"name":"chapter_2","version":23001,)"
          R"("path":"https://content.example/quillbrook_farm/jigsaw/chapter_2.ab"}]})");
    std::string bundle;
    // A byte's value gives its offset modulo 256; the last one, at 2999, is 183.
    for (int i = 0; i < 3000; ++i) bundle += static_cast<char>(i % 256);
    Write(content / "quillbrook_farm/maps/scene2.ab", bundle);
    Write(root / "outside/secret.txt", "secret");
    fs::create_symlink(root / "outside/secret.txt", content / "quillbrook_farm/maps/link.ab");
    StartServer();
}

void ServerTest::TearDown() {
    StopServer();
    fs::remove_all(root);
}

void ServerTest::StartServer(bool debug, std::string publicBase) {
    StopServer();
    server::ServerOptions options;
    // Port 0 lets the system pick a free port, so ask Port() again after each restart.
    options.port = 0;
    options.contentDir = content;
    options.dbPath = db;
    options.debug = debug;
    options.publicBase = std::move(publicBase);
    server = std::make_unique<server::QuillbrookServer>(options);
    ASSERT_TRUE(server->Start());
}

void ServerTest::StopServer() {
    // Does nothing without a server, which is the case when StartServer first calls it.
    if (server) server->Stop();
    server.reset();
}

httplib::Client ServerTest::Client() const {
    httplib::Client client("127.0.0.1", server->Port());
    // Paths go out exactly as written, so callers escape query values themselves with Escape.
    client.set_url_encode(false);
    return client;
}

}  // namespace servertest
