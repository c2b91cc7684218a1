#pragma once
// A game server started in-process on an ephemeral port over a small content
// folder and a fresh database, plus raw HTTP for requests a normal client
// would refuse to send.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "server/QuillbrookServer.h"

namespace servertest {

// Sends the bytes as they are and returns everything the server answered
// until it closed the connection.
std::string RawHttp(int port, const std::string& request);
int StatusOf(const std::string& rawAnswer);
std::string BodyOf(const std::string& rawAnswer);

// Percent-encoding for query values, as the game sends them.
std::string Escape(const std::string& value);

// The served folder:
//   manifest.json, chapters.json (URLs on http://content.example:1234)
//   quillbrook_farm/maps/scene2.ab (bytes 0..255 repeated), quillbrook_farm/maps/link.ab -> ../outside/secret.txt
// and outside/secret.txt beside it.
class ServerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // (Re)starts the server on the same folder and database.
    void StartServer(bool debug = true, std::string publicBase = "");
    void StopServer();

    httplib::Client Client() const;
    int Port() const { return server->Port(); }

    std::filesystem::path root;
    std::filesystem::path content;
    std::filesystem::path db;
    std::unique_ptr<server::QuillbrookServer> server;
};

}  // namespace servertest
