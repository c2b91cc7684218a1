#pragma once
// The Android views the bridge carries: android.view.View, the activity's
// content view (an android.widget.FrameLayout under android.R$id.content) and
// android.graphics.Rect. Views keep their parent, children and visibility;
// libraries that draw over the game (native ads) add their views to the
// content view. Views are touched on the UI thread, read by tests after a drain.
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/android/JavaInstance.h"

namespace eng::android {

inline constexpr const char* kViewClass = "android.view.View";
inline constexpr const char* kFrameLayoutClass = "android.widget.FrameLayout";
inline constexpr const char* kRectClass = "android.graphics.Rect";
inline constexpr const char* kRIdClass = "android.R$id";
// The values Android gives these constants.
inline constexpr int32_t kViewVisible = 0;
inline constexpr int32_t kViewInvisible = 4;
inline constexpr int32_t kViewGone = 8;
inline constexpr int32_t kContentViewId = 0x01020002;

// android.view.View; a FrameLayout is one with children.
class ViewInstance : public JavaInstance {
public:
    explicit ViewInstance(const std::string& className = kViewClass);

    JavaObject Parent() const;
    std::vector<JavaObject> Children() const;
    int32_t Visibility() const;

    // For the group: false when the view already has a parent.
    bool AddChild(const JavaObject& view);
    // False when the view is not a child of this group.
    bool RemoveChild(const JavaObject& view);

private:
    // One lock for every view: a child and its parent change together.
    static std::mutex& Lock();
    std::weak_ptr<JavaInstance> parent;
    std::vector<JavaObject> children;
    int32_t visibility = kViewVisible;
};

// android.graphics.Rect
class RectInstance : public JavaInstance {
public:
    RectInstance(int32_t left, int32_t top, int32_t right, int32_t bottom);
    int32_t left, top, right, bottom;
};

void RegisterViewClasses(class Bridge& bridge);
// The content view an activity shows (a FrameLayout).
JavaObject MakeContentView();

}  // namespace eng::android
