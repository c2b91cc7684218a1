/*
 * Picks the prize label's picture by count and language and fits its width. Start subscribes to
 * language changes, reads the current language and only then looks up the picture, since the name
 * is built from it.
 */
#include "game/farm/PickpricesText.h"

#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

void PickpricesText::Start() {
    LocalizationManager* manager = LocalizationManager::GetInstance();
    languageSource = eng::Ref<LocalizationManager>(manager);
    languageListener = manager->delegateLanguage.Add(eng::Ref<PickpricesText>(this), &PickpricesText::SetPickPricesText);
    SetPickPricesText();
    GetSprite1();
}

void PickpricesText::OnDestroy() {
    // The stored reference avoids asking for the manager again during teardown; if it is already
    // gone, there is nothing to remove.
    if (LocalizationManager* manager = languageSource.Get()) manager->delegateLanguage.Remove(languageListener);
    languageSource.Reset();
}

void PickpricesText::SetPickPricesText() { language = LocalizationManager::GetInstance()->Language(); }

void PickpricesText::GetSprite1() {
    if (!text) return;
    const std::string name = "Pick Prizes" + count + "-" + language;
    eng::SpritePtr found;
    for (const auto& asset : LocalizationManager::GetInstance()->objects)
        if (auto* sprite = dynamic_cast<eng::Sprite*>(asset.Get()); sprite && sprite->Name() == name) {
            found = eng::SpritePtr(sprite);
            break;
        }
    // Assigned even when nothing was found, so a picture of the previous language does not linger.
    text->sprite = found;
    if (!found) return;
    text->SetNativeSize();
    auto* rect = dynamic_cast<eng::RectTransform*>(text->GetTransform());
    if (!rect || englishImageSizeX == 0) return;
    const eng::Vector2 size = rect->SizeDelta();
    // One factor for both axes keeps the proportions: with a limit of 200, a 400 by 100 picture
    // becomes 200 by 50.
    if (size.x > englishImageSizeX) rect->SetSizeDelta(size * (englishImageSizeX / size.x));
}

}  // namespace game
