// qb-content: builds <out>/{resources,streaming,served} from the content folder.
//
//   qb-content --source DIR --out DIR [--base-url URL] [--stamp FILE] [--update-lock]
//
// Exits 1 with one line per problem when any check fails; nothing is stamped then.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/content/ContentBuild.h"

int main(int argc, char** argv) {
    content::BuildOptions opt;
    std::string stamp;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--source") opt.source = next();
        else if (a == "--out") opt.out = next();
        else if (a == "--base-url") opt.baseUrl = next();
        else if (a == "--stamp") stamp = next();
        else if (a == "--update-lock") opt.updateLock = true;
        else {
            std::fprintf(stderr, "qb-content: unknown argument %s\n", a.c_str());
            return 2;
        }
    }
    if (opt.source.empty() || opt.out.empty()) {
        std::fprintf(stderr, "usage: qb-content --source DIR --out DIR [--base-url URL] [--stamp FILE] [--update-lock]\n");
        return 2;
    }
    if (!stamp.empty()) std::filesystem::remove(stamp);
    auto r = content::BuildContent(opt);
    if (!r.ok) {
        for (auto& e : r.errors) std::fprintf(stderr, "content: %s\n", e.c_str());
        std::fprintf(stderr, "content: %zu problems; the content build failed\n", r.errors.size());
        return 1;
    }
    if (!stamp.empty()) std::ofstream(stamp) << r.written.size() << " files\n";
    std::printf("content: %zu files written to %s\n", r.written.size(), opt.out.c_str());
    return 0;
}
