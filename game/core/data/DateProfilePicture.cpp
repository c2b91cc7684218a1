// The social profile picture: fetched from the SDK, cached in the
// preferences, and announced to the map's player head.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/save/Prefs.h"
#include "engine/sdk/Social.h"
#include "engine/text/Base64.h"
#include "game/core/data/Date.h"
#include "game/core/events/EventManager.h"
#include "game/core/events/FbHeadChangeEvent.h"

namespace game {

namespace {

constexpr const char* kKey = "ProfilePicture";
// Width and height asked of the graph call, and also the smallest size LoadProfilePicture accepts
// from the preferences.
constexpr int kSize = 98;

// The sprite of the picture last announced; the cache owns it.
std::unique_ptr<eng::Sprite>& Cached() {
    static std::unique_ptr<eng::Sprite> sprite;
    return sprite;
}

// The rect is read before the move, which leaves the texture pointer empty. Assigning to the cache
// destroys the sprite kept before, so a pointer from an earlier call must not be used after this
// one.
eng::Sprite* Keep(std::shared_ptr<eng::Texture2D> texture) {
    const eng::Rect rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    Cached() = eng::Sprite::Create(std::move(texture), rect, {0.5f, 0.5f});
    return Cached().get();
}

}  // namespace

void Date::DownloadPicture() {
    auto& social = eng::sdk::Social::Get();
    if (!social.IsLoggedIn()) return;
    social.GraphGet("/me/picture?type=square&height=98&width=98", GetPictureCallback);
}

void Date::GetPictureCallback(const eng::sdk::GraphResult& result) {
    if (!result.error.empty() || !result.texture) {
        eng::Log::Warning("Failed to get user picture. Reason: " + (result.error.empty() ? std::string("no image") : result.error));
        return;
    }
    // Stored before the broadcast, so a listener that reads the preferences already finds the new
    // picture.
    SaveProfilePicture(*result.texture);
    Event::FbHeadChangeEvent head;
    head.sprite = eng::Ref<eng::Sprite>(Keep(result.texture));
    Event::EventManager::Broadcast(head);
}

void Date::SaveProfilePicture(const eng::Texture2D& texture) {
    // Preferences hold strings, so the binary PNG goes in as Base64 text.
    const std::vector<uint8_t> png = texture.EncodeToPNG();
    eng::Prefs::SetString(kKey, eng::text::Base64Encode(png));
    eng::Prefs::Save();
}

eng::Sprite* Date::LoadProfilePicture() {
    if (!eng::Prefs::HasKey(kKey)) return nullptr;
    auto texture = std::make_shared<eng::Texture2D>();
    bool ok = false;
    try {
        ok = texture->LoadImage(eng::text::Base64Decode(eng::Prefs::GetString(kKey)));
    } catch (const std::exception&) {
        // An exception while decoding counts the same as an image that fails to load.
        ok = false;
    }
    if (!ok || texture->Width() < kSize || texture->Height() < kSize) {
        eng::Log::Warning("The cached profile picture is unreadable and was deleted");
        // With the key gone, the next call ends at the HasKey check instead of decoding the bad
        // data again.
        eng::Prefs::DeleteKey(kKey);
        eng::Prefs::Save();
        return nullptr;
    }
    eng::Sprite* sprite = Keep(std::move(texture));
    // A larger picture is cropped, not scaled: a 120x120 texture shows 98x98 pixels from its
    // origin. The size check above keeps this rect inside the texture.
    sprite->rect = {0, 0, kSize, kSize};
    return sprite;
}

}  // namespace game
