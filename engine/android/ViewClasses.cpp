/*
 * Models a small tree of Java views and a rectangle as C++ objects whose methods and fields are
 * looked up by Java name. The constructors bind those names to lambdas over the C++ members, and
 * RegisterViewClasses gives the bridge the factories and constants that Java-style code asks for.
 * Parent links, child lists and visibility of all views share one mutex, so AddChild and
 * RemoveChild change both ends of a link in one step.
 */
#include "engine/android/ViewClasses.h"

#include <algorithm>

#include "engine/android/Bridge.h"

namespace eng::android {

// The mutex is not recursive: code that holds it must not call Parent, Children, Visibility,
// AddChild or RemoveChild, since each of them takes it again.
std::mutex& ViewInstance::Lock() {
    static std::mutex mutex;
    return mutex;
}

ViewInstance::ViewInstance(const std::string& className) : JavaInstance(className) {
    // The lambdas capture a plain pointer. A shared_ptr to the view stored inside the view would
    // keep it alive forever, and weak_from_this is still empty during construction.
    auto* self = this;
    Def("getParent", {0}, [self](const JavaArgs&) -> JavaValue { return self->Parent(); });
    Def("getVisibility", {0}, [self](const JavaArgs&) -> JavaValue { return self->Visibility(); });
    Def("setVisibility", {1}, [self](const JavaArgs& a) -> JavaValue {
        int32_t v = a[0].As<int32_t>();
        // Checked before the lock is taken, so a bad value leaves the old visibility in place: 4
        // is stored, 1 throws.
        if (v != kViewVisible && v != kViewInvisible && v != kViewGone)
            throw JavaException("IllegalArgumentException: setVisibility(" + std::to_string(v) + ")");
        std::lock_guard lock(Lock());
        self->visibility = v;
        return {};
    });
    // A plain view gets none of the group methods below; any other class name passed to the
    // constructor does.
    if (className == kViewClass) return;
    Def("addView", {1}, [self](const JavaArgs& a) -> JavaValue {
        auto view = a[0].As<JavaObject>();
        if (!view.As<ViewInstance>()) throw JavaException("NullPointerException: addView(null)");
        if (!self->AddChild(view))
            throw JavaException("IllegalStateException: The specified child already has a parent.");
        return {};
    });
    // As on Android, removing a view that is no child does nothing.
    Def("removeView", {1}, [self](const JavaArgs& a) -> JavaValue {
        self->RemoveChild(a[0].As<JavaObject>());
        return {};
    });
    Def("getChildCount", {0}, [self](const JavaArgs&) -> JavaValue {
        return static_cast<int32_t>(self->Children().size());
    });
}

JavaObject ViewInstance::Parent() const {
    std::lock_guard lock(Lock());
    // The parent is held weakly, because a strong link would form a cycle with the parent's child
    // list. Once the parent is gone this gives an object built from a null pointer.
    return JavaObject(parent.lock());
}

std::vector<JavaObject> ViewInstance::Children() const {
    std::lock_guard lock(Lock());
    // Returns a copy, so callers can walk the list without the lock while other threads change it.
    return children;
}

int32_t ViewInstance::Visibility() const {
    std::lock_guard lock(Lock());
    return visibility;
}

bool ViewInstance::AddChild(const JavaObject& view) {
    auto* child = view.As<ViewInstance>();
    std::lock_guard lock(Lock());
    // An expired link counts as no parent, so a view whose old parent was destroyed can be added
    // again. A view cannot be added to itself.
    if (!child || !child->parent.expired() || child == this) return false;
    // Needs this view to be owned by a shared_ptr, as the factories below arrange with
    // make_shared; otherwise the link would be empty and the child would look parentless.
    child->parent = weak_from_this();
    children.push_back(view);
    return true;
}

bool ViewInstance::RemoveChild(const JavaObject& view) {
    auto* child = view.As<ViewInstance>();
    std::lock_guard lock(Lock());
    auto it = std::find(children.begin(), children.end(), view);
    if (!child || it == children.end()) return false;
    child->parent.reset();
    children.erase(it);
    return true;
}

RectInstance::RectInstance(int32_t l, int32_t t, int32_t r, int32_t b)
    : JavaInstance(kRectClass), left(l), top(t), right(r), bottom(b) {
    auto* self = this;
    // Each field reads the member at the time of access, so later changes to the public members
    // show up here and in width and height. A rectangle of 10, 20, 110, 70 has width 100 and
    // height 50; right below left gives a negative width.
    fields["left"] = [self]() -> JavaValue { return self->left; };
    fields["top"] = [self]() -> JavaValue { return self->top; };
    fields["right"] = [self]() -> JavaValue { return self->right; };
    fields["bottom"] = [self]() -> JavaValue { return self->bottom; };
    Def("width", {0}, [self](const JavaArgs&) -> JavaValue { return self->right - self->left; });
    Def("height", {0}, [self](const JavaArgs&) -> JavaValue { return self->bottom - self->top; });
}

JavaObject MakeContentView() { return JavaObject(std::make_shared<ViewInstance>(kFrameLayoutClass)); }

void RegisterViewClasses(Bridge& bridge) {
    JavaClassImpl view;
    // new View(context)
    view.construct = [](const JavaArgs& a) -> std::shared_ptr<JavaInstance> {
        ExpectArity(kViewClass, "<init>", a, {1});
        return std::make_shared<ViewInstance>();
    };
    view.staticFields["VISIBLE"] = []() -> JavaValue { return kViewVisible; };
    view.staticFields["INVISIBLE"] = []() -> JavaValue { return kViewInvisible; };
    view.staticFields["GONE"] = []() -> JavaValue { return kViewGone; };
    bridge.Register(kViewClass, std::move(view));

    JavaClassImpl frame;
    frame.construct = [](const JavaArgs& a) -> std::shared_ptr<JavaInstance> {
        ExpectArity(kFrameLayoutClass, "<init>", a, {1});
        return std::make_shared<ViewInstance>(kFrameLayoutClass);
    };
    bridge.Register(kFrameLayoutClass, std::move(frame));

    JavaClassImpl rect;
    rect.construct = [](const JavaArgs& a) -> std::shared_ptr<JavaInstance> {
        ExpectArity(kRectClass, "<init>", a, {0, 4});
        // The arity check lets through zero or four arguments, so past this line all four indexes
        // exist.
        if (a.empty()) return std::make_shared<RectInstance>(0, 0, 0, 0);
        return std::make_shared<RectInstance>(a[0].As<int32_t>(), a[1].As<int32_t>(), a[2].As<int32_t>(),
                                              a[3].As<int32_t>());
    };
    bridge.Register(kRectClass, std::move(rect));

    JavaClassImpl ids;
    ids.staticFields["content"] = []() -> JavaValue { return kContentViewId; };
    bridge.Register(kRIdClass, std::move(ids));
}

}  // namespace eng::android
