/*
 * Draws frames through SDL2, either in a window or into a memory surface with SDL's software
 * renderer. Impl holds the SDL handles and caches; both factories fill one step by step, so a
 * failure part-way is cleaned up by its destructor. BeginFrame refreshes the size and clears, Draw
 * sets the clip, picks a program from the material and sends the item to text, spotlight, sweep or
 * plain geometry, and EndFrame presents. Items have y growing upwards and are flipped against the
 * current height, so BeginFrame has to pick up a resize before any Draw.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

#include "engine/content/Png.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/sdl/SdlText.h"
#include "engine/render/sdl/SdlTextureCache.h"

namespace eng {

namespace {
constexpr float kHoleFeather = 6;  // pixels of soft edge around spotlight holes
constexpr int kMaskDivisor = 4;    // the spotlight mask is drawn at a quarter of the resolution

// Clamping first keeps values outside 0 to 1 from wrapping round in eight bits; 0.5 gives 127.5,
// rounded to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
Color Grey(Color c) {
    // The weights add up to 1, so white stays white, while pure green becomes 0.587 in all three
    // channels.
    float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    return {l, l, l, c.a};
}

enum class Program { Default, GrayWhite, Flash, Spotlight, SweepLight };
}  // namespace

// Handles start null, and window stays null for the off-screen form, which is how the other
// methods tell the two apart.
struct SdlRenderer::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // off screen
    bool videoInit = false;
    bool vsync = false;
    bool keepFrames = false;
    int width = 0, height = 0;
    int frame = 0;
    std::unique_ptr<SdlTextureCache> textures;
    std::unique_ptr<SdlText> text;
    std::shared_ptr<Texture2D> lastFrame;
    std::set<std::string> warnedMaterials;
    // Scratch space for the current item: Geometry fills it and CopyUprightQuad reads it.
    std::vector<SDL_Vertex> vertices;
    SDL_Texture* mask = nullptr;
    int maskW = 0, maskH = 0;
    std::vector<uint32_t> maskPixels;

    ~Impl() {
        // Users go before what they use: text and textures were built on the renderer, the
        // renderer draws into the window or surface, and the libraries shut down last. The checks
        // let this run on a half-built Impl.
        text.reset();
        textures.reset();
        if (mask) SDL_DestroyTexture(mask);
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (surface) SDL_FreeSurface(surface);
        if (TTF_WasInit()) TTF_Quit();
        if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // The shared last step of both factories, run once renderer exists. SDL_ttf starts before
    // SdlText is made, and UpdateSize gives a size before the first frame.
    bool Finish(std::string* error) {
        if (TTF_Init() != 0) {
            if (error) *error = std::string("SDL_ttf: ") + TTF_GetError();
            return false;
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        textures = std::make_unique<SdlTextureCache>(renderer);
        text = std::make_unique<SdlText>(renderer);
        UpdateSize();
        return true;
    }

    void UpdateSize() {
        int w = 0, h = 0;
        // A failed query keeps the previous size.
        if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0) width = w, height = h;
    }

    Program ProgramOf(const DrawItem& item) {
        // Material data, when present, names the shader; otherwise the item's material name is
        // taken as the shader name.
        std::string shader = item.materialData ? item.materialData->shader : item.material;
        if (shader.empty() || shader == "Default") return Program::Default;
        if (shader == "GrayWhite") return Program::GrayWhite;
        if (shader == "Flash") return Program::Flash;
        if (shader == "Spotlight") return Program::Spotlight;
        if (shader == "SweepLight") return Program::SweepLight;
        // insert reports true only for a name not seen before, so a material used in every frame
        // warns once.
        if (warnedMaterials.insert(shader).second)
            Log::Warning("Material '" + shader + "' is not implemented by the SDL renderer; drawn as the default");
        return Program::Default;
    }

    // With a height of 600, y 100 becomes 500.
    SDL_FPoint Flip(Vector2 p) const { return {p.x, static_cast<float>(height) - p.y}; }

    // Draws the item's vertices as one batch, as a copy if CopyUprightQuad accepts them, else as
    // triangles. scale dims red, green and blue but leaves alpha alone, which sets the strength of
    // an added pass. grey changes only the vertex colours, so the caller has to pick a matching
    // texture.
    void Geometry(const DrawItem& item, SDL_Texture* tex, bool grey, float scale, SDL_BlendMode blend) {
        if (item.vertices.empty() || item.indices.size() < 3) return;
        vertices.clear();
        for (auto& v : item.vertices) {
            Color c = grey ? Grey(v.color) : v.color;
            c = {c.r * scale, c.g * scale, c.b * scale, c.a};
            vertices.push_back({Flip(v.position), ToSdl(c), {v.uv.x, v.uv.y}});
        }
        if (tex && CopyUprightQuad(tex, blend)) return;
        // SDL blends textured geometry by the texture's mode and untextured geometry by the draw
        // mode, so both are set, then put back for later draws.
        if (tex) SDL_SetTextureBlendMode(tex, blend);
        SDL_SetRenderDrawBlendMode(renderer, blend);
        SDL_RenderGeometry(renderer, tex, vertices.data(), static_cast<int>(vertices.size()), item.indices.data(),
                           static_cast<int>(item.indices.size()));
        if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }

    // A textured upright quad of one colour that reaches or touches the
    // target's edge is drawn as a texture copy: the software rasteriser's
    // triangles can read outside a large texture there (a full-screen picture
    // came out half black), while the copy clips safely.
    bool CopyUprightQuad(SDL_Texture* tex, SDL_BlendMode blend) {
        // Returning false leaves the quad to the triangle path, with no SDL state changed. The
        // vertices are already flipped, so y0 is the top.
        if (vertices.size() != 4) return false;
        float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
        for (auto& v : vertices) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        if (x1 - x0 < 1e-3f || y1 - y0 < 1e-3f) return false;
        // A quad strictly inside the target draws as triangles.
        if (x0 > 0 && y0 > 0 && x1 < static_cast<float>(width) && y1 < static_cast<float>(height)) return false;
        const SDL_Color c = vertices[0].color;
        // Each corner must be a box corner whose texture coordinate follows it along the axes.
        const SDL_Vertex* lt = nullptr;
        const SDL_Vertex* rb = nullptr;
        for (auto& v : vertices) {
            // Exact comparison works because the box edges were copied from these same vertices. A
            // tilted quad has corners off the box and is refused.
            const bool left = v.position.x == x0, right = v.position.x == x1, top = v.position.y == y0, bottom = v.position.y == y1;
            if ((!left && !right) || (!top && !bottom)) return false;
            if (v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != c.a) return false;
            if (left && top) lt = &v;
            if (right && bottom) rb = &v;
        }
        if (!lt || !rb) return false;
        // u may change only with x and v only with y, which turns away a picture lying a quarter
        // turn round in its box.
        for (auto& v : vertices) {
            const bool left = v.position.x == x0, top = v.position.y == y0;
            if (v.tex_coord.x != (left ? lt : rb)->tex_coord.x || v.tex_coord.y != (top ? lt : rb)->tex_coord.y) return false;
        }
        int tw = 0, th = 0;
        if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return false;
        const float u0 = std::min(lt->tex_coord.x, rb->tex_coord.x), u1 = std::max(lt->tex_coord.x, rb->tex_coord.x);
        const float v0 = std::min(lt->tex_coord.y, rb->tex_coord.y), v1 = std::max(lt->tex_coord.y, rb->tex_coord.y);
        // A copy cannot repeat a texture, so coordinates beyond 0 to 1 stay with the triangles.
        if (u0 < 0 || v0 < 0 || u1 > 1 || v1 > 1) return false;
        SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(tw))), static_cast<int>(std::lround(v0 * static_cast<float>(th))),
                     0, 0};
        // Both edges are rounded before subtracting, so neighbouring parts of a sheet meet: u from
        // 0.25 to 0.5 of a 256-pixel texture gives x 64 and width 64. Very thin parts keep at
        // least one texel.
        src.w = std::max(1, static_cast<int>(std::lround(u1 * static_cast<float>(tw))) - src.x);
        src.h = std::max(1, static_cast<int>(std::lround(v1 * static_cast<float>(th))) - src.y);
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        int flip = SDL_FLIP_NONE;
        // src always runs left to right and top to bottom, so mirroring has to travel in the
        // flags: a larger u on the left means a horizontal flip.
        if (lt->tex_coord.x > rb->tex_coord.x) flip |= SDL_FLIP_HORIZONTAL;
        if (lt->tex_coord.y > rb->tex_coord.y) flip |= SDL_FLIP_VERTICAL;
        SDL_SetTextureBlendMode(tex, blend);
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_RenderCopyExF(renderer, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        // The texture comes from the cache and may be drawn again, so its tint, alpha and blending
        // go back to neutral.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        return true;
    }

    // The item's colour everywhere on its quad except in its holes.
    void Spotlight(const DrawItem& item) {
        // The cover is a small white mask, opaque outside the holes and clear inside, stretched
        // over the quad and tinted with the item's colour. Corners run bottom left, top left, top
        // right, bottom right.
        Vector2 bl = item.quad[0], tl = item.quad[1], tr = item.quad[2];
        // A side of 1920 pixels gives 480 mask texels; the clamp keeps between 1 and 1024.
        int w = std::clamp(static_cast<int>((tr - tl).Magnitude()) / kMaskDivisor, 1, 1024);
        int h = std::clamp(static_cast<int>((tl - bl).Magnitude()) / kMaskDivisor, 1, 1024);
        // The mask texture is kept between calls and rebuilt when its size changes. If creation
        // fails, the item is skipped and the null mask makes the next call try again.
        if (!mask || w != maskW || h != maskH) {
            if (mask) SDL_DestroyTexture(mask);
            mask = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
            if (!mask) return;
            maskW = w, maskH = h;
            SDL_SetTextureBlendMode(mask, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(mask, SDL_ScaleModeLinear);
        }
        maskPixels.resize(static_cast<size_t>(w) * h);
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) {
                float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(w);
                float v = (static_cast<float>(j) + 0.5f) / static_cast<float>(h);
                // Each texel centre is mapped through the quad's own edges to the space the holes
                // are given in, so holes stay in place on a rotated quad. v runs down from the top
                // edge.
                Vector2 p = tl + (tr - tl) * u + (bl - tl) * v;
                float open = 0;
                for (auto& hole : item.holes) {
                    float d;
                    if (hole.rectangle) {
                        // Distance to the box along the worse axis: negative inside, zero on the
                        // edge, positive outside.
                        d = std::max(std::fabs(p.x - hole.center.x) - hole.halfSize.x,
                                     std::fabs(p.y - hole.center.y) - hole.halfSize.y);
                    } else {
                        d = (p - hole.center).Magnitude() - hole.radius;
                    }
                    // The edge itself is half open and the fade reaches 3 pixels to either side: d
                    // of -3 gives 1, 0 gives 0.5 and 3 gives 0. Taking the maximum merges
                    // overlapping holes.
                    open = std::max(open, std::clamp(0.5f - d / kHoleFeather, 0.f, 1.f));
                }
                uint32_t a = Byte(1 - open);
                // White texels take on exactly the colour they are multiplied by later.
                maskPixels[static_cast<size_t>(j) * w + i] = (a << 24) | 0xFFFFFFu;
            }
        SDL_UpdateTexture(mask, nullptr, maskPixels.data(), w * 4);
        SDL_Color c = ToSdl(item.color);
        const Vector2 br = item.quad[3];
        // Half a pixel of slack lets corners with small rounding errors still count as upright.
        const bool upright = std::fabs(tl.x - bl.x) < 0.5f && std::fabs(tr.x - br.x) < 0.5f &&
                             std::fabs(tl.y - tr.y) < 0.5f && std::fabs(bl.y - br.y) < 0.5f;
        if (upright && tr.x > tl.x && tl.y > bl.y) {
            // An upright quad is a plain scaled copy: the software renderer clips it safely however
            // far past the screen it reaches, where its triangle path reads outside the texture.
            const SDL_FPoint top = Flip(tl);
            const SDL_FRect dst{top.x, top.y, tr.x - tl.x, tl.y - bl.y};
            SDL_SetTextureColorMod(mask, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(mask, c.a);
            SDL_RenderCopyF(renderer, mask, nullptr, &dst);
            return;
        }
        // SDL_RenderGeometry ignores the texture's colour and alpha modulation, so the tint goes
        // into the vertices. v is 0 at the top corners, where the mask's first row belongs.
        const SDL_FPoint uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        SDL_Vertex v[4];
        for (int k = 0; k < 4; ++k) v[k] = {Flip(item.quad[k]), c, uv[k]};
        const int idx[6] = {0, 1, 2, 2, 3, 0};
        SDL_RenderGeometry(renderer, mask, v, 4, idx, 6);
    }

    // A soft, slanted band of light across the item's quad, added to what is
    // below; _SweepProgress 0 has it just left of the quad, 1 just right.
    void SweepLight(const DrawItem& item) {
        const float progress = item.materialData ? item.materialData->GetFloat("_SweepProgress") : 0.f;
        // Without material data progress is 0, so nothing is drawn.
        if (progress <= 0 || progress >= 1) return;
        constexpr float kHalfWidth = 0.14f, kSlant = 0.2f;
        const Vector2 bl = item.quad[0], tl = item.quad[1], tr = item.quad[2], br = item.quad[3];
        // Positions are fractions of the quad's width, the top running 0.2 ahead of the bottom.
        // The sum is -0.34 + 1.48 * progress: at 0.5 the centre is 0.4, so the band covers 0.26 to
        // 0.54 along the bottom and 0.46 to 0.74 along the top.
        const float centre = -kHalfWidth - kSlant + (1 + 2 * kHalfWidth + kSlant) * progress;
        // Only the item's alpha counts here; the light itself is white, at most 170 of 255 strong.
        const Uint8 peak = static_cast<Uint8>(std::clamp(item.color.a, 0.f, 1.f) * 170);
        SDL_Vertex v[6];
        const float offsets[3] = {-kHalfWidth, 0, kHalfWidth};
        for (int k = 0; k < 3; ++k) {
            // Clamping squeezes the band against the quad's sides instead of letting it spill
            // over.
            const float ub = std::clamp(centre + offsets[k], 0.f, 1.f);
            const float ut = std::clamp(centre + offsets[k] + kSlant, 0.f, 1.f);
            // Only the middle pair has alpha, so the light fades out towards both edges of the
            // band.
            const SDL_Color c{255, 255, 255, k == 1 ? peak : Uint8(0)};
            v[2 * k] = {Flip(bl + (br - bl) * ub), c, {0, 0}};
            v[2 * k + 1] = {Flip(tl + (tr - tl) * ut), c, {0, 0}};
        }
        // Even numbers are bottom points and odd ones top points; the four triangles form two
        // strips that share the bright edge 2-3.
        const int idx[12] = {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4};
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_ADD);
        SDL_RenderGeometry(renderer, nullptr, v, 6, idx, 12);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }

    void Capture() {
        // A new texture for each capture leaves frames handed out earlier untouched. If the read
        // fails, lastFrame stays as it was.
        auto tex = std::make_shared<Texture2D>(width, height);
        // On little-endian machines ABGR8888 lies in memory as R, G, B, A, the byte order
        // Texture2D uses, with rows of width * 4 bytes.
        if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, tex->Pixels().data(), width * 4) != 0) {
            Log::Warning(std::string("Cannot read the frame back: ") + SDL_GetError());
            return;
        }
        lastFrame = std::move(tex);
    }
};

SdlRenderer::SdlRenderer(std::unique_ptr<Impl> i) : impl(std::move(i)) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it.
SdlRenderer::~SdlRenderer() = default;

std::unique_ptr<SdlRenderer> SdlRenderer::Window(int width, int height, std::string* error, const std::string& title) {
    auto impl = std::make_unique<Impl>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // Set at once, so that each early return below shuts the video subsystem down through ~Impl.
    impl->videoInit = true;
    // Without a display SDL falls back to drivers that show nothing: that is no window.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    if (name.empty() || name == "offscreen" || name == "dummy" || name == "evdev") {
        if (error) *error = "no display (SDL video driver '" + name + "')";
        return nullptr;
    }
    // SDL reads this hint when a texture is created, so it comes before any are made; "1" asks for
    // linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info;
    // The flag is read back because vsync may not be granted, and the software fallback does not
    // ask for it.
    if (SDL_GetRendererInfo(impl->renderer, &info) == 0) impl->vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    if (!impl->Finish(error)) return nullptr;
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

std::unique_ptr<SdlRenderer> SdlRenderer::Offscreen(int width, int height, std::string* error) {
    auto impl = std::make_unique<Impl>();
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        if (error) *error = "off-screen size out of range";
        return nullptr;
    }
    impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!impl->surface) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    // No window or video subsystem is started: the software renderer writes straight into surface,
    // which has to outlive it.
    impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
    if (!impl->renderer) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    if (!impl->Finish(error)) return nullptr;
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(std::move(impl)));
}

void SdlRenderer::BeginFrame(Color clear) {
    Impl& m = *impl;
    ++m.frame;
    m.UpdateSize();
    SDL_RenderSetClipRect(m.renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_NONE);
    // Alpha is fixed at 255, so the frame starts opaque whatever clear.a holds.
    SDL_SetRenderDrawColor(m.renderer, Byte(clear.r), Byte(clear.g), Byte(clear.b), 255);
    SDL_RenderClear(m.renderer);
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Draw(const DrawItem& item) {
    Impl& m = *impl;
    // An item with no alpha of its own can still show through its vertex colours, so these are
    // checked before it is skipped. Text is never judged by the item's colour.
    if (item.color.a <= 0 && item.kind != DrawItem::Kind::Text) {
        bool anyVisible = std::any_of(item.vertices.begin(), item.vertices.end(),
                                      [](const DrawVertex& v) { return v.color.a > 0; });
        if (!anyVisible) return;
    }
    if (item.clipped) {
        // Edges are rounded rather than the size, so adjoining clips share a border. With a height
        // of 600, a clip from y 100 to 300 becomes top 300 and bottom 500; an empty one draws
        // nothing.
        int x0 = static_cast<int>(std::lround(item.clip.XMin())), x1 = static_cast<int>(std::lround(item.clip.XMax()));
        int top = static_cast<int>(std::lround(static_cast<float>(m.height) - item.clip.YMax()));
        int bottom = static_cast<int>(std::lround(static_cast<float>(m.height) - item.clip.YMin()));
        if (x1 <= x0 || bottom <= top) return;
        SDL_Rect r{x0, top, x1 - x0, bottom - top};
        SDL_RenderSetClipRect(m.renderer, &r);
    }
    Program program = m.ProgramOf(item);
    if (item.kind == DrawItem::Kind::Text) {
        m.text->Draw(item.text, m.height, m.frame, program == Program::GrayWhite);
    } else if (program == Program::Spotlight) {
        m.Spotlight(item);
    } else if (program == Program::SweepLight) {
        m.SweepLight(item);
    } else {
        bool grey = program == Program::GrayWhite;
        SDL_Texture* tex = item.texture ? m.textures->Get(item.texture, grey, m.frame) : nullptr;
        m.Geometry(item, tex, grey, 1, SDL_BLENDMODE_BLEND);
        if (program == Program::Flash) {
            // Flash draws the same geometry again, added on top. A _Magnitude of 7.5 equals the
            // default strength of 0.5, and 15 or more gives 1.
            float strength = 0.5f;
            if (item.materialData && item.materialData->HasProperty("_Magnitude"))
                strength = std::clamp(item.materialData->GetFloat("_Magnitude") / 15, 0.f, 1.f);
            if (strength > 0) m.Geometry(item, tex, false, strength, SDL_BLENDMODE_ADD);
        }
    }
    if (item.clipped) SDL_RenderSetClipRect(m.renderer, nullptr);
}

void SdlRenderer::EndFrame() {
    Impl& m = *impl;
    // A window's back buffer is undefined once presented, so the capture has to come first.
    if (m.window && m.keepFrames) m.Capture();
    SDL_RenderPresent(m.renderer);
    // Every 60th frame the caches get the same frame number that their entries were requested
    // with.
    if (m.frame % 60 == 0) {
        m.textures->Sweep(m.frame);
        m.text->Sweep(m.frame);
    }
}

std::shared_ptr<Texture2D> SdlRenderer::LastFrame() const {
    // Off screen the surface still holds the picture, so it is read afresh on each call once a
    // frame has begun. A window can only return what EndFrame kept, which is null if SetKeepFrames
    // was never on.
    if (!impl->window && impl->frame > 0) {
        SDL_RenderFlush(impl->renderer);
        impl->Capture();
    }
    return impl->lastFrame;
}

bool SdlRenderer::SavePng(const std::string& path) const {
    auto frame = LastFrame();
    if (!frame) {
        Log::Error("Screenshot " + path + ": no frame has been drawn");
        return false;
    }
    if (!png::Save(*frame, path)) {
        Log::Error("Screenshot " + path + " cannot be written");
        return false;
    }
    return true;
}

void SdlRenderer::SetKeepFrames(bool keep) { impl->keepFrames = keep; }
int SdlRenderer::Width() const { return impl->width; }
int SdlRenderer::Height() const { return impl->height; }
bool SdlRenderer::IsOffscreen() const { return impl->window == nullptr; }
bool SdlRenderer::HasVSync() const { return impl->vsync; }
SDL_Window* SdlRenderer::GetWindow() const { return impl->window; }
SDL_Renderer* SdlRenderer::GetSdlRenderer() const { return impl->renderer; }

}  // namespace eng
