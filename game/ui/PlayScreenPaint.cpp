/*
 * Turns code-drawn pixels into textures, registers them in an atlas under a name, and makes scene
 * objects that show such sprites. A name the atlas already holds is left alone, so whichever
 * sprite is added first stays. The sprite is looked up once, when the object is made, so add the
 * pictures before building objects from them.
 */
#include "game/ui/PlayScreenPaint.h"

#include <memory>

#include "engine/render/ProceduralSprites.h"
#include "engine/render/Sprite.h"

namespace game::playpaint {

void AddFlat(eng::SpriteAtlas& atlas, const std::string& name, int w, int h, eng::Color32 fill, eng::Color32 rim,
             int border) {
    if (atlas.Has(name)) return;
    auto tex = std::make_shared<eng::Texture2D>(w, h);
    auto& px = tex->Pixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool edge = x < border || y < border || x >= w - border || y >= h - border;
            const eng::Color32 c = edge ? rim : fill;
            // Four bytes per pixel, row by row: at w = 26 the pixel x = 2, y = 1 starts at byte
            // (26 + 2) * 4 = 112.
            const size_t i = (static_cast<size_t>(y) * w + x) * 4;
            px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
        }
    tex->Apply();
    atlas.Add(name, eng::Sprite::Create(tex, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, 1));
}

void AddPicture(eng::SpriteAtlas& atlas, const std::string& name, const std::string& painted, float scale,
                eng::Vector2 pivot) {
    if (atlas.Has(name)) return;
    eng::render::Picture pic = eng::render::PaintSprite(painted, scale);
    auto tex = std::make_shared<eng::Texture2D>(pic.width, pic.height);
    // Replaces the whole buffer, so the texture has to be created with this same picture's width
    // and height.
    tex->Pixels() = pic.rgba;
    tex->Apply();
    atlas.Add(name, eng::Sprite::Create(tex, {0, 0, static_cast<float>(pic.width), static_cast<float>(pic.height)},
                                        pivot, 1));
}

eng::Ref<eng::SpriteRenderer> Picture(const std::string& name, eng::GameObject* parent, eng::SpriteAtlas& atlas,
                                      const std::string& sprite, eng::Vector3 local, int order, eng::Color color) {
    auto r = eng::GameObject::Create(name, parent)->AddComponent<eng::SpriteRenderer>();
    r->sprite = atlas.GetSprite(sprite);
    r->sortingOrder = order;
    r->color = color;
    r->GetTransform()->SetLocalPosition(local);
    return r;
}

}  // namespace game::playpaint
