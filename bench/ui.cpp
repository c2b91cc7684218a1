// Cost of the event system's hit test and of collecting the draw order over
// 1,000 UI elements: a grid of images under panels, some clipped and grouped.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/test/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace {
using namespace eng;

RectTransform* Rect(const Ref<GameObject>& go) { return dynamic_cast<RectTransform*>(go->GetTransform()); }

// 20 panels of 49 images (7 x 7), one image per panel on top: 1,000 graphics.
struct Scene {
    test::World world;
    EventSystem* events = nullptr;

    Scene() {
        auto canvasGo = GameObject::Create<RectTransform>("Canvas");
        canvasGo->AddComponent<Canvas>();
        canvasGo->AddComponent<CanvasScaler>();
        canvasGo->AddComponent<GraphicRaycaster>();
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>().Get();
        for (int p = 0; p < 20; ++p) {
            auto panel = GameObject::Create<RectTransform>("Panel" + std::to_string(p), canvasGo);
            Rect(panel)->SetSizeDelta({350, 350});
            Rect(panel)->SetAnchoredPosition({-800.f + (p % 5) * 400, -300.f + (p / 5) * 200});
            panel->AddComponent<Image>();
            if (p % 2) panel->AddComponent<RectMask2D>();
            if (p % 3 == 0) panel->AddComponent<CanvasGroup>()->alpha = 0.8f;
            for (int i = 0; i < 49; ++i) {
                auto item = GameObject::Create<RectTransform>("Item" + std::to_string(i), panel);
                Rect(item)->SetSizeDelta({48, 48});
                Rect(item)->SetAnchoredPosition({-150.f + (i % 7) * 50, -150.f + (i / 7) * 50});
                item->AddComponent<Image>();
            }
        }
        world.Step();
    }
};

void HitTestOver1000Elements(benchmark::State& state) {
    Scene scene;
    // Near the bottom-left panel: most graphics are tested and passed over first.
    Vector2 point{160, 240};
    for (auto _ : state) {
        auto hit = scene.events->RaycastUi(point);
        benchmark::DoNotOptimize(hit.graphic);
    }
}
BENCHMARK(HitTestOver1000Elements);

void CollectDrawOrderOf1000Elements(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        auto order = ui::CollectDrawOrder();
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(CollectDrawOrderOf1000Elements);

}  // namespace
