/*
 * Builds a whole scene in code: a Demo behaviour, a table of cards and an overlay canvas, all
 * under one root object. RegisterDemoScene only hands the app a builder, and Build does the work
 * when that is called. Build adds the Demo first and fills its atlas, since the card sprites come
 * from there, then stores the hand's renderers and the deals label in it. From then on Demo runs
 * by itself: Update plays the opening notes and watches for Escape, and the button's click calls
 * Deal.
 */
#include "app/DemoScene.h"

#include <array>
#include <memory>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/save/Prefs.h"
#include "engine/sdk/SoundPool.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/app/Application.h"

namespace app {

namespace {
using namespace eng;

// Sizes the hand array and kStart and centres the fan. A larger value needs more rows in kStart,
// since missing ones would be filled with zeros, outside the ranges Deal draws from.
constexpr int kHand = 5;

// Gives null for an object with a plain transform, so it is meant for those made with
// Create<RectTransform>, as in Rect.
RectTransform* RT(const Ref<GameObject>& go) { return dynamic_cast<RectTransform*>(go->GetTransform()); }

// Both anchors are the same point, so the size delta is the size itself and the position counts
// from that point. Anchor {1, 0} with {-230, 130} means 230 left of and 130 above the parent's
// bottom right corner.
Ref<GameObject> Rect(const std::string& name, ParentArg parent, Vector2 anchor, Vector2 at, Vector2 size) {
    auto go = GameObject::Create<RectTransform>(name, parent);
    RT(go)->SetAnchors(anchor, anchor);
    RT(go)->SetSizeDelta(size);
    RT(go)->SetAnchoredPosition(at);
    return go;
}

Ref<Text> Label(const std::string& name, ParentArg parent, Vector2 anchor, Vector2 at, Vector2 size,
                const std::string& text, float fontSize) {
    auto t = Rect(name, parent, anchor, at, size)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = Color::White();
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

class Demo : public Behaviour {
public:
    // Build sets this right after adding the component. Deal uses it without a check, so it has to
    // be set before the first click.
    std::unique_ptr<SpriteAtlas> atlas;
    std::array<Ref<SpriteRenderer>, kHand> hand;
    Ref<Text> dealsLabel;
    int deals = 0;

    // The card-hit notes (50-73, rising a semitone each) and the tick (74)
    // that sounds with every note, as a streak of matched cards plays them.
    eng::sdk::SoundPool pool;
    std::array<int, 25> notes{};
    int nextNote = 0;
    // Time the next note is due, on the unscaled clock.
    double nextAt = 0.5;

    // File 50 + i lands in slot i, so slot 0 is 50.mp3 and slot 24 is the tick. An id below 1
    // counts as a failed load: it is logged and the demo goes on.
    void Awake() override {
        pool.CreatePool(100);
        for (int i = 0; i < 25; ++i) {
            std::string path = "Audio/" + std::to_string(50 + i) + ".mp3";
            notes[static_cast<size_t>(i)] = pool.Load(path);
            if (notes[static_cast<size_t>(i)] < 1) Log::Warning("Missing sound: " + path);
        }
    }

    // The remainder wraps the deal counter over the 24 notes and keeps it off the tick's slot: 23
    // plays slot 23, 24 starts again at slot 0. The index must not be negative.
    void PlayNote(int i) {
        pool.Play(notes[static_cast<size_t>(i % 24)], 1, 1, 1, 0, 1);
        pool.Play(notes[24], 1, 1, 1, 0, 1);
    }

    void OnDestroy() override { pool.Release(); }

    // Gives the existing renderers new sprites, so no objects are created. Each card is drawn
    // independently and the same face can appear twice in a hand. The note uses the count before
    // the increment, so the first deal plays slot 0.
    void Deal() {
        PlayNote(deals);
        for (auto& card : hand) {
            if (!card) continue;
            card->sprite = atlas->GetSprite(render::CardFaceName(Random::RangeInclusive(1, 4), Random::RangeInclusive(1, 13)));
            Tweens::PunchRotation(card->GetTransform(), {0, 0, 8}, 0.4f);
        }
        ++deals;
        if (dealsLabel) dealsLabel->text = "Deals: " + std::to_string(deals);
    }

    void Update() override {
        if (Input::KeyDown(Key::Escape)) Application::Quit();
        // A streak at start: the 24 notes one after another.
        if (nextNote < 24 && Time::UnscaledTime() >= nextAt) {
            // At most one note starts per frame. Adding to nextAt, not to the current time, keeps
            // the beat at 0.5, 0.62, 0.74 and so on even when a frame comes late.
            PlayNote(nextNote++);
            nextAt += 0.12;
        }
    }
};

void Build(const std::string& rendererName, const std::string& audioName) {
    auto root = GameObject::Create("Demo");
    auto demo = root->AddComponent<Demo>();
    std::vector<std::string> names = render::CardFaceNames();
    names.push_back("card/back");
    names.push_back("card/wild");
    // The atlas is made from this list, so the back and the wild card must be added before this
    // call for the lookups below.
    demo->atlas = render::ProceduralAtlas("demo", names, 2);

    auto camGo = GameObject::Create("Main Camera", root);
    camGo->SetTag("MainCamera");
    camGo->GetTransform()->SetPosition({0, 0, -10});
    auto cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 3.6f;
    cam->backgroundColor = {0.09f, 0.33f, 0.20f, 1};

    // The hand: a fan at the bottom, each card a little nearer than the last.
    auto table = GameObject::Create("Table", root);
    // Each row holds CardFaceName's two arguments in order, the first from 1 to 4 and the second
    // from 1 to 13, as in Deal.
    static const int kStart[kHand][2] = {{3, 1}, {4, 13}, {1, 12}, {2, 11}, {3, 10}};
    for (int i = 0; i < kHand; ++i) {
        auto card = GameObject::Create("Hand" + std::to_string(i), table);
        // Offset from the middle of the fan: -2, -1, 0, 1, 2 for five cards. Card 0 thus sits at x
        // -2.1 and y -1.64, turned by 18 degrees, and card 4 mirrors it.
        float t = static_cast<float>(i) - (kHand - 1) / 2.f;
        card->GetTransform()->SetPosition({t * 1.05f, -1.4f - std::abs(t) * 0.12f, -0.01f * static_cast<float>(i)});
        card->GetTransform()->SetLocalEulerAngles({0, 0, -t * 9});
        auto sr = card->AddComponent<SpriteRenderer>();
        sr->sprite = demo->atlas->GetSprite(render::CardFaceName(kStart[i][0], kStart[i][1]));
        sr->sortingOrder = i;
        demo->hand[static_cast<size_t>(i)] = sr;
    }
    // The stock: a few backs stacked to the left, the waste card beside it bobbing on a tween.
    for (int i = 0; i < 4; ++i) {
        auto back = GameObject::Create("Stock" + std::to_string(i), table);
        back->GetTransform()->SetPosition({-4.2f + 0.05f * static_cast<float>(i), 1.0f + 0.05f * static_cast<float>(i), 0});
        auto sr = back->AddComponent<SpriteRenderer>();
        sr->sprite = demo->atlas->GetSprite("card/back");
        sr->sortingOrder = i;
    }
    auto waste = GameObject::Create("Waste", table);
    waste->GetTransform()->SetPosition({-2.4f, 1.0f, 0});
    waste->AddComponent<SpriteRenderer>()->sprite = demo->atlas->GetSprite("card/wild");
    Tweens::LocalMoveY(waste->GetTransform(), 1.35f, 1.2f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    // Found by name: this is the last back made by the loop above, the one with the highest
    // sorting order. Fewer backs would leave nothing to find.
    Tweens::LocalRotate(table->GetTransform()->Find("Stock3"), {0, 0, 6}, 1.6f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);

    // The overlay.
    GameObject::Create("EventSystem", root)->AddComponent<EventSystem>();
    auto canvasGo = GameObject::Create<RectTransform>("Canvas", root);
    canvasGo->AddComponent<Canvas>();
    canvasGo->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1;
    canvasGo->AddComponent<GraphicRaycaster>();
    auto title = Label("Title", canvasGo, {0.5f, 1}, {0, -70}, {1400, 90}, "<b>Quillbrook</b> engine demo", 64);
    title->color = {1, 0.97f, 0.88f, 1};
    // A missing key counts as 0, so the first build shows run 1. The new count is set here;
    // AppLifecycle saves the preferences on pause and quit.
    int runs = Prefs::GetInt("demo.runs", 0) + 1;
    Prefs::SetInt("demo.runs", runs);
    auto facts = Label("Facts", canvasGo, {0.5f, 1}, {0, -140}, {1400, 50},
                       "renderer <color=#FFD54F>" + rendererName + "</color>  ·  audio <color=#FFD54F>" + audioName +
                           "</color>  ·  run " + std::to_string(runs),
                       32);
    facts->color = {0.85f, 0.92f, 0.87f, 1};
    // Demo keeps this label because Deal rewrites its text; the starting text matches deals = 0.
    demo->dealsLabel = Label("Deals", canvasGo, {1, 0}, {-230, 230}, {360, 50}, "Deals: 0", 34);

    auto button = Rect("DealButton", canvasGo, {1, 0}, {-230, 130}, {300, 110});
    auto face = button->AddComponent<Image>();
    face->color = {0.96f, 0.62f, 0.10f, 1};
    auto click = button->AddComponent<Button>();
    Label("Label", button, {0.5f, 0.5f}, {}, {300, 110}, "<b>Deal</b>", 48)->color = {0.25f, 0.12f, 0, 1};
    Ref<Demo> target = demo;
    click->onClick.Add([target] {
        if (target) target->Deal();
    });
    Label("Hint", canvasGo, {0, 0}, {330, 50}, {600, 50}, "Esc quits", 28)->color = {1, 1, 1, 0.6f};
}
}  // namespace

void RegisterDemoScene(const std::string& rendererName, const std::string& audioName) {
    // The names are captured by value because the builder can run after the caller's strings are
    // gone.
    App::Current().RegisterScene(kDemoScene, [rendererName, audioName] { Build(rendererName, audioName); });
}

}  // namespace app
