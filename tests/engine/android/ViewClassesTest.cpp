// The views the bridge carries: the content view by id, a view's parent and
// visibility, Rect's fields, and that every call is recorded.
#include <gtest/gtest.h>

#include "engine/android/Bridge.h"
#include "engine/android/JavaClass.h"
#include "engine/android/UiThread.h"
#include "engine/android/ViewClasses.h"
#include "engine/test/World.h"

using namespace eng;
using namespace eng::android;

TEST(AndroidViews, ContentViewChildrenVisibilityAndRect) {
    test::World world;
    JavaObject activity = JavaClass(PlayerClass).GetStatic<JavaObject>("currentActivity");
    // The id is read from the resource class and passed on, so the test does not depend on its
    // number.
    int32_t id = JavaClass("android.R$id").GetStatic<int32_t>("content");
    JavaObject content = activity.Call<JavaObject>("findViewById", id);
    ASSERT_TRUE(content);
    EXPECT_EQ(content.ClassName(), "android.widget.FrameLayout");
    // A second lookup must give an object equal to the first. An id that belongs to no view
    // answers null and does not throw.
    EXPECT_EQ(activity.Call<JavaObject>("findViewById", id), content);
    EXPECT_TRUE(activity.Call<JavaObject>("findViewById", 7).IsNull());

    // The view calls run on the UI thread, which is why their records say "ui" below. RunAndWait
    // returns after the body has finished, so capturing locals by reference is sound and the
    // records are complete when read.
    UiThread::RunAndWait([&] {
        JavaObject view = JavaObject::New("android.view.View", activity);
        EXPECT_TRUE(view.Call<JavaObject>("getParent").IsNull());
        content.Call("addView", view);
        EXPECT_EQ(view.Call<JavaObject>("getParent"), content);
        EXPECT_THROW(content.Call("addView", view), JavaException);  // already has a parent
        view.Call("setVisibility", JavaClass("android.view.View").GetStatic<int32_t>("INVISIBLE"));
        EXPECT_EQ(view.Call<int32_t>("getVisibility"), 4);
        EXPECT_THROW(view.Call("setVisibility", 3), JavaException);
        content.Call("removeView", view);
        content.Call("removeView", view);  // no longer a child: nothing happens
        EXPECT_EQ(content.Call<int32_t>("getChildCount"), 0);
        EXPECT_TRUE(view.Call<JavaObject>("getParent").IsNull());
    });

    // The arguments are left, top, right and bottom: width 110 - 10 = 100, height 60 - 20 = 40.
    JavaObject rect = JavaObject::New("android.graphics.Rect", 10, 20, 110, 60);
    EXPECT_EQ(rect.Get<int32_t>("left"), 10);
    EXPECT_EQ(rect.Get<int32_t>("bottom"), 60);
    EXPECT_EQ(rect.Call<int32_t>("width"), 100);
    EXPECT_EQ(rect.Call<int32_t>("height"), 40);

    auto calls = world.Android().CallsTo("android.widget.FrameLayout", "addView");
    // The refused second addView is recorded too, with its exception. The same holds for
    // setVisibility, where the rejected 3 is the second record.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].thread, "ui");
    EXPECT_EQ(calls[1].exception, "IllegalStateException: The specified child already has a parent.");
    EXPECT_EQ(world.Android().CallsTo("android.view.View", "setVisibility").size(), 2u);
}
