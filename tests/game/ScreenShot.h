// Saves a test world's next frame, drawn by the software renderer, as build/screens/<name>.png,
// where the picture tests leave their screenshots to be looked at. Without the SDL backend it
// does nothing.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/RenderService.h"
#if defined(ENG_WITH_SDL)
#include "engine/render/sdl/SdlRenderer.h"
#endif

namespace testshot {

template <class World>
void Save(World& world, const std::string& name) {
#if defined(ENG_WITH_SDL)
    std::string error;
    auto sdl = eng::SdlRenderer::Offscreen(1920, 1080, &error);
    ASSERT_TRUE(sdl) << error;
    sdl->SetKeepFrames(true);
    eng::SdlRenderer* saved = sdl.get();
    eng::RenderService::Get().SetRenderer(std::move(sdl));
    world.Step();
    const std::string file = std::string(QB_BUILD_DIR) + "/screens/" + name + ".png";
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    EXPECT_TRUE(saved->SavePng(file));
#else
    (void)world;
    (void)name;
#endif
}

}  // namespace testshot
