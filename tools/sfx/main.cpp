// qb-sfx: writes the game's synthesized sounds.
//
//   qb-sfx --clips content/audio/clips.json --out DIR [--recorded content/audio/files]
//
// Exits 1 with one line per problem when any clip cannot be written.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/sfx/Clips.h"

// Exit code 2 means a wrong command line, 1 an unreadable list or a reported problem, and 0 that
// there were no errors.
int main(int argc, char** argv) {
    std::string clips, out, recorded;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Taking a value advances i, so the loop does not read it as an option. A missing value
        // becomes "", which the check below refuses for --clips and --out.
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--clips") clips = next();
        else if (a == "--out") out = next();
        else if (a == "--recorded") recorded = next();
        else {
            std::fprintf(stderr, "qb-sfx: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (clips.empty() || out.empty()) {
        std::fprintf(stderr, "usage: qb-sfx --clips FILE --out DIR [--recorded DIR]\n");
        return 2;
    }
    std::ifstream in(clips);
    if (!in) {
        std::fprintf(stderr, "qb-sfx: cannot read %s\n", clips.c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> errors;
    auto list = sfx::ParseClips(text.str(), errors);
    // Runs even after parse errors, so the usable clips are still written and one run shows the
    // problems of both steps.
    auto r = sfx::WriteClips(list, out, recorded);
    errors.insert(errors.end(), r.errors.begin(), r.errors.end());
    for (auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!errors.empty()) return 1;
    std::printf("qb-sfx: %zu clips written to %s\n", r.written.size(), out.c_str());
    return 0;
}
