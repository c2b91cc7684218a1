/*
 * Mirrors a toggle into the active state of its check mark, taking only the first state from Date.
 */
#include "game/ui/SetItem.h"

#include "game/core/data/Date.h"

namespace game {

void SetItem::Start() {
    if (toggle) {
        eng::Ref<SetItem> self(this);
        toggle->onValueChanged.Add([self](bool) {
            if (self) self->ToggleValueChange();
        });
    }
    if (!ctrl) return;
    const Date* date = Date::GetInstance();
    // Music and sound are saved as mutes, so a saved true hides the mark; reminders are saved as
    // enabled and need no negation.
    switch (itemIndex) {
        case 0: ctrl->SetActive(!date->isBgMusicMute); break;
        case 1: ctrl->SetActive(!date->isSoundMute); break;
        case 2: ctrl->SetActive(date->isNotification); break;
        default: break;
    }
}

void SetItem::ToggleValueChange() {
    if (ctrl && toggle) ctrl->SetActive(toggle->IsOn());
}

}  // namespace game
