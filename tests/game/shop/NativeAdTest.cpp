// The native-ad component against a test ad class on the bridge: texts,
// screen rectangles, the views laid over them on the UI thread, reset and
// hiding, and the ad-choices icon and link.
#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <mutex>

#include "engine/android/JavaClass.h"
#include "engine/android/Recorder.h"
#include "engine/android/UiThread.h"
#include "engine/android/ViewClasses.h"
#include "engine/app/Application.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "engine/net/Http.h"
#include "engine/render/Camera.h"
#include "engine/test/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shop/AdChoices.h"
#include "game/shop/AdHandler.h"
#include "game/shop/UniNativeAdObject.h"
#include "game/ui/TemplateParts.h"

namespace game {
namespace {
using eng::android::JavaArgs;
using eng::android::JavaInstance;
using eng::android::JavaObject;
using eng::android::JavaValue;
namespace tp = templateparts;

constexpr const char* kAdClass = "test.nativead.NativeAd";
constexpr const char* kHelperClass = "test.nativead.PopulateHelper";

// The library's populate step: keeps the rectangles it was given and adds a
// view of its own to the content view.
class FakePopulateHelper : public JavaInstance {
public:
    // The fakes name their Java methods as the component calls them, each with its number of
    // arguments. One loop serves the five setters, and each handler keeps its own copy of the
    // setter's name as the key for its rectangle.
    FakePopulateHelper() : JavaInstance(kHelperClass) {
        for (const char* setter : {"setRootView", "setMediaView", "setIconView", "setCtaView", "setHeadlineView"})
            Def(setter, {1}, [this, setter](const JavaArgs& a) -> JavaValue {
                auto* r = a[0].As<JavaObject>().As<eng::android::RectInstance>();
                // Stored as edges in the order left, top, right, bottom, not as a position with a
                // size; the expected values below follow this order.
                rects[setter] = {r->left, r->top, r->right, r->bottom};
                return {};
            });
        Def("populate", {2}, [](const JavaArgs& a) -> JavaValue {
            // The first argument is what the view is made from and the second the parent it is
            // added to. The view is returned as well, so the caller can hide or remove it later.
            JavaObject view = JavaObject::New(eng::android::kViewClass, a[0]);
            a[1].As<JavaObject>().Call("addView", view);
            return view;
        });
    }
    std::map<std::string, std::vector<int>> rects;
};

class FakeNativeAd : public JavaInstance {
public:
    FakeNativeAd() : JavaInstance(kAdClass) {
        // Without data the answer is a null Java object, which is how the component learns that
        // the ad has nothing to show.
        Def("getNativeAdData", {0}, [this](const JavaArgs&) -> JavaValue {
            return hasData ? JavaObject(std::make_shared<JavaInstance>("test.nativead.Data")) : JavaObject();
        });
        for (const char* getter :
             {"getAdvertiserName", "getAdHeadline", "getAdLinkDescription", "getSponsoredTranslation",
              "getAdTranslation", "getPromotedTranslation", "getAdBodyText", "getAdCallToAction", "getAdSocialContext",
              "getAdChoicesImageUrl", "getAdChoicesText", "getAdChoicesLinkUrl"})
            Def(getter, {0}, [this, getter](const JavaArgs&) -> JavaValue { return texts[getter]; });
        Def("isLoaded", {0}, [](const JavaArgs&) -> JavaValue { return true; });
        Def("hasIcon", {0}, [](const JavaArgs&) -> JavaValue { return false; });
        Def("createPopulateHelper", {0}, [this](const JavaArgs&) -> JavaValue {
            // Kept in the fake as well as returned, so that a test can still read the rectangles
            // after the worker has finished with it.
            helper = std::make_shared<FakePopulateHelper>();
            return JavaObject(helper);
        });
        Def("destroy", {0}, [](const JavaArgs&) -> JavaValue { return {}; });
    }
    bool hasData = true;
    std::map<std::string, std::string> texts;
    std::shared_ptr<FakePopulateHelper> helper;
};

// Holds the UI worker until released, so tests see what runs there later.
class WorkerGate {
public:
    WorkerGate() {
        eng::android::UiThread::Post([this] {
            std::unique_lock lock(mutex);
            // The condition is tested before waiting, so a gate opened before the worker got here
            // does not leave it waiting for a signal already sent.
            cv.wait(lock, [this] { return open; });
        });
    }
    // The posted task uses this object's mutex and flag. Open returns after the drain, so the task
    // is over before they are destroyed.
    ~WorkerGate() { Open(); }
    void Open() {
        {
            // Held just for the flag. The worker needs the same mutex to wake up, so draining with
            // it held would block both threads.
            std::lock_guard lock(mutex);
            open = true;
        }
        cv.notify_all();
        eng::android::UiThread::Drain();
    }

private:
    std::mutex mutex;
    std::condition_variable cv;
    bool open = false;
};

class NativeAd : public ::testing::Test {
protected:
    NativeAd() {
        eng::android::JavaClassImpl impl;
        // Every ad created under this class name through the bridge is a FakeNativeAd, which is
        // why NewAd can cast it back.
        impl.construct = [](const JavaArgs&) -> std::shared_ptr<JavaInstance> { return std::make_shared<FakeNativeAd>(); };
        eng::android::RegisterClass(kAdClass, std::move(impl));
        canvas = eng::GameObject::Create<eng::RectTransform>("Canvas");
        canvas->AddComponent<eng::Canvas>();
        // One frame for the canvas to take its size before rectangles are measured on it.
        world.Step();
    }

    JavaObject NewAd(std::map<std::string, std::string> texts = {}, bool hasData = true) {
        // Made through the bridge like a real ad, then filled from the C++ side.
        JavaObject ad = JavaObject::New(kAdClass);
        ad.As<FakeNativeAd>()->texts = std::move(texts);
        ad.As<FakeNativeAd>()->hasData = hasData;
        return ad;
    }

    // A hosting object laid out as a template would: texts, media, icon and a button with its label.
    UniNativeAdObject* MakeHost() {
        auto root = tp::Rect("NativeAd", canvas, {0, 0}, {600, 300});
        auto* host = root->AddComponent<UniNativeAdObject>().Get();
        host->advertiserName = tp::PlainText("advertiser", root, {0, 120}, {300, 30}, 20, tp::kInk);
        host->socialContext = tp::PlainText("social", root, {0, 90}, {300, 30}, 20, tp::kInk);
        host->body = tp::PlainText("body", root, {0, 60}, {300, 30}, 20, tp::kInk);
        host->sponsored = tp::PlainText("sponsored", root, {0, 30}, {300, 30}, 20, tp::kInk);
        host->headline = tp::PlainText("headline", root, {0, 0}, {300, 30}, 20, tp::kInk);
        // Positions run from the centre of the root with y upwards; the screen rectangles expected
        // below are worked out from these numbers.
        host->mediaView = tp::Rect("media", root, {-150, -60}, {200, 100});
        host->iconImage = tp::Rect("icon", root, {-250, 120}, {50, 50});
        auto button = tp::Box("cta", root, {150, -100}, {160, 50}, tp::kGreen);
        host->callToActionButton = tp::ButtonOf(button);
        // The label is a child of the button, because the call-to-action text is looked up among
        // the button's children.
        tp::PlainText("label", button->GetGameObject(), {0, 0}, {160, 50}, 20, tp::kInk);
        return host;
    }

    static JavaObject ContentView() {
        return eng::android::JavaClass(eng::android::PlayerClass)
            .GetStatic<JavaObject>("currentActivity")
            .Call<JavaObject>("findViewById", eng::android::kContentViewId);
    }
    size_t Calls(const std::string& cls, const std::string& member) {
        return world.Android().CallsTo(cls, member).size();
    }

    // Declared before the canvas, so it is built first and destroyed last: the canvas reference is
    // gone before the world it belongs to.
    eng::test::World world;
    eng::Ref<eng::GameObject> canvas;
};

const std::map<std::string, std::string> kTexts = {
    {"getAdvertiserName", "Acme"},     {"getAdHeadline", "Grow more"},  {"getAdLinkDescription", "link"},
    {"getSponsoredTranslation", ""},   {"getAdTranslation", "Ad!"},     {"getPromotedTranslation", "Promoted"},
    {"getAdBodyText", "Best seeds"},   {"getAdCallToAction", "Install"}, {"getAdSocialContext", "1M players"},
    {"getAdChoicesImageUrl", "https://ads.example.org/i.png"},           {"getAdChoicesText", "AdChoices"},
    {"getAdChoicesLinkUrl", "https://ads.example.org/why"}};

TEST_F(NativeAd, LoadCopiesTheTextsAndLaysTheLibraryViewOverTheHostOnTheUiThread) {
    auto* host = MakeHost();
    JavaObject ad = NewAd(kTexts);
    host->LoadAd(ad);

    auto model = host->getNativeAd();
    ASSERT_TRUE(model);
    // The ad's own getAdTranslation gives "Ad!", so the plain "Ad" shows that the replacement is a
    // fixed text and not that getter.
    EXPECT_EQ(model->SponsoredTranslation, "Ad");  // empty sponsored label
    EXPECT_EQ(model->AdChoicesLinkURL, "https://ads.example.org/why");
    EXPECT_EQ(model->PromotedTranslation, "Promoted");
    EXPECT_EQ(model->ToString(), "[NativeAd: AdvertiserName=Acme, Body=Best seeds");
    EXPECT_EQ(host->advertiserName->text, "Acme");
    EXPECT_EQ(host->socialContext->text, "1M players");
    EXPECT_EQ(host->body->text, "Best seeds");
    EXPECT_EQ(host->sponsored->text, "Ad");
    EXPECT_EQ(host->headline->text, "Grow more");
    EXPECT_EQ(host->callToActionButton->GetGameObject()->GetComponentInChildren<eng::Text>()->text, "Install");
    EXPECT_TRUE(eng::Log::Contains("Native ad loaded."));
    EXPECT_TRUE(model->Handler());
    EXPECT_EQ(model->Handler()->GetGameObject(), host->GetGameObject());

    // The helper is made and filled on the UI worker, so it may be read only after the queue is
    // empty.
    eng::android::UiThread::Drain();
    for (auto& c : world.Android().CallsTo(kHelperClass)) EXPECT_EQ(c.thread, "ui") << c.member;
    auto* helper = ad.As<FakeNativeAd>()->helper.get();
    ASSERT_TRUE(helper);
    // Root 600 x 300 in the middle of the 1920 x 1080 overlay; y from the top.
    EXPECT_EQ(helper->rects["setRootView"], (std::vector<int>{660, 390, 1260, 690}));
    // Offset (-150, -60) puts the centre at (810, 600), since y turns over. Half of 200 x 100 to
    // each side gives 710 to 910 and 550 to 650.
    EXPECT_EQ(helper->rects["setMediaView"], (std::vector<int>{710, 550, 910, 650}));
    // The centre is at (1110, 640), with 80 to each side and 25 above and below.
    EXPECT_EQ(helper->rects["setCtaView"], (std::vector<int>{1030, 615, 1190, 665}));
    auto children = ContentView().As<eng::android::ViewInstance>()->Children();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(model->Container()->adview, children[0]);

    host->HideAd();
    // The visibility changes on the worker too, so each switch is drained before it is read.
    // Hiding keeps the view in its parent; the same child is made visible again below.
    eng::android::UiThread::Drain();
    EXPECT_TRUE(host->isHidden());
    EXPECT_EQ(children[0].As<eng::android::ViewInstance>()->Visibility(), eng::android::kViewInvisible);
    host->ShowAd();
    eng::android::UiThread::Drain();
    EXPECT_FALSE(host->isHidden());
    EXPECT_EQ(children[0].As<eng::android::ViewInstance>()->Visibility(), eng::android::kViewVisible);
}

TEST_F(NativeAd, WithoutAdDataTextsStayEmptyAndNothingIsPosted) {
    auto host = eng::GameObject::Create<eng::RectTransform>("host", canvas);
    UniNativeAd model;
    // Loading needs the hosting object first. The call throws instead of going on without one.
    EXPECT_THROW(model.LoadAdFromData(), eng::InvalidOperation);  // not registered yet

    model.RegisterGameObject(*host);
    model.LoadAd(NewAd(kTexts, false));
    EXPECT_EQ(model.AdvertiserName, "");
    // The "Ad" used for an empty label is not filled in here either: without data the texts are
    // left untouched.
    EXPECT_EQ(model.SponsoredTranslation, "");
    EXPECT_EQ(model.AdChoicesLinkURL, "");
    // Counted after the load, so the comparison covers the registration alone. It answers -1 and
    // posts nothing, where a registration that goes through answers 0.
    size_t posts = Calls("eng.android.PlayerActivity", "runOnUiThread");
    EXPECT_EQ(model.RegisterViewForInteraction(host.Get(), nullptr, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(Calls("eng.android.PlayerActivity", "runOnUiThread"), posts);
}

TEST_F(NativeAd, ScreenRectanglesRoundTheLeftEdgeHalfToEvenAndCountYFromTheTop) {
    struct Case {
        float left;
        float x;
    };
    for (Case c : {Case{10.5f, 10}, Case{11.5f, 12}, Case{12.25f, 12}}) {
        // Turns the wanted left edge into an offset from the centre of the 1920-wide canvas. For
        // 10.5 it is -899.5, and 960 - 899.5 - 50 is 10.5 again.
        auto box = tp::Rect("box", canvas, {c.left - 960 + 50, 0}, {100, 40});
        auto r = UniNativeAdBase::ScreenRect(tp::RectOf(box), box.Get(), nullptr);
        // The halves go to the even neighbour, 10.5 to 10 and 11.5 to 12, while 12.25 rounds as
        // usual. The top is 540 - 20 = 520.
        EXPECT_EQ(r, (NativeAdScreenRect{c.x, 520, 100, 40})) << c.left;
        eng::Destroy(box);
    }
    // A missing rectangle gives the default one; the optional views passed as null elsewhere rely
    // on this kind of input being accepted.
    EXPECT_EQ(UniNativeAdBase::ScreenRect(nullptr, canvas.Get(), nullptr), NativeAdScreenRect{});

    // A camera canvas goes through the camera's screen points.
    auto camGo = eng::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->GetTransform()->SetPosition({0, 0, -10});
    auto camera = camGo->AddComponent<eng::Camera>();
    auto canvas3d = eng::GameObject::Create<eng::RectTransform>("CameraCanvas");
    auto c3 = canvas3d->AddComponent<eng::Canvas>();
    c3->renderMode = eng::RenderMode::Camera;
    c3->worldCamera = camera;
    world.Step();
    auto box = tp::Rect("box", canvas3d, {0, 100.25f}, {100, 40});
    auto r = UniNativeAdBase::ScreenRect(tp::RectOf(box), box.Get(), camera.Get());
    EXPECT_EQ(r.x, 910);
    // The upper edge lies at 540 + 100.25 + 20 = 660.25 from the bottom, so 419.75 from the top.
    // It is cut down to 419, unlike the left edge, which is rounded.
    EXPECT_EQ(r.y, 419);  // 1080 - 660.25, rounded down
    EXPECT_EQ(r.height, 40);
}

TEST_F(NativeAd, RegistrationAnswersBeforeTheWorkerRunsAndResetUndoesItThere) {
    auto host = eng::GameObject::Create<eng::RectTransform>("host", canvas);
    JavaObject ad = NewAd(kTexts);
    auto model = std::make_unique<UniNativeAd>();
    model->RegisterGameObject(*host);
    model->LoadAd(ad);
    {
        WorkerGate gate;
        // The worker is held, so this 0 says that the work was accepted and posted, not that the
        // view is there yet.
        EXPECT_EQ(model->RegisterViewForInteraction(host.Get(), nullptr, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(Calls(kAdClass, "createPopulateHelper"), 0u);
    }
    EXPECT_EQ(Calls(kAdClass, "createPopulateHelper"), 1u);
    ASSERT_EQ(ContentView().As<eng::android::ViewInstance>()->Children().size(), 1u);

    // Kept to see the component go: the reference turns false once its object is destroyed.
    auto handler = model->Handler();
    {
        WorkerGate gate;
        // Two halves: the texts and the container are cleared at once on the calling thread, while
        // destroying the Java ad and removing its view wait for the worker.
        model->Reset();
        EXPECT_EQ(model->Headline, "");
        EXPECT_FALSE(model->Container());
        EXPECT_EQ(Calls(kAdClass, "destroy"), 0u);
    }
    auto destroy = world.Android().CallsTo(kAdClass, "destroy");
    ASSERT_EQ(destroy.size(), 1u);
    EXPECT_EQ(destroy[0].thread, "ui");
    EXPECT_TRUE(ContentView().As<eng::android::ViewInstance>()->Children().empty());
    // The handler's removal takes effect with the frame.
    world.Step();
    EXPECT_FALSE(handler);  // removed from the hosting object

    // Destroyed without Dispose, the model resets itself.
    model->RegisterGameObject(*host);
    model->LoadAd(ad);
    model->RegisterViewForInteraction(host.Get(), nullptr, nullptr, nullptr, nullptr);
    eng::android::UiThread::Drain();
    ASSERT_EQ(ContentView().As<eng::android::ViewInstance>()->Children().size(), 1u);
    // The cleanup runs on the worker after the model is gone, so the posted work must carry all it
    // needs and not reach back into the model.
    model.reset();
    eng::android::UiThread::Drain();
    EXPECT_EQ(Calls(kAdClass, "destroy"), 2u);
    EXPECT_TRUE(ContentView().As<eng::android::ViewInstance>()->Children().empty());
}

TEST_F(NativeAd, LoadingAgainDisposesTheHeldAdAndHideBeforeAnyLoadOnlyDeactivates) {
    auto* host = MakeHost();
    // Nothing is loaded yet, so hiding has no view to change and must not post to the UI thread.
    size_t posts = Calls("eng.android.PlayerActivity", "runOnUiThread");
    host->HideAd();
    EXPECT_FALSE(host->GetGameObject()->ActiveSelf());
    EXPECT_EQ(Calls("eng.android.PlayerActivity", "runOnUiThread"), posts);

    host->LoadResourceAndShowAd(NewAd(kTexts));  // shows first
    EXPECT_TRUE(host->GetGameObject()->ActiveSelf());
    // The same media rectangle as in the first test, here as position and size: 710 to 910 is a
    // width of 200.
    EXPECT_TRUE(eng::Log::Contains("Native ad media view at x=710, y=550, width=200, height=100"));
    // The first ad's view has to be in place before the second load, so that its removal is really
    // put to the test.
    eng::android::UiThread::Drain();
    host->LoadAd(NewAd(kTexts));
    eng::android::UiThread::Drain();
    EXPECT_EQ(Calls(kAdClass, "destroy"), 1u);  // the first ad
    // One view for two loads: the second ad's was added and the first one's taken away.
    EXPECT_EQ(ContentView().As<eng::android::ViewInstance>()->Children().size(), 1u);
    world.Step();
    // Each load brings a handler with it. The old one goes with the frame above, and without that
    // they would pile up on the host.
    EXPECT_EQ(host->GetGameObject()->GetComponents<AdHandler>().size(), 1u);

    host->Reset();
    EXPECT_FALSE(host->getNativeAd());
    EXPECT_FALSE(host->GetGameObject()->ActiveSelf());
}

TEST_F(NativeAd, AdChoicesStartsHiddenShowsTheDownloadedIconAndOpensOnlyWebLinks) {
    auto go = tp::Rect("adChoices", canvas, {900, 500}, {40, 40});
    auto image = go->AddComponent<eng::Image>();
    auto choices = go->AddComponent<AdChoices>();
    // The test adds no CanvasGroup itself; the component provides it and uses it to stay invisible
    // and untouchable until there is an icon.
    auto group = go->GetComponent<eng::CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);

    // Unequal sides, so that a sprite with width and height swapped would be noticed.
    eng::Texture2D png(3, 2);
    auto bytes = png.EncodeToPNG();
    std::string path = eng::Application::FilesPath() + "/adchoices.png";
    eng::fs::WriteAllBytes(path, bytes);
    choices->image = image;
    choices->imageUrl = "file://" + path;
    eng::Http::SetAllowedFileRoots({eng::Application::FilesPath()});  // as the app allows it
    auto routine = choices->StartRoutine(choices->LoadAdChoicesImage());
    // Stops as soon as the routine ends and fails if that takes longer than the limit of 2.
    ASSERT_TRUE(world.RunUntil([&] { return !routine.IsRunning(); }, 2));
    eng::Http::SetAllowedFileRoots({});
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite->rect.width, 3);
    EXPECT_EQ(image->sprite->rect.height, 2);
    EXPECT_EQ(image->sprite->pivot, (eng::Vector2{0.5f, 0.5f}));

    struct Case {
        const char* link;
        bool opened;
    };
    // The link comes from the ad, so just the web address may reach the system as an intent. The
    // script and the market link must leave the count unchanged and be logged instead.
    for (Case c : {Case{"https://ads.example.org/why", true}, Case{"javascript:alert(1)", false},
                   Case{"market://details?id=org.example", false}}) {
        size_t before = world.Android().Intents().size();
        choices->linkURL = c.link;
        choices->AdChoicesTapped();
        auto intents = world.Android().Intents();
        ASSERT_EQ(intents.size(), before + (c.opened ? 1 : 0)) << c.link;
        if (c.opened) EXPECT_EQ(intents.back().uri, c.link);
        else EXPECT_TRUE(eng::Log::Contains(std::string("Ad choices link ignored (not a web address): ") + c.link));
    }
}

}  // namespace
}  // namespace game
