/*
 * Runs one drawing pass in each render step: items are collected, with or without particles as the
 * backend asks, then passed in order to a renderer that is never null.
 */
#include "engine/render/RenderService.h"

#include "engine/core/Guard.h"
#include "engine/render/FramePass.h"
#include "engine/render/headless/HeadlessRenderer.h"

namespace eng {

RenderService::RenderService() : renderer(std::make_unique<HeadlessRenderer>()) {
    hook = App::Current().AddHook(FrameStep::Render, 0, [this] { RenderFrame(); });
}

RenderService::~RenderService() {
    // The hook captures this, so it has to go before the service does.
    if (App::Exists()) App::Current().RemoveHook(hook);
}

void RenderService::SetRenderer(std::unique_ptr<Renderer> r) {
    renderer = r ? std::move(r) : std::make_unique<HeadlessRenderer>();
}

void RenderService::RenderFrame() {
    Renderer* r = renderer.get();
    Guard::Call("render", r->Name(), [&] {
        pass.Collect(items, r->DrawsParticles());
        r->BeginFrame(render::ClearColor());
        for (auto& item : items) r->Draw(item);
        r->EndFrame();
    });
    ++frames;
}

}  // namespace eng
