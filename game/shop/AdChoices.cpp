/*
 * Prepares a canvas group that hides the corner, then serves two independent requests: a routine
 * that turns a downloaded texture into the icon, and a tap that opens the link after checking it.
 */
#include "game/shop/AdChoices.h"

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game {

void AdChoices::Awake() {
    if (!canvasGroup) canvasGroup = GetGameObject()->GetComponent<eng::CanvasGroup>();
    // Adding the group when the object has none lets the lines below use it without a check.
    if (!canvasGroup) canvasGroup = GetGameObject()->AddComponent<eng::CanvasGroup>();
    canvasGroup->alpha = 0;
    canvasGroup->interactable = false;
    canvasGroup->blocksRaycasts = false;
}

eng::Routine AdChoices::LoadAdChoicesImage() {
    auto request = eng::HttpRequest::Get(imageUrl);
    request->Send();
    co_await request;
    auto texture = request->Texture();
    // Without a texture the routine ends here, leaving the image and any earlier icon as they
    // were.
    if (!texture) co_return;
    sprite = eng::Sprite::Create(texture,
                                 {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
                                 {0.5f, 0.5f});
    if (image) image->sprite = eng::SpritePtr(sprite.get());
}

void AdChoices::AdChoicesTapped() {
    // The link comes from the ad network: only web pages are opened.
    if (!eng::Url::IsWebUrl(linkURL)) {
        eng::Log::Warning("Ad choices link ignored (not a web address): " + linkURL);
        return;
    }
    eng::Application::OpenURL(linkURL);
}

}  // namespace game
