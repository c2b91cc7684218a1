#pragma once
// The test world's game server: HTTP/1.1 on 127.0.0.1 at an ephemeral port
// with scripted routes and content folders, recording every request.
//
// The server has no thread of its own: the world runs it in step 3 of every
// frame, before HTTP transfers advance. It then takes new connections, reads
// what arrived, records complete requests (stamped with the frame's game
// time, the frames' unscaled time) and sends every answer due by then. A
// route's answer waits `delaySeconds` of game time from its arrival; sending
// on loopback puts the answer in the client's buffer at once, so the request
// completes in the first frame at or after its scripted time. Answers larger
// than the socket's buffer go out over the following frames; one step waits
// at most 2 s of wall time for its writes.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng::test {

struct Response {
    int status = 200;
    std::string body;
    double delaySeconds = 0;
    std::string contentType = "application/json";
};

struct RecordedPart {
    std::string name, filename, contentType, content;
};

struct RecordedRequest {
    std::string method;
    std::string path;  // without the query
    std::vector<std::pair<std::string, std::string>> query;    // decoded, in order
    std::vector<std::pair<std::string, std::string>> headers;  // as received
    std::string body;                                          // empty for multipart forms
    std::vector<RecordedPart> parts;                           // multipart form parts, in order
    double arrivedAt = 0;                                      // game time of its arrival
};

class GameServer {
public:
    GameServer();
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Answers `method` requests for exactly `path` (no query); a later route
    // for the same pair replaces it. Unrouted requests get 404.
    void Route(const std::string& method, const std::string& path, Response response);
    // GET requests below `prefix` ("/quillbrook_farm/") read the file at the
    // rest of the path below `folder`, with Content-Length; paths that leave
    // the folder and missing files get 404.
    void ServeFolder(const std::string& prefix, const std::string& folder);

    std::vector<RecordedRequest> Requests() const;
    void ClearRequests();
    std::string BaseUrl() const;
    int Port() const;

    // Step 3 of each frame, before transfers advance: reads and answers at
    // the frame's game time.
    void AdvanceTo(double gameTime);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace eng::test
