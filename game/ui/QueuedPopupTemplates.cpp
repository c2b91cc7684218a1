/*
 * Supplies fallback builders for popup panels, stored under "UI/" plus a panel name. Four entries
 * use the Build function of their own template, and four use the generic Popup<T>, which returns a
 * closure that assembles the object tree when the template is built. RegisterMissing checks each
 * path first, so a template registered earlier stays in place.
 */
#include "game/ui/QueuedPopupTemplates.h"

#include <string>

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/localization/LocalizationText.h"
#include "game/events/CharityTemplate.h"
#include "game/events/ComebackPanel.h"
#include "game/events/ComebackTemplate.h"
#include "game/events/LevelGiftPanel.h"
#include "game/events/LevelGiftTemplate.h"
#include "game/events/MysteriousGiftTemplate.h"
#include "game/events/PassTipsPanel.h"
#include "game/services/FaceBookPanel.h"
#include "game/shop/GiftPanel.h"
#include "game/shop/MoreDlgPanel.h"
#include "game/ui/TemplateParts.h"

namespace game::QueuedPopupTemplates {

namespace {

using eng::Color;
using eng::Ref;
using templateparts::Box;
using templateparts::Card;
using templateparts::Rect;
using templateparts::Root;

// The popup's card with its title and a close button that closes it once.
template <class T>
eng::Templates::Builder Popup(const std::string& name, const std::string& titleKey) {
    // Both strings are captured by value because the builder outlives this call; captured
    // references could dangle by the time a panel is built.
    return [name, titleKey](eng::BuildContext& ctx) {
        auto root = Root(ctx, name);
        auto popup = root->AddComponent<T>();
        auto card = Card(root, {900, 560});
        auto titleGo = Rect("title", card, {0, 170}, {800, 120});
        auto text = titleGo->AddComponent<eng::Text>();
        text->fontSize = 56;
        text->color = templateparts::kInk;
        text->alignment = eng::TextAnchor::MiddleCenter;
        text->raycastTarget = false;
        auto title = titleGo->AddComponent<LocalizationText>();
        title->text = text;
        title->key = titleKey;
        auto closeImage = Box("close", card, {410, 240}, {72, 72}, templateparts::kRed);
        auto close = closeImage->GetGameObject()->AddComponent<eng::Button>();
        close->targetGraphic = closeImage;
        auto x = Rect("x", closeImage->GetGameObject(), {}, {72, 72})->AddComponent<eng::Text>();
        x->text = "X";
        x->fontSize = 40;
        x->color = Color::White();
        x->alignment = eng::TextAnchor::MiddleCenter;
        // The X covers the whole close box, so it must not take raycasts itself; the tap has to
        // reach closeImage, the button's graphic.
        x->raycastTarget = false;
        Ref<T> self = popup;
        close->onClick.Add([self] {
            // The Ref is tested at click time, so a click after the popup is gone does nothing.
            // The call is made on T, so a panel class that declares its own ClosePopup gets that
            // one.
            if (self) self->ClosePopup();
        });
        return root;
    };
}

}  // namespace

void RegisterMissing() {
    const std::pair<const char*, eng::Templates::Builder> builders[] = {
        {"ComebackPanel", ComebackTemplate::Build},
        {"CharityPanel", CharityTemplate::Build},
        {"LevelGiftPanel", LevelGiftTemplate::Build},
        {"MoreDlgPanel", Popup<MoreDlgPanel>("MoreDlgPanel", "COLLECT AGAIN")},
        {"MysteriousGiftPanel", MysteriousGiftTemplate::Build},
        {"GiftPanel", Popup<GiftPanel>("GiftPanel", "FREE GIFT")},
        {"PassTipsPanel", Popup<PassTipsPanel>("PassTipsPanel", "NEW SEASON")},
        {"FaceBookPanel", Popup<FaceBookPanel>("FaceBookPanel", "SAVE YOUR PROGRESS")},
    };
    for (const auto& [name, build] : builders) {
        // The entry "GiftPanel" becomes the path "UI/GiftPanel".
        const std::string path = std::string("UI/") + name;
        if (!eng::Templates::Has(path)) eng::Templates::Register(path, build);
    }
}

}  // namespace game::QueuedPopupTemplates
