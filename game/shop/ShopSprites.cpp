#include "game/shop/ShopSprites.h"

#include <functional>
#include <map>
#include <memory>

#include "engine/app/Resources.h"
#include "engine/render/Paint.h"
#include "engine/render/SpriteAtlas.h"

namespace game {

namespace {

using eng::render::Hex;
using eng::render::Paint;

Paint Card(const char* rim, const char* face) {
    Paint p(360, 260);
    p.FillRoundRect({0, 0, 360, 260}, 28, Hex(rim));
    p.FillRoundRect({8, 8, 344, 244}, 24, Hex(face));
    return p;
}

Paint Badge(const char* rim, const char* face) {
    Paint p(120, 48);
    p.FillRoundRect({0, 0, 120, 48}, 20, Hex(rim));
    p.FillRoundRect({4, 4, 112, 40}, 16, Hex(face));
    return p;
}

const std::map<std::string, std::function<Paint()>>& Painters() {
    static const std::map<std::string, std::function<Paint()>> painters = {
        {"商店-内容底大蓝", [] { return Card("#1565C0", "#64B5F6"); }},
        {"商店-内容底大黄", [] { return Card("#F57F17", "#FFD54F"); }},
        {"商店-内容数字底蓝", [] { return Badge("#0D47A1", "#1E88E5"); }},
        {"商店-内容数字底", [] { return Badge("#E65100", "#FB8C00"); }},
    };
    return painters;
}

}  // namespace

eng::SpritePtr ShopSprite(const std::string& name) {
    // A loaded UI atlas that has the picture wins; else the painted set.
    if (auto* loaded = static_cast<eng::SpriteAtlas*>(eng::Resources::Cached("atlas", "atlasUI")))
        if (loaded->Has(name)) return loaded->GetSprite(name);
    auto* atlas = static_cast<eng::SpriteAtlas*>(eng::Resources::Cached("atlas", "atlasUIShop"));
    if (!atlas) {
        auto painted = std::make_unique<eng::SpriteAtlas>();
        painted->SetName("atlasUI");
        for (const auto& [sprite, paint] : Painters()) {
            Paint p = paint();
            auto tex = std::make_shared<eng::Texture2D>(p.Width(), p.Height());
            tex->Pixels() = std::move(p.Pixels());
            tex->Apply();
            const float w = static_cast<float>(tex->Width()), h = static_cast<float>(tex->Height());
            painted->Add(sprite, eng::Sprite::Create(tex, {0, 0, w, h}));
        }
        atlas = static_cast<eng::SpriteAtlas*>(eng::Resources::Keep("atlas", "atlasUIShop", std::move(painted)));
    }
    return atlas && atlas->Has(name) ? atlas->GetSprite(name) : eng::SpritePtr();
}

}  // namespace game
