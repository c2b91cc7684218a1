/*
 * Supplies the gift-code panel's button and coin pictures, painting them pixel by pixel when none
 * are at hand. Atlas looks in Model, then in the resource cache, and paints when both are empty;
 * the result goes into the cache and a reference into Model, so later calls only look it up. The
 * coin has a cached atlas of its own, so it does not depend on what the button atlas holds.
 */
#include "game/events/GiftCodeButtons.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/app/Resources.h"
#include "engine/render/SpriteAtlas.h"
#include "game/play/board/Model.h"

namespace game::GiftCodeButtons {
namespace {

constexpr int Width = 360, Height = 120, Radius = 40;

// A rounded button, a darker rim and a lighter upper half.
std::shared_ptr<eng::Texture2D> PaintButton(uint8_t r, uint8_t g, uint8_t b) {
    auto tex = std::make_shared<eng::Texture2D>(Width, Height);
    auto& px = tex->Pixels();
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            // The nearest point of the inner rectangle, x 40 to 319 and y 40 to 79; the distance
            // to it rounds the corners. Pixel (0, 0) is about 56.6 from (40, 40) and is skipped,
            // while (0, 60) is exactly 40 away and belongs to the rim.
            const float cx = static_cast<float>(std::clamp(x, Radius, Width - 1 - Radius));
            const float cy = static_cast<float>(std::clamp(y, Radius, Height - 1 - Radius));
            const float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
            if (d > Radius) continue;
            const bool rim = d > Radius - 6;
            const float shade = rim ? 0.7f : (y < Height / 2 ? 1.1f : 1.f);
            // Capped because the 1.1 shade can pass 255, which does not fit in a byte: 250 would
            // become 275. A value of 76 becomes 83.
            auto tone = [&](uint8_t c) { return static_cast<uint8_t>(std::min(255.f, c * shade)); };
            // Four bytes per pixel, row by row: x = 10, y = 2 starts at (2 * 360 + 10) * 4 = 2920.
            const size_t i = (static_cast<size_t>(y) * Width + static_cast<size_t>(x)) * 4;
            px[i] = tone(r);
            px[i + 1] = tone(g);
            px[i + 2] = tone(b);
            px[i + 3] = 255;
        }
    }
    return tex;
}


std::shared_ptr<eng::Texture2D> PaintCoin(int size) {
    auto tex = std::make_shared<eng::Texture2D>(size, size);
    auto& px = tex->Pixels();
    // For size 110 the centre is 54.5, between two pixels, and the radius is 54, which keeps the
    // disc inside the texture.
    const float c = static_cast<float>(size - 1) / 2, r = static_cast<float>(size) / 2 - 1;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c);
            if (d > r) continue;
            // At size 110 the darker rim lies beyond 45 from the centre, and the inner ring
            // between about 23.7 and 29.7.
            const bool rim = d > r - 9, inner = d < r * 0.55f && d > r * 0.55f - 6;
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4;
            px[i] = rim || inner ? 214 : 255;
            px[i + 1] = rim || inner ? 150 : 200;
            px[i + 2] = rim || inner ? 20 : 40;
            px[i + 3] = 255;
        }
    }
    return tex;
}

}  // namespace

eng::SpriteAtlas* Atlas() {
    Model* model = Model::GetInstance();
    // An atlas already set in the model wins, so the painted one is a fallback.
    if (model->atlasButton) return model->atlasButton.Get();
    // Painted earlier but no longer linked from the model: link it again rather than paint twice.
    if (auto* kept = eng::Resources::Cached("atlas", "atlasButton")) {
        model->atlasButton = eng::Ref<eng::SpriteAtlas>(static_cast<eng::SpriteAtlas*>(kept));
        return model->atlasButton.Get();
    }
    auto atlas = std::make_unique<eng::SpriteAtlas>();
    atlas->SetName("atlasButton");
    const eng::Rect rect{0, 0, static_cast<float>(Width), static_cast<float>(Height)};
    atlas->Add(Green, eng::Sprite::Create(PaintButton(76, 175, 80), rect, {0.5f, 0.5f}, 100));
    atlas->Add(Grey, eng::Sprite::Create(PaintButton(158, 158, 158), rect, {0.5f, 0.5f}, 100));
    // Keep is handed the ownership, so the local pointer is empty from here on and the returned
    // one must be used.
    auto* kept = static_cast<eng::SpriteAtlas*>(eng::Resources::Keep("atlas", "atlasButton", std::move(atlas)));
    model->atlasButton = eng::Ref<eng::SpriteAtlas>(kept);
    return kept;
}

eng::SpritePtr Coin() {
    if (auto* kept = eng::Resources::Cached("atlas", "giftCodeCoin"))
        return static_cast<eng::SpriteAtlas*>(kept)->GetSprite("coin");
    auto atlas = std::make_unique<eng::SpriteAtlas>();
    atlas->SetName("giftCodeCoin");
    atlas->Add("coin", eng::Sprite::Create(PaintCoin(110), {0, 0, 110, 110}, {0.5f, 0.5f}, 100));
    auto* kept = static_cast<eng::SpriteAtlas*>(eng::Resources::Keep("atlas", "giftCodeCoin", std::move(atlas)));
    return kept->GetSprite("coin");
}

eng::SpritePtr Sprite(const std::string& name) { return Atlas()->GetSprite(name); }

}  // namespace game::GiftCodeButtons
