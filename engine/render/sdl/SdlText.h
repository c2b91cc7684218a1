#pragma once
// Text for the SDL backend: each run of a line is split by the font that has
// its characters (DejaVu of the run's style, else the CJK font), measured
// and rendered with SDL2_ttf in white, and drawn as a textured quad tinted
// with the run's corner colours, so rotation and scale follow the text's
// rect. Lines are placed by the font's own metrics: aligned in the rect, and
// drawn smaller when wider than a wrapping rect.
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/DrawItem.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class SdlText {
public:
    explicit SdlText(SDL_Renderer* renderer) : renderer(renderer) {}
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Screen y grows upwards; outputHeight flips it for SDL. `grey` draws the colours in grey.
    void Draw(const DrawText& text, int outputHeight, int frame, bool grey = false);
    void Sweep(int frame);

private:
    struct Segment {
        std::string text;
        TTF_Font* font = nullptr;
        std::string fontKey;
        const DrawTextRun* run = nullptr;
        int widthPx = 0, heightPx = 0, ascentPx = 0;
    };
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int lastUsed = 0;
    };

    TTF_Font* Font(const std::string& file, int pixels, int style, std::string& key);
    std::vector<Segment> Split(const DrawTextRun& run, int pixels);
    Rendered* Render(const Segment& s, int frame);

    SDL_Renderer* renderer;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;
    std::map<std::string, Rendered> rendered;
    bool warnedNoFont = false;
};

}  // namespace eng
