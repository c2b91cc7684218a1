/*
 * Owns sprites by name and lends out references to them. Lookups are const yet leave a trace: each
 * name asked for in vain is also kept in a set that MissingNames returns.
 */
#pragma once
// Sprites by exact UTF-8 name (byte for byte, no normalisation). A missing
// name gives null and one warning per (atlas, name).
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace eng {

class SpriteAtlas : public Object {
public:
    SpritePtr Add(const std::string& spriteName, std::unique_ptr<Sprite> sprite) {
        sprite->SetName(spriteName);
        SpritePtr ref(sprite.get());
        // Adding a name again replaces the stored sprite and destroys the earlier one. The
        // reference is taken first because the move leaves sprite empty; sprite must not be null.
        sprites[spriteName] = std::move(sprite);
        return ref;
    }
    bool Has(const std::string& spriteName) const { return sprites.count(spriteName) > 0; }
    SpritePtr GetSprite(const std::string& spriteName) const {
        auto it = sprites.find(spriteName);
        if (it != sprites.end()) return SpritePtr(it->second.get());
        if (warned.insert(spriteName).second) Log::Warning("Sprite '" + spriteName + "' not found in atlas '" + Name() + "'");
        missing.insert(spriteName);
        return {};
    }
    int SpriteCount() const { return static_cast<int>(sprites.size()); }
    const std::set<std::string>& MissingNames() const { return missing; }

private:
    std::map<std::string, std::unique_ptr<Sprite>> sprites;
    mutable std::set<std::string> warned;
    mutable std::set<std::string> missing;
};

}  // namespace eng
