/*
 * Renders one localization key as formatted text or as a translated picture. Awake finds the text
 * component, and Start subscribes UpdateText to the manager's language event and renders once;
 * after that a language change or a new key renders again.
 */
#include "game/core/localization/LocalizationText.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/RectTransform.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

void LocalizationText::Awake() { text = GetComponent<eng::Text>(); }

void LocalizationText::Start() {
    // The level caption is filled by the code that shows it.
    if (key == "关卡") return;
    LocalizationManager::GetInstance()->delegateLanguage.Add(eng::Ref<LocalizationText>(this),
                                                            &LocalizationText::UpdateText);
    UpdateText();
}

void LocalizationText::UpdateText() {
    auto* manager = LocalizationManager::GetInstance();
    if (!isImage) {
        if (!text) return;
        const std::string format = manager->GetValue(key);
        try {
            text->text = eng::text::Format(format, parameter[0], parameter[1], parameter[2]);
        } catch (const std::exception& e) {
            // A pattern that Format rejects is shown unfilled, so a faulty translation still
            // leaves readable text.
            eng::Log::Warning("Text of " + key + " takes more than three parameters: " + e.what());
            text->text = format;
        }
        text->SetVerticesDirty();
        return;
    }
    auto image = GetComponent<eng::Image>();
    if (!image) return;
    image->sprite = manager->GetSprite(key);
    // The native size is taken first, so the width check below measures the picture just set and
    // not the previous one's size.
    image->SetNativeSize();
    auto* rect = dynamic_cast<eng::RectTransform*>(GetTransform());
    if (!rect || englishImageSizeX == 0) return;
    const eng::Vector2 size = rect->SizeDelta();
    // One factor for both axes keeps the proportions: with a limit of 300, a 400 by 100 picture
    // becomes 300 by 75.
    if (size.x > englishImageSizeX) rect->SetSizeDelta(size * (englishImageSizeX / size.x));
}

}  // namespace game
