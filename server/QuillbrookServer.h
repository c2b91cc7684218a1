#pragma once
// The game server: download manifest, jigsaw chapter list, cloud saves, gift
// codes and the bundle files. Serves on its own threads until stopped.
#include <memory>
#include <string>

#include "server/ServerOptions.h"

namespace server {

class QuillbrookServer {
public:
    // Opens (or creates) the database; throws std::runtime_error when it cannot.
    explicit QuillbrookServer(ServerOptions options);
    ~QuillbrookServer();
    QuillbrookServer(const QuillbrookServer&) = delete;
    QuillbrookServer& operator=(const QuillbrookServer&) = delete;

    // Binds the port (0: an ephemeral one) and serves on a background thread;
    // false when the port cannot be bound.
    bool Start();
    void Stop();

    int Port() const;
    // "http://host:port" as bound.
    std::string BaseUrl() const;
    // The origin written into served URLs.
    std::string PublicBase() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace server
