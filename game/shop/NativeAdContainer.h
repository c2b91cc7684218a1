#pragma once
// Ties a native ad model to the Android side: the ad object, the application
// context and the view the ad library's populate step made.
#include "engine/android/JavaValue.h"

namespace game {

class UniNativeAdBase;

struct NativeAdContainer {
    // The owning model; only the main thread may follow it.
    UniNativeAdBase* nativeAd = nullptr;
    eng::android::JavaObject bridgedNativeAd;
    eng::android::JavaObject context;
    // Written and read on the Android UI thread only.
    eng::android::JavaObject adview;
};

}  // namespace game
