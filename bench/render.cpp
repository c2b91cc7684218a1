// The render step's frame pass over a board-sized scene, and painting a card face.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/FramePass.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/RenderService.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/test/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
using namespace eng;

// 120 cards of 3 sprites each under the main camera, and a panel of 40 images and 10 texts.
void BuildBoard(SpriteAtlas& atlas) {
    auto camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->GetTransform()->SetPosition({0, 0, -10});
    camGo->AddComponent<Camera>()->orthographicSize = 5.4f;
    auto board = GameObject::Create("Board");
    for (int i = 0; i < 120; ++i) {
        auto card = GameObject::Create("Card" + std::to_string(i), board);
        // A grid of 12 columns and 10 rows, with x from -6 to 5 and y from -5 to 4. Card 37 stands
        // at (-5, -2).
        card->GetTransform()->SetPosition({static_cast<float>(i % 12) - 6, static_cast<float>(i / 12) - 5, 0});
        for (const char* part : {"card/blank", "r7", "s3"}) {
            auto go = GameObject::Create(part, card);
            auto sr = go->AddComponent<SpriteRenderer>();
            sr->sprite = atlas.GetSprite(part);
            // The three sprites of a card share one order, and each later card has a higher one,
            // so the pass has 120 different orders to deal with.
            sr->sortingOrder = i;
        }
    }
    auto canvas = GameObject::Create<RectTransform>("Canvas");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < 50; ++i) {
        auto go = GameObject::Create<RectTransform>("Item" + std::to_string(i), canvas);
        // The items stand 30 apart in one row, from x -750 to 720.
        dynamic_cast<RectTransform*>(go->GetTransform())->SetAnchoredPosition({static_cast<float>(i * 30 - 750), 400});
        // Items 4, 9, 14 and so on to 49 are texts, which makes 10 texts and 40 images.
        if (i % 5 == 4) {
            auto t = go->AddComponent<Text>();
            t->text = "Level " + std::to_string(i);
            t->fontSize = 28;
        } else {
            go->AddComponent<Image>();
        }
    }
}

void BM_FramePass(benchmark::State& state) {
    test::World world;
    // The names must match the parts BuildBoard asks the atlas for.
    auto atlas = render::ProceduralAtlas("board", {"card/blank", "r7", "s3"});
    BuildBoard(*atlas);
    // One frame is run first, so that the newly made objects have been through a step before they
    // are collected. The loop then collects the same unchanged scene again and again, without
    // stepping or drawing it.
    world.Step();
    // Kept outside the loop so that the size of the last frame can be reported as a counter, which
    // shows how many items the measured time covers.
    size_t items = 0;
    for (auto _ : state) {
        auto frame = render::CollectFrame();
        items = frame.size();
        benchmark::DoNotOptimize(frame.data());
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_FramePass)->Unit(benchmark::kMicrosecond);

// Needs no world, since the picture is painted straight from the face's name. The result is an
// average over the 13 ranks of one suit.
void BM_PaintCardFace(benchmark::State& state) {
    int rank = 1;
    for (auto _ : state) {
        auto picture = render::PaintSprite(render::CardFaceName(3, rank), 1);
        benchmark::DoNotOptimize(picture.rgba.data());
        // Runs through 1 to 13 and back: 12 gives 13, and 13 % 13 + 1 gives 1.
        rank = rank % 13 + 1;
    }
}
BENCHMARK(BM_PaintCardFace)->Unit(benchmark::kMillisecond);

}  // namespace
