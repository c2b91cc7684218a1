// qb-bundle SRC_FOLDER OUT.ab: packs a content folder into a bundle.
#include <cstdio>

#include "engine/render/ProceduralSprites.h"
#include "tools/bundle/Packer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qb-bundle SRC_FOLDER OUT.ab\n");
        return 2;
    }
    // Listed sprites without art get the same procedural pictures the game draws.
    bundle::SetPlaceholderPainter(eng::render::PaintPlaceholder);
    auto r = bundle::PackFolder(argv[1], argv[2]);
    if (!r.ok) {
        std::fprintf(stderr, "qb-bundle: %s\n", r.error.c_str());
        return 1;
    }
    std::printf("qb-bundle: %s (%zu assets)\n", argv[2], r.names.size());
    return 0;
}
