/*
 * Finds a crop's harvest icon by name in the main panel atlas and fits it to an image. The first
 * name the atlas lacks triggers painting for the whole crop table, and the missing icons are added
 * so later lookups can find them. ShowCropIcon gets its sprite through CropIcon.
 */
#include "game/farm/HarvestArt.h"

#include <algorithm>
#include <vector>

#include "engine/app/Resources.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/configs.h"
#include "game/play/map/MapArt.h"

namespace game::HarvestArt {

namespace {
// Does not check k; CropIcon does so before calling.
std::string IconName(int k) { return configs::cropConfig.CropKeys[k].key + "收获"; }
}  // namespace

eng::SpritePtr CropIcon(int k) {
    const auto& keys = configs::cropConfig.CropKeys;
    if (k < 0 || k >= keys.Count()) return {};
    eng::SpriteAtlas* atlas = MapArt::MainPanelAtlas();
    if (!atlas) return {};
    const std::string name = IconName(k);
    if (!atlas->Has(name)) {
        // No picture loaded: every crop's icon is painted once and added.
        std::vector<std::string> names;
        for (int i = 0; i < keys.Count(); ++i) names.push_back(IconName(i));
        // The painted atlas is cached under its own name, so a later miss reuses it.
        eng::Object* kept = eng::Resources::Cached("atlas", "atlasmainPanelUIHarvest");
        if (!kept)
            kept = eng::Resources::Keep("atlas", "atlasmainPanelUIHarvest", eng::render::ProceduralAtlas("atlasmainPanelUI", names));
        auto* painted = static_cast<eng::SpriteAtlas*>(kept);
        for (const auto& n : names) {
            const eng::SpritePtr from = painted->GetSprite(n);
            // Icons already in the atlas are kept.
            if (from && !atlas->Has(n))
                atlas->Add(n, eng::Sprite::Create(from->texture, from->rect, from->pivot, from->pixelsPerUnit));
        }
    }
    return atlas->GetSprite(name);
}

void ShowCropIcon(eng::Image* image, int k, float side) {
    if (!image) return;
    image->sprite = CropIcon(k);
    image->SetNativeSize();
    auto* rt = dynamic_cast<eng::RectTransform*>(image->GetTransform());
    if (!rt) return;
    const eng::Vector2 size = rt->SizeDelta();
    const float larger = std::max(size.x, size.y);
    // With side 200, a 100 by 50 icon becomes 200 by 100. A zero size is skipped to avoid dividing
    // by it.
    if (larger > 0) rt->SetSizeDelta({size.x * side / larger, size.y * side / larger});
}

}  // namespace game::HarvestArt
