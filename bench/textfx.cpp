// Cost of the four text mesh effects over a 200-glyph text mesh, in vertices
// per second: they run on every mesh rebuild, and a colour change rebuilds on
// every tween update.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/ui/VertexHelper.h"
#include "game/ui/effects/CircleText.h"
#include "game/ui/effects/FontGradient.h"
#include "game/ui/effects/Gradient3.h"
#include "game/ui/effects/GradienT.h"

namespace {

constexpr int kGlyphs = 200;

// 200 glyph quads in lines of 40, as a text's mesh holds them.
std::vector<eng::UIVertex> Quads() {
    std::vector<eng::UIVertex> v;
    for (int g = 0; g < kGlyphs; ++g) {
        const float x = static_cast<float>(g % 40) * 24, y = -static_cast<float>(g / 40) * 40, h = 30 + g % 7;
        // The corners go clockwise from the top left, four in a row for each glyph.
        // GradienTPerGlyph relies on this grouping when it walks the list in steps of four.
        v.push_back({{x, y + h, 0}, {255, 255, 255, 255}, {0, 1}});
        v.push_back({{x + 20, y + h, 0}, {255, 255, 255, 255}, {1, 1}});
        v.push_back({{x + 20, y, 0}, {255, 255, 255, 255}, {1, 0}});
        v.push_back({{x, y, 0}, {255, 255, 255, 255}, {0, 0}});
    }
    return v;
}

void Gradient3ThreeBands(benchmark::State& state) {
    const auto quads = Quads();
    eng::VertexHelper vh;
    for (auto _ : state) {
        game::Gradient3::Build(quads, vh, game::Gradient3::GradientType::ThreeColor, {255, 0, 0, 255},
                               {0, 255, 0, 255}, {0, 0, 255, 255}, 0.5f);
        benchmark::DoNotOptimize(vh.Vertices().data());
    }
    // The rate counts input vertices, 200 * 4 = 800 per pass, whatever number the effect writes to
    // the helper.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(quads.size()));
}
BENCHMARK(Gradient3ThreeBands);

void CircleTextBend(benchmark::State& state) {
    const auto quads = Quads();
    for (auto _ : state) {
        // The bend works on a fresh copy, so every pass starts from the same straight lines rather
        // than from text already bent. The copy is inside the timed loop and is part of the
        // figure.
        auto v = quads;
        game::CircleText::Bend(v, 400, 1);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(quads.size()));
}
BENCHMARK(CircleTextBend);

void FontGradientWhole(benchmark::State& state) {
    // One vector serves all passes, so unlike CircleTextBend this figure contains no copying.
    auto v = Quads();
    for (auto _ : state) {
        game::FontGradient::Apply(v, {255, 200, 0, 255}, {120, 40, 0, 255});
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(v.size()));
}
BENCHMARK(FontGradientWhole);

void GradienTPerGlyph(benchmark::State& state) {
    eng::VertexHelper quads;
    const auto q = Quads();
    // Each call is given the address of a glyph's first corner and takes the four vertices from
    // there, hence the step of 4.
    for (size_t i = 0; i < q.size(); i += 4) quads.AddUIVertexQuad(&q[i]);
    std::vector<eng::UIVertex> stream;
    quads.GetUIVertexStream(stream);
    game::GradienT g;
    g.m_GradientType = game::GradienT::GradientType::LeftSlope;
    for (auto _ : state) {
        g.ApplyGradient(stream, 0, static_cast<int>(stream.size()));
        benchmark::DoNotOptimize(stream.data());
    }
    // Items are counted from the stream's own length, since that is the range handed to
    // ApplyGradient, and not from the quad list.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(GradienTPerGlyph);

}  // namespace
