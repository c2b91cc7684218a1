#pragma once
// The SDL2 backend: a window (accelerated with vsync where it can, else the
// software renderer) or an off-screen surface drawn by SDL's software
// renderer, which needs no display. Sprites and meshes go through
// SDL_RenderGeometry (colour, alpha, rotation and scale come with the
// vertices), masks become clip rectangles, text is drawn with SDL2_ttf
// (FontFiles.h), and the materials of Material.h are implemented; any other
// material draws as the default one, with one warning per name.
#include <memory>
#include <string>

#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

class SdlRenderer : public Renderer {
public:
    // Null (with the reason in *error) when no window can be opened, also when
    // SDL has only a driver that shows nothing (no display).
    static std::unique_ptr<SdlRenderer> Window(int width, int height, std::string* error = nullptr,
                                               const std::string& title = "quillbrook");
    static std::unique_ptr<SdlRenderer> Offscreen(int width, int height, std::string* error = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    const char* Name() const override { return "sdl"; }
    void BeginFrame(Color clear) override;
    void Draw(const DrawItem& item) override;
    void EndFrame() override;

    // The last finished frame: RGBA rows top to bottom. A window keeps its
    // frames only while SetKeepFrames(true); null before the first frame.
    std::shared_ptr<Texture2D> LastFrame() const;
    bool SavePng(const std::string& path) const;
    void SetKeepFrames(bool keep);

    // Output size in pixels (a window's drawable size, which may change).
    int Width() const;
    int Height() const;
    bool IsOffscreen() const;
    bool HasVSync() const;
    SDL_Window* GetWindow() const;
    SDL_Renderer* GetSdlRenderer() const;

    struct Impl;

private:
    explicit SdlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace eng
