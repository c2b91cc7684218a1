// quillbrook-server: the game server for local play and tests.
#include <signal.h>

#include <cstdio>
#include <exception>

#include "engine/core/Log.h"
#include "server/QuillbrookServer.h"

#ifndef QB_SERVER_DEFAULT_CONTENT
// Used only when the build does not define its own folder.
#define QB_SERVER_DEFAULT_CONTENT "served"
#endif

int main(int argc, char** argv) {
    server::ServerOptions options;
    options.contentDir = QB_SERVER_DEFAULT_CONTENT;
    std::vector<std::string> args(argv + 1, argv + argc);
    // Recognised as the first argument only; later on ParseOptions rejects it as unknown.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(server::UsageText().c_str(), stdout);
        return 0;
    }
    std::string error;
    if (!server::ParseOptions(args, options, error)) {
        std::fprintf(stderr, "quillbrook-server: %s\n%s", error.c_str(), server::UsageText().c_str());
        return 2;
    }

    // The serving threads inherit this mask; only sigwait below sees the signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Has to come before Start creates threads: a thread with SIGTERM unblocked would let the
    // default action end the process without Stop.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        server::QuillbrookServer srv(options);
        // Bind has already logged a port it could not open.
        if (!srv.Start()) return 1;
        eng::Log::Info("server: listening on " + srv.BaseUrl() + ", content " + options.contentDir.string() +
                       (options.debug ? ", debug routes on" : ""));
        int signal = 0;
        // The main thread sleeps here while the background thread serves, until SIGINT or SIGTERM
        // arrives.
        sigwait(&stopSignals, &signal);
        eng::Log::Info("server: stopping");
        srv.Stop();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillbrook-server: %s\n", e.what());
        return 1;
    }
    return 0;
}
