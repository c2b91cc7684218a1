/*
 * Renders one key into a rich text; Start subscribes to the language event and draws once, and a
 * changed key draws again.
 */
#include "game/core/localization/LocalizationTmpText.h"

#include "engine/core/GameObject.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

void LocalizationTmpText::Awake() { m_Text = GetComponent<eng::RichText>(); }

void LocalizationTmpText::Start() {
    LocalizationManager::GetInstance()->delegateLanguage.Add(eng::Ref<LocalizationTmpText>(this),
                                                            &LocalizationTmpText::UpdateText);
    UpdateText();
}

void LocalizationTmpText::UpdateText() {
    // A key set before Awake has found the component is only stored; Start draws it.
    if (!m_Text) return;
    m_Text->text = LocalizationManager::GetInstance()->GetValue(m_Key);
    m_Text->SetVerticesDirty();
}

}  // namespace game
