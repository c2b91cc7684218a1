/*
 * Ties the laid-out ad on a game object to a native ad model. Loading disposes the held model,
 * makes a new one with this object as its host, places the Android views over the elements and
 * fills the text components. Showing and hiding switch the game object and the Android view
 * together, because the view belongs to Android and does not follow the game object.
 */
#include "game/shop/UniNativeAdObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {
namespace {
void SetText(const eng::Ref<eng::Text>& text, const std::string& value) {
    if (text) text->text = value;
}

eng::GameObject* ObjectOf(const eng::Ref<eng::Text>& text) { return text ? text->GetGameObject() : nullptr; }
}  // namespace

void UniNativeAdObject::LoadResourceAndShowAd(eng::android::JavaObject ad) {
    if (!IsActiveAndEnabled()) ShowAd();
    LoadAd(ad);
}

void UniNativeAdObject::LoadAd(eng::android::JavaObject ad) {
    // Disposed explicitly because getNativeAd hands out shared pointers, so dropping this one need
    // not destroy the model.
    if (nativeAd) nativeAd->Dispose();
    nativeAd = std::make_shared<UniNativeAd>();
    // Has to come before LoadAd, which throws when the model has no handler.
    nativeAd->RegisterGameObject(*GetGameObject());
    nativeAd->LoadAd(ad);
    eng::GameObject* cta = callToActionButton ? callToActionButton->GetGameObject() : nullptr;
    nativeAd->RegisterViewForInteraction(GetGameObject(), mediaView.Get(), cta, iconImage.Get(), ObjectOf(headline));
    eng::Log::Info("Native ad loaded.");
    SetText(advertiserName, nativeAd->AdvertiserName);
    SetText(socialContext, nativeAd->SocialContext);
    SetText(body, nativeAd->Body);
    SetText(sponsored, nativeAd->SponsoredTranslation);
    SetText(headline, nativeAd->Headline);
    if (cta)
        if (auto label = cta->GetComponentInChildren<eng::Text>(true)) label->text = nativeAd->CallToAction;
}

void UniNativeAdObject::ShowAd() {
    GetGameObject()->SetActive(true);
    if (nativeAd) nativeAd->SetViewVisible(true);
}

void UniNativeAdObject::HideAd() {
    GetGameObject()->SetActive(false);
    if (nativeAd) nativeAd->SetViewVisible(false);
}

void UniNativeAdObject::Reset() {
    // Hidden while the model is still held, as HideAd needs it to reach the Android view. If this
    // was the last owner, the model's destructor then does the cleanup.
    HideAd();
    nativeAd.reset();
}

bool UniNativeAdObject::isHidden() const { return !GetGameObject()->ActiveSelf(); }

void UniNativeAdObject::OnEnable() {
    if (!mediaView) return;
    auto* rect = dynamic_cast<const eng::RectTransform*>(mediaView->GetTransform());
    NativeAdScreenRect r = UniNativeAdBase::ScreenRect(rect, GetGameObject(), eng::Camera::Main());
    eng::Log::Info(eng::text::Format("Native ad media view at x={0}, y={1}, width={2}, height={3}", r.x, r.y, r.width,
                               r.height));
}

}  // namespace game
