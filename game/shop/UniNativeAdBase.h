#pragma once
// The model around one Android native ad: its twelve texts, the hosting
// object's AdHandler, and the Android views laid over the game's own layout
// of the ad. Every step that touches Android views is posted to the Android
// UI thread; the model itself lives on the main thread. Destroying it runs
// Reset unless Dispose already did.
#include <functional>
#include <memory>
#include <string>

#include "engine/android/JavaValue.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/shop/NativeAdContainer.h"

namespace eng {
class Camera;
class GameObject;
class RectTransform;
}  // namespace eng

namespace game {

class AdHandler;

// A rectangle in Android view coordinates: pixels, origin at the top left.
struct NativeAdScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const NativeAdScreenRect&, const NativeAdScreenRect&) = default;
};

class UniNativeAdBase {
public:
    using Action = std::function<void()>;

    UniNativeAdBase() = default;
    UniNativeAdBase(const UniNativeAdBase&) = delete;
    UniNativeAdBase& operator=(const UniNativeAdBase&) = delete;
    virtual ~UniNativeAdBase();

    virtual std::string ToString() const;
    // Resets now; the destructor then does nothing more.
    virtual void Dispose();
    // Keeps the ad, makes the container on first use, then reads the ad's data.
    virtual void LoadAd(eng::android::JavaObject ad);
    // Lays the library's views over the five rectangles, on the UI thread.
    // -1 without ad data (nothing posted), else 0 at once.
    virtual int RegisterViewForInteraction(NativeAdScreenRect root, NativeAdScreenRect media, NativeAdScreenRect icon,
                                           NativeAdScreenRect callToAction, NativeAdScreenRect headline);
    virtual bool IsValid();
    // Throws InvalidOperation when no hosting object was registered.
    virtual void LoadAdFromData();

    // Adds an AdHandler to the hosting object; callbacks reach the game through it.
    void RegisterGameObject(eng::GameObject& host);
    // By interface elements (any may be null); no camera means the main camera.
    int RegisterViewForInteraction(const eng::RectTransform* root, const eng::RectTransform* media,
                                   const eng::RectTransform* callToAction, const eng::RectTransform* icon,
                                   const eng::RectTransform* headline, eng::Camera* camera = nullptr);
    // The element's rectangle in Android view coordinates; the canvas is the
    // nearest one at or above `canvasHost` (the element's own without one).
    static NativeAdScreenRect ScreenRect(const eng::RectTransform* element, const eng::GameObject* canvasHost,
                                         eng::Camera* camera);

    void SetViewVisible(bool visible);
    void Reset();
    bool hasIcon();
    eng::android::JavaObject GetCurrentAndroidNativeAd() const { return androidNativeAd; }
    // Queues the action for the main thread while a handler exists; else drops it.
    void ExecuteOnMainThread(Action action);
    // Any existing ad reads true.
    explicit operator bool() const { return true; }

    const std::shared_ptr<NativeAdContainer>& Container() const { return adContainer; }
    eng::Ref<AdHandler> Handler() const { return handler; }

    std::string AdvertiserName, Headline, LinkDescription, SponsoredTranslation, AdTranslation, PromotedTranslation,
        Body, CallToAction, SocialContext, AdChoicesImageURL, AdChoicesText, AdChoicesLinkURL;

protected:
    eng::android::JavaObject androidNativeAd;
    std::shared_ptr<NativeAdContainer> adContainer;
    eng::Ref<AdHandler> handler;

private:
    // An ad is loaded and holds its data.
    bool HasAdData() const;
    void ClearTexts();
    bool disposed = false;
};

}  // namespace game
