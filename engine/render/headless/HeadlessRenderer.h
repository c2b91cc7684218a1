#pragma once
// The headless backend: draws nothing and keeps the last frame's items, so
// tests can read them or compare Dump() with a golden text.
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class HeadlessRenderer : public Renderer {
public:
    const char* Name() const override { return "headless"; }
    void BeginFrame(Color clear) override;
    void Draw(const DrawItem& item) override { current.push_back(item); }
    void EndFrame() override;
    // Headless keeps particle systems' state only.
    bool DrawsParticles() const override { return false; }

    const std::vector<DrawItem>& Items() const { return last; }
    Color LastClear() const { return lastClear; }
    int Frames() const { return frames; }

    // One line per item of the last frame, in draw order:
    //   <path> <component> [sprite=<name>] rect=<x>,<y>,<w>,<h> [rot=<deg>] color=<r>,<g>,<b>,<a>
    //   [material=<name>] [clip=<x>,<y>,<w>,<h>] [text="<text>" size=<n>]
    // (rect: the quad's screen bounds, whole pixels; colours to 3 decimals).
    std::string Dump() const;
    static std::string DumpLine(const DrawItem& item);

private:
    std::vector<DrawItem> current, last;
    Color clear, lastClear;
    int frames = 0;
};

}  // namespace eng
