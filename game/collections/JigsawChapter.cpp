/*
 * Turns an asset bundle into a jigsaw chapter, or into the reason why it cannot be one. Build
 * checks the three pictures before the title table and returns a chapter only when both are
 * complete. TileStr reads the current language at each call, so a change of language needs no
 * rebuild.
 */
#include "game/collections/JigsawChapter.h"

#include "engine/content/Assets.h"
#include "engine/json/Json.h"
#include "game/core/LocalizationConfig.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

std::optional<JigsawChapter> JigsawChapter::Build(const eng::Ref<eng::AssetBundle>& from, std::string& error) {
    if (!from) {
        error = "no bundle";
        return std::nullopt;
    }
    JigsawChapter chapter;
    chapter.bundle = from;
    for (int k = 0; k < 3; ++k) {
        const std::string name = "JigsawSp" + std::to_string(k);
        chapter.JigsawSps[static_cast<size_t>(k)] = from->LoadAsset<eng::Sprite>(name);
        if (!chapter.JigsawSps[static_cast<size_t>(k)]) {
            error = "picture " + name + " is missing";
            return std::nullopt;
        }
    }
    auto text = from->LoadAsset<eng::TextAsset>("json");
    if (!text) {
        error = "the title table \"json\" is missing";
        return std::nullopt;
    }
    LocalizationConfig titles;
    const std::string& body = text->Text();
    // A text that fails is read once more without its first three bytes (a byte-order mark).
    if (!eng::json::FromJson(body, titles, &error) &&
        (body.size() < 3 || !eng::json::FromJson(std::string_view(body).substr(3), titles))) {
        // The second attempt is not given the error string, so the reason reported is the one from
        // the first.
        error = "the title table does not parse: " + error;
        return std::nullopt;
    }
    // The first attempt may have left its message here although the second one succeeded.
    error.clear();
    for (const auto& item : titles.LocalizationItemList) chapter.TileStrs.Set(item.key, item.value);
    return chapter;
}

std::string JigsawChapter::TileStr() const {
    const std::string& language = LocalizationManager::GetInstance()->language;
    // The current language is tried first, and a chapter with neither that title nor an English
    // one gives an empty string.
    if (const std::string* title = TileStrs.Find(language)) return *title;
    return TileStrs.GetValueOrDefault("English", std::string());
}

bool JigsawChapter::IsLoaded() const {
    for (const auto& sp : JigsawSps)
        if (!sp) return false;
    return true;
}

}  // namespace game
