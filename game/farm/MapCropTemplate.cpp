/*
 * Builds a map's crop layer as a tree: root, one object per crop list, one per plant, and two
 * pictures under each plant. Instantiate picks the source and goes through the template registry,
 * which calls FromResource for built-in layers or FromBundleEntry for bundled ones. Both parse the
 * same JSON shape and end in Build.
 */
#include "game/farm/MapCropTemplate.h"

#include "engine/app/Resources.h"
#include "engine/content/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/json/Json.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/farm/MapCropMgr.h"

namespace game::MapCropTemplate {

namespace {

// Missing entries count as 1, so a list holding only 0.5 gives (0.5, 1, 1).
eng::Vector3 Scale(const eng::List<float>& s) {
    return {s.Count() > 0 ? s[0] : 1, s.Count() > 1 ? s[1] : 1, s.Count() > 2 ? s[2] : 1};
}

eng::Ref<eng::Image> Picture(const std::string& name, eng::Transform* parent, const eng::List<float>& scale,
                             const std::string& sprite, const eng::SpriteAtlas* atlas) {
    auto go = eng::GameObject::Create<eng::RectTransform>(name, parent);
    go->GetTransform()->SetLocalScale(Scale(scale));
    auto image = go->AddComponent<eng::Image>();
    image->raycastTarget = false;
    // Without a name or an atlas the image is left without a sprite. Built-in layers pass no
    // atlas, so their pictures leave Build that way.
    if (!sprite.empty() && atlas) {
        image->sprite = atlas->GetSprite(sprite);
        if (image->sprite) image->SetNativeSize();
    }
    return image;
}

// Parses a layer's template file; false (logged) when it does not read.
bool ReadData(const std::string& text, const std::string& from, MapCropData& out) {
    MapCropTemplateFile file;
    std::string error;
    // out is written only after a successful parse; on failure the caller's data keeps its
    // defaults and the callers return null.
    if (eng::json::FromJson(text, file, &error)) {
        out = std::move(file.data);
        return true;
    }
    eng::Log::Error("Crop layer " + from + " unreadable: " + error);
    return false;
}

// A scene bundle's layer: its data is the template entry's.
eng::Ref<eng::GameObject> FromBundleEntry(eng::BuildContext& ctx) {
    MapCropData data;
    if (!ReadData(ctx.data, ctx.name, data)) return {};
    // The cast relies on the context carrying an AssetBundle or null, which is what Instantiate
    // passes on.
    auto* bundle = static_cast<eng::AssetBundle*>(ctx.bundle);
    eng::Ref<eng::SpriteAtlas> atlas;
    // The atlas name comes from the parsed map number, not the template's name: map 11 loads
    // "crop11Atlas". Without a bundle the layer is still built, only with no sprites.
    if (bundle) atlas = bundle->LoadAsset<eng::SpriteAtlas>("crop" + std::to_string(data.mapCropNum) + "Atlas");
    return Build(data, ctx.parent, atlas.Get());
}

// A built-in layer: its data is the resource of the template's name.
eng::Ref<eng::GameObject> FromResource(eng::BuildContext& ctx) {
    // The template name doubles as the resource path, so both must stay spelled alike in Register
    // and Instantiate.
    auto text = eng::Resources::Load<eng::TextAsset>(ctx.name);
    MapCropData data;
    if (!text || !ReadData(text->Text(), ctx.name, data)) return {};
    return Build(data, ctx.parent, nullptr);
}

}  // namespace

void Register() {
    eng::Templates::Register(Builder, FromBundleEntry);
    for (int map = 1; map <= 3; ++map) eng::Templates::Register("MapCropMgrs/MapCropMgr" + std::to_string(map), FromResource);
}

eng::Ref<eng::GameObject> Build(const MapCropData& data, eng::Transform* parent, const eng::SpriteAtlas* atlas) {
    // The layer wakes whole, so each part finds its children.
    eng::BuildScope scope;
    auto root = eng::GameObject::Create<eng::RectTransform>("MapCropMgr" + std::to_string(data.mapCropNum), parent);
    // The number is set inside the build scope, so it is in place before the layer wakes.
    root->AddComponent<MapCropMgr>()->mapCropNum = data.mapCropNum;
    for (const auto& listData : data.cropLists) {
        auto listGo = eng::GameObject::Create<eng::RectTransform>("CropList" + std::to_string(listData.ID), root);
        listGo->AddComponent<CropList>()->ID = listData.ID;
        // Restarts for each list, so plant names such as "Crop0" are unique only within their own
        // list.
        int k = 0;
        for (const auto& plant : listData.crops) {
            auto plantGo = eng::GameObject::Create<eng::RectTransform>("Crop" + std::to_string(k++), listGo);
            plantGo->GetTransform()->SetLocalPosition({plant.x, plant.y, 0});
            auto crop = plantGo->AddComponent<Crop>();
            crop->grow = Picture("grow", plantGo->GetTransform(), plant.growScale, plant.grow, atlas);
            crop->complete = Picture("complete", plantGo->GetTransform(), plant.completeScale, plant.complete, atlas);
        }
    }
    return root;
}

eng::Ref<eng::GameObject> Instantiate(int map, eng::Transform* parent, eng::AssetBundle* bundle, bool fromBundle) {
    // Done on each call, so callers need no earlier setup for the templates to be known.
    Register();
    const std::string n = std::to_string(map);
    if (!fromBundle) {
        const std::string name = "MapCropMgrs/MapCropMgr" + n;
        // Both checks are needed: map 4 fails the first, as only 1 to 3 are registered, and a
        // registered map whose JSON file is absent fails the second.
        if (!eng::Templates::Has(name) || eng::Resources::FindFile(name, {".json"}).empty()) return {};
        return eng::Templates::Instantiate(name, parent);
    }
    if (!bundle) return {};
    auto asset = bundle->LoadAsset<eng::TemplateAsset>("MapCropMgr" + n);
    if (!asset) return {};
    // The entry itself names its builder; bundle and data travel along because FromBundleEntry
    // reads both from the context.
    return eng::Templates::Instantiate(asset->builder, parent, bundle, asset->data);
}

}  // namespace game::MapCropTemplate
