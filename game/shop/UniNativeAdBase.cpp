/*
 * Carries one native ad from its Java object to Android views placed over the game's layout. A
 * hosting object must be registered first, since loading throws without a handler. Loading copies
 * the ad's texts; registration measures the interface elements and posts the populate call. The
 * resulting view is kept in a shared container, which the posted steps hold instead of the model,
 * so they can still finish after the model is gone. Resetting drops handler and container, posts
 * the view's removal and clears the texts.
 */
#include "game/shop/UniNativeAdBase.h"

#include "engine/android/JavaClass.h"
#include "engine/android/ViewClasses.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Num.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiScreen.h"
#include "game/shop/AdHandler.h"
#include "game/shop/ConfigUtilityClient.h"

namespace game {
namespace {
using eng::android::JavaClass;
using eng::android::JavaObject;

// Posted view work: a failing library call is logged on the UI thread.
void PostViewStep(const char* what, std::function<void()> step) {
    // The catch sits inside the posted step because the caller's own try block may have ended when
    // it runs. `what` is captured as a bare pointer, so its text must outlive the step, as a
    // literal does.
    ConfigUtilityClient::PostToUiThread([what, step = std::move(step)] {
        try {
            step();
        } catch (const std::exception& e) {
            eng::Log::Error(std::string("Native ad ") + what + ": " + e.what());
        }
    });
}

// android.graphics.Rect(left, top, right, bottom), truncated to whole pixels.
JavaObject AndroidRect(const NativeAdScreenRect& r) {
    // The constructor takes edges where the struct holds sizes: x 100, y 50, width 200, height 80
    // become (100, 50, 300, 130).
    return JavaObject::New(eng::android::kRectClass, eng::num::TruncToInt(r.x), eng::num::TruncToInt(r.y),
                           eng::num::TruncToInt(r.x + r.width), eng::num::TruncToInt(r.y + r.height));
}
}  // namespace

UniNativeAdBase::~UniNativeAdBase() {
    if (disposed) return;
    // An exception must not leave a destructor, so a failing reset is logged and goes no further.
    try {
        Reset();
    } catch (const std::exception& e) {
        eng::Log::Exception(e, "UniNativeAdBase");
    }
}

std::string UniNativeAdBase::ToString() const {
    return eng::text::Format("[NativeAd: AdvertiserName={0}, Body={1}", AdvertiserName, Body);
}

void UniNativeAdBase::Dispose() {
    // The flag is set only after the reset succeeds, so if it throws, the destructor tries again.
    Reset();
    disposed = true;
}

void UniNativeAdBase::RegisterGameObject(eng::GameObject& host) { handler = host.AddComponent<AdHandler>(); }

void UniNativeAdBase::LoadAd(JavaObject ad) {
    androidNativeAd = ad;
    JavaObject context = ConfigUtilityClient::CurrentActivity().Call<JavaObject>("getApplicationContext");
    if (!adContainer) {
        adContainer = std::make_shared<NativeAdContainer>();
        adContainer->nativeAd = this;
        adContainer->bridgedNativeAd = ad;
        adContainer->context = context;
    }
    LoadAdFromData();
}

bool UniNativeAdBase::HasAdData() const {
    return androidNativeAd && !androidNativeAd.Call<JavaObject>("getNativeAdData").IsNull();
}

void UniNativeAdBase::LoadAdFromData() {
    // Checked before the data, so a forgotten RegisterGameObject is reported even for an ad
    // without data.
    if (!handler)
        throw eng::InvalidOperation(
            "The native ad was loaded before it was registered: register the hosting object first.");
    if (!HasAdData()) return;
    auto text = [this](const char* getter) { return androidNativeAd.Call<std::string>(getter); };
    AdvertiserName = text("getAdvertiserName");
    Headline = text("getAdHeadline");
    LinkDescription = text("getAdLinkDescription");
    SponsoredTranslation = text("getSponsoredTranslation");
    // An empty translation falls back to "Ad", so the label is not blank.
    if (SponsoredTranslation.empty()) SponsoredTranslation = "Ad";
    AdTranslation = text("getAdTranslation");
    PromotedTranslation = text("getPromotedTranslation");
    Body = text("getAdBodyText");
    CallToAction = text("getAdCallToAction");
    SocialContext = text("getAdSocialContext");
    AdChoicesImageURL = text("getAdChoicesImageUrl");
    AdChoicesText = text("getAdChoicesText");
    AdChoicesLinkURL = text("getAdChoicesLinkUrl");
}

// With a 1080 by 1920 camera area at the origin, projected corners (100.4, 300) and (500.2, 700.6)
// give x 100, width ceil(399.8) = 400, height round(400.6) = 401 and y floor(1920 - 700.6) = 1219.
NativeAdScreenRect UniNativeAdBase::ScreenRect(const eng::RectTransform* element, const eng::GameObject* canvasHost,
                                               eng::Camera* camera) {
    if (!element) return {};
    eng::Vector3 corners[4];
    element->GetWorldCorners(corners);
    const eng::GameObject* from = canvasHost ? canvasHost : element->GetGameObject();
    auto canvas = from->GetComponentInParent<eng::Canvas>();
    eng::Vector2 bottomLeft{corners[0].x, corners[0].y}, topRight{corners[2].x, corners[2].y};
    // Corners under an overlay canvas are already screen pixels; others, including those with no
    // canvas found, are projected through the camera. Without a camera the corners are used as
    // they are.
    if (!(canvas && canvas->renderMode == eng::RenderMode::Overlay) && camera) {
        bottomLeft = eng::RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
        topRight = eng::RectTransformUtility::WorldToScreenPoint(camera, corners[2]);
    }
    eng::Rect pixels = camera ? camera->PixelRect() : eng::Rect{0, 0, eng::ui::ScreenSize().x, eng::ui::ScreenSize().y};
    NativeAdScreenRect r;
    r.x = static_cast<float>(eng::num::RoundToInt(bottomLeft.x));
    r.width = static_cast<float>(eng::num::CeilToInt(topRight.x - bottomLeft.x));
    r.height = static_cast<float>(eng::num::RoundToInt(topRight.y - bottomLeft.y));
    // Screen y grows upward and Android y downward, so the element's top edge is measured down
    // from the top of the camera's area, or of the screen without a camera.
    r.y = static_cast<float>(eng::num::FloorToInt(pixels.height + pixels.y - topRight.y));
    return r;
}

int UniNativeAdBase::RegisterViewForInteraction(const eng::RectTransform* root, const eng::RectTransform* media,
                                                const eng::RectTransform* callToAction,
                                                const eng::RectTransform* icon, const eng::RectTransform* headline,
                                                eng::Camera* camera) {
    if (!camera) camera = eng::Camera::Main();
    const eng::GameObject* host = handler ? handler->GetGameObject() : nullptr;
    // The rectangle overload takes the icon before the call to action, the reverse of this one.
    // Its five arguments share one type, so the compiler would not catch a swap.
    return RegisterViewForInteraction(ScreenRect(root, host, camera), ScreenRect(media, host, camera),
                                      ScreenRect(icon, host, camera), ScreenRect(callToAction, host, camera),
                                      ScreenRect(headline, host, camera));
}

int UniNativeAdBase::RegisterViewForInteraction(NativeAdScreenRect root, NativeAdScreenRect media,
                                                NativeAdScreenRect icon, NativeAdScreenRect callToAction,
                                                NativeAdScreenRect headline) {
    if (!HasAdData()) return -1;
    // Local copies for the posted step, which captures no `this` and so does not depend on the
    // model's lifetime.
    JavaObject ad = androidNativeAd;
    JavaObject activity = ConfigUtilityClient::CurrentActivity();
    auto container = adContainer;
    PostViewStep("view registration", [=] {
        int32_t contentId = JavaClass(eng::android::kRIdClass).GetStatic<int32_t>("content");
        JavaObject content = activity.Call<JavaObject>("findViewById", contentId);
        JavaObject helper = ad.Call<JavaObject>("createPopulateHelper");
        helper.Call("setRootView", AndroidRect(root));
        helper.Call("setMediaView", AndroidRect(media));
        helper.Call("setIconView", AndroidRect(icon));
        helper.Call("setCtaView", AndroidRect(callToAction));
        helper.Call("setHeadlineView", AndroidRect(headline));
        JavaObject view = helper.Call<JavaObject>("populate", activity, content);
        // A null result leaves any earlier view in place. The methods here touch adview only
        // within posted steps, which keeps it on the UI thread.
        if (view && container) container->adview = view;
    });
    // Means the work was posted; a later failure shows up only in the log.
    return 0;
}

bool UniNativeAdBase::IsValid() { return androidNativeAd && androidNativeAd.Call<bool>("isLoaded"); }

bool UniNativeAdBase::hasIcon() { return androidNativeAd && androidNativeAd.Call<bool>("hasIcon"); }

void UniNativeAdBase::SetViewVisible(bool visible) {
    if (!adContainer) return;
    auto container = adContainer;
    PostViewStep("visibility", [container, visible] {
        // Tested inside the step, since a registration posted earlier may still be waiting when
        // SetViewVisible is called.
        if (!container->adview) return;
        int32_t value = JavaClass(eng::android::kViewClass).GetStatic<int32_t>(visible ? "VISIBLE" : "INVISIBLE");
        container->adview.Call("setVisibility", value);
    });
}

void UniNativeAdBase::Reset() {
    if (handler) {
        handler->RemoveFromParent();
        handler = {};
    }
    if (adContainer) {
        // The step's own reference keeps the container alive after adContainer is reset below.
        auto container = adContainer;
        PostViewStep("reset", [container] {
            if (!container->adview) return;
            JavaObject parent = container->adview.Call<JavaObject>("getParent");
            container->bridgedNativeAd.Call("destroy");
            // A view the library never attached has no parent to leave.
            if (parent) parent.Call("removeView", container->adview);
        });
        adContainer.reset();
    }
    ClearTexts();
}

void UniNativeAdBase::ExecuteOnMainThread(Action action) {
    if (handler) AdHandler::ExecuteOnMainThread(std::move(action));
}

void UniNativeAdBase::ClearTexts() {
    // A text read in LoadAdFromData must be listed here too, or an old ad's value would survive a
    // reset.
    for (std::string* s : {&AdvertiserName, &Headline, &LinkDescription, &SponsoredTranslation, &AdTranslation,
                           &PromotedTranslation, &Body, &CallToAction, &SocialContext, &AdChoicesImageURL,
                           &AdChoicesText, &AdChoicesLinkURL})
        s->clear();
}

}  // namespace game
