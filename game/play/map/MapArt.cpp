/*
 * Supplies the map screen's sprites and draws them in memory when no atlas is at hand.
 * MainPanelAtlas tries the model's reference, then the resource cache, and paints last; what it
 * finds or builds is stored in the model, so later calls return at once. Each painter passes Paint
 * a function that is run for every pixel, sets the colour through its reference and returns the
 * coverage. The shapes are distance and edge tests in pixels, so their numbers hold for that
 * picture size alone.
 */
#include "game/play/map/MapArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "engine/app/Resources.h"
#include "game/play/board/Model.h"

namespace game::MapArt {
namespace {

// Channels are meant to run from 0 to 1 but may go above it, as on a brightened button face; Paint
// clamps them when it writes the bytes.
struct Rgb {
    float r, g, b;
};

// A picture of w x h from a painter giving each pixel's colour and coverage.
std::unique_ptr<eng::Sprite> Paint(int w, int h, const std::function<float(float, float, Rgb&)>& shade) {
    auto tex = std::make_shared<eng::Texture2D>(w, h);
    auto& px = tex->Pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgb c{0, 0, 0};
            // Samples the middle of the pixel, so shapes centred on whole numbers come out
            // symmetrical.
            const float a = std::clamp(shade(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, c), 0.f, 1.f);
            // Four bytes per pixel, row after row: in a picture 110 wide, x 2 and y 1 start at
            // byte (110 + 2) * 4 = 448.
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            // Adding 0.5 before the cast rounds to the nearest byte instead of cutting down: 0.55
            // becomes 140.75 and is stored as 140.
            auto tone = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
            px[i] = tone(c.r);
            px[i + 1] = tone(c.g);
            px[i + 2] = tone(c.b);
            px[i + 3] = tone(a);
        }
    const eng::Rect rect{0, 0, static_cast<float>(w), static_cast<float>(h)};
    return eng::Sprite::Create(tex, rect, {0.5f, 0.5f}, 100);
}

// A round level button: a dark rim, a bright face lit from above.
std::unique_ptr<eng::Sprite> PaintButton(Rgb face) {
    return Paint(110, 110, [face](float x, float y, Rgb& c) {
        const float d = std::hypot(x - 55, y - 55);
        if (d > 52) return 0.f;
        // The rim from 44 to 52 has a flat 0.55. Inside it the light falls as y grows: 1.2 at y
        // 11, 1 at the middle and 0.8 at y 99.
        const float light = d > 44 ? 0.55f : 1.f + 0.25f * (55 - y) / 55;
        c = {face.r * light, face.g * light, face.b * light};
        // Fades the edge over the last pixel: a distance of 51.5 gives half coverage.
        return std::min(1.f, 52 - d);
    });
}

// A five-pointed star with a darker rim.
std::unique_ptr<eng::Sprite> PaintStar() {
    // Tests a point against a ten-cornered outline whose corners alternate between the outer and
    // inner radius every 36 degrees. Each edge crossed to the right of the point flips the answer,
    // so an odd number of crossings means inside.
    auto inside = [](float x, float y, float outer, float inner) {
        float vx[10], vy[10];
        for (int k = 0; k < 10; ++k) {
            const float a = 3.14159265f / 2 + static_cast<float>(k) * 3.14159265f / 5;
            const float r = k % 2 == 0 ? outer : inner;
            vx[k] = 24 + r * std::cos(a);
            vy[k] = 24 - r * std::sin(a);
        }
        bool in = false;
        // j trails i and starts at 9, which closes the outline. The first condition demands that
        // the edge's ends lie on different sides of y, so the division after it never meets a zero
        // height.
        for (int i = 0, j = 9; i < 10; j = i++)
            if ((vy[i] > y) != (vy[j] > y) && x < (vx[j] - vx[i]) * (y - vy[i]) / (vy[j] - vy[i]) + vx[i]) in = !in;
        return in;
    };
    return Paint(48, 48, [inside](float x, float y, Rgb& c) {
        if (!inside(x, y, 23, 10)) return 0.f;
        c = inside(x, y, 19, 8) ? Rgb{1.f, 0.85f, 0.15f} : Rgb{0.8f, 0.5f, 0.05f};
        return 1.f;
    });
}

std::unique_ptr<eng::Sprite> PaintPiggy() {
    return Paint(56, 44, [](float x, float y, Rgb& c) {
        // Dividing by the half-axes 24 and 17 turns the oval into a unit circle, so values up to 1
        // are inside the body.
        const float body = std::hypot((x - 28) / 24, (y - 24) / 17);
        const float ear = std::hypot(x - 16, y - 8);
        if (body > 1 && ear > 6) return 0.f;
        c = {0.97f, 0.6f, 0.7f};
        if (std::hypot(x - 40, y - 22) < 3) c = {0.2f, 0.1f, 0.1f};
        return 1.f;
    });
}

// A small flower beside an open button.
std::unique_ptr<eng::Sprite> PaintFlower() {
    return Paint(40, 40, [](float x, float y, Rgb& c) {
        const float d = std::hypot(x - 20, y - 20);
        if (d < 6) {
            c = {1.f, 0.8f, 0.2f};
            return 1.f;
        }
        // The outline's radius swings between 7 and 17 five times around, making five petals. Its
        // smallest value is still above the centre's 6, so white surrounds the yellow disc
        // everywhere.
        const float petal = 12 + 5 * std::cos(5 * std::atan2(y - 20, x - 20));
        if (d > petal) return 0.f;
        c = {1.f, 1.f, 1.f};
        return std::min(1.f, petal - d);
    });
}

// The player's head marker: a face in a white ring.
std::unique_ptr<eng::Sprite> PaintHead() {
    return Paint(90, 90, [](float x, float y, Rgb& c) {
        const float d = std::hypot(x - 45, y - 45);
        if (d > 43) return 0.f;
        if (d > 37) c = {1, 1, 1};
        else c = {0.98f, 0.8f, 0.62f};
        // Eyes and mouth are set after the face and ring so that they replace the colour beneath
        // them.
        if (std::hypot(x - 33, y - 40) < 4 || std::hypot(x - 57, y - 40) < 4) c = {0.15f, 0.1f, 0.1f};
        if (y > 54 && y < 58 && std::fabs(x - 45) < 10) c = {0.75f, 0.25f, 0.25f};
        return std::min(1.f, 43 - d);
    });
}

// A fat arrow pointing right, yellow with a dark rim.
std::unique_ptr<eng::Sprite> PaintArrow() {
    return Paint(90, 100, [](float x, float y, Rgb& c) {
        // Shaft from x 6 to 46, head from 46 to 86 narrowing to the tip.
        const float dy = std::fabs(y - 50);
        const bool shaft = x > 6 && x < 46 && dy < 18;
        // The head's half-height shrinks with x: 44 at x 46, 22 at x 66 and nearly 0 by x 86.
        const bool head = x >= 46 && x < 86 && dy < 44 * (86 - x) / 40;
        if (!shaft && !head) return 0.f;
        const bool rim = (shaft && (dy > 13 || x < 11)) || (head && (dy > 44 * (86 - x) / 40 - 6 || x < 50));
        c = rim ? Rgb{0.45f, 0.25f, 0.05f} : Rgb{1.f, 0.83f, 0.2f};
        return 1.f;
    });
}

}  // namespace

// Model must exist before the first call, as its instance is used without a test.
eng::SpriteAtlas* MainPanelAtlas() {
    Model* model = Model::GetInstance();
    if (model->atlasmainPanelUI) return model->atlasmainPanelUI.Get();
    if (auto* kept = eng::Resources::Cached("atlas", "atlasmainPanelUI")) {
        model->atlasmainPanelUI = eng::Ref<eng::SpriteAtlas>(static_cast<eng::SpriteAtlas*>(kept));
        return model->atlasmainPanelUI.Get();
    }
    auto atlas = std::make_unique<eng::SpriteAtlas>();
    atlas->SetName("atlasmainPanelUI");
    atlas->Add(kButton5, PaintButton({0.93f, 0.55f, 0.2f}));
    atlas->Add(kButton6, PaintButton({0.3f, 0.62f, 0.92f}));
    atlas->Add(kStar, PaintStar());
    atlas->Add(kPiggy, PaintPiggy());
    atlas->Add(kDecoration, PaintFlower());
    atlas->Add(kHead, PaintHead());
    atlas->Add(kArrow, PaintArrow());
    // Keep takes over the atlas, so from here on the pointer it returns is used; the model holds a
    // reference to that same object.
    auto* kept = static_cast<eng::SpriteAtlas*>(eng::Resources::Keep("atlas", "atlasmainPanelUI", std::move(atlas)));
    model->atlasmainPanelUI = eng::Ref<eng::SpriteAtlas>(kept);
    return kept;
}

}  // namespace game::MapArt
