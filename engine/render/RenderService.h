#pragma once
// Per-app rendering: the backend in use (headless until one is set) and the
// render step's hook, which collects the frame (FramePass.h) and hands every
// item to the backend. The hook runs after the UI's layout pass.
#include <memory>

#include <vector>

#include "engine/core/App.h"
#include "engine/render/FramePass.h"
#include "engine/render/Renderer.h"

namespace eng {

class RenderService : public AppService {
public:
    RenderService();
    ~RenderService() override;

    static RenderService& Get() { return App::Current().Service<RenderService>(); }
    static RenderService* Find() { return App::Exists() ? App::Current().FindService<RenderService>() : nullptr; }

    void SetRenderer(std::unique_ptr<Renderer> renderer);
    Renderer& GetRenderer() { return *renderer; }
    template <class R>
    R* RendererAs() {
        return dynamic_cast<R*>(renderer.get());
    }

    // Collects and draws one frame now (what the render step does).
    void RenderFrame();
    int FramesRendered() const { return frames; }

private:
    std::unique_ptr<Renderer> renderer;
    render::FramePass pass;
    std::vector<DrawItem> items;
    int hook = 0;
    int frames = 0;
};

}  // namespace eng
