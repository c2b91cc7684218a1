/*
 * Builds the mesh for a sprite or plain rectangle. OnPopulateMesh takes the rect, narrows it if
 * the aspect must be kept, and hands it to a plain quad, AddSliced or AddFilled by type. Each path
 * cuts positions and texture coordinates together, with SpriteUv giving the sprite's part of its
 * texture. The small helpers at the top serve the radial fill, which works in a unit square and is
 * then stretched to the rect.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
constexpr float kPi = 3.14159265358979f;

Vector2 At(Rect r, Vector2 n) { return {r.x + n.x * r.width, r.y + n.y * r.height}; }

// Where the ray from the centre of the unit square [-1, 1]^2 at `degrees` leaves it.
Vector2 SquareEdge(float degrees) {
    float a = degrees * kPi / 180;
    float c = std::cos(a), s = std::sin(a);
    // Dividing by the larger component puts that coordinate at 1 or -1: 0 degrees gives (1, 0) and
    // 45 gives the corner (1, 1). Sine and cosine are never both zero, so neither is the divisor.
    float m = std::max(std::fabs(c), std::fabs(s));
    return {c / m, s / m};
}

float Wrap360(float d) {
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270 below.
    d = std::fmod(d, 360.f);
    return d < 0 ? d + 360 : d;
}
}  // namespace

void Image::SetFillAmount(float amount) {
    // NaN would pass through clamp unchanged, since its comparisons with NaN are false.
    if (std::isnan(amount)) amount = 0;
    fillAmount = std::clamp(amount, 0.f, 1.f);
}

void Image::SetNativeSize() {
    SpritePtr s = ActiveSprite();
    RectTransform* rt = GetRectTransform();
    if (!s || !rt || s->pixelsPerUnit <= 0) return;
    // A sprite 64 pixels wide at 50 pixels per unit becomes 64 * 100 / 50 = 128 wide.
    Vector2 size{s->rect.width * 100 / s->pixelsPerUnit, s->rect.height * 100 / s->pixelsPerUnit};
    // The anchors are brought together first, so that the size delta stands for the whole size and
    // not an addition to a stretched span.
    rt->SetAnchorMax(rt->AnchorMin());
    rt->SetSizeDelta(size);
}

Rect Image::SpriteUv() const {
    Sprite* s = ActiveSprite().Get();
    // Without a usable texture the whole 0 to 1 range is returned, which also avoids dividing by
    // zero.
    if (!s || !s->texture || s->texture->Width() <= 0 || s->texture->Height() <= 0) return {0, 0, 1, 1};
    float w = static_cast<float>(s->texture->Width()), h = static_cast<float>(s->texture->Height());
    return {s->rect.x / w, s->rect.y / h, s->rect.width / w, s->rect.height / h};
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    Rect r = rt->GetRect();
    Color32 c = ToColor32(color);
    Sprite* s = ActiveSprite().Get();
    if (preserveAspect && s && s->rect.width > 0 && s->rect.height > 0 && r.width > 0 && r.height > 0 &&
        (type == Type::Simple || type == Type::Filled)) {
        float spriteAspect = s->rect.width / s->rect.height;
        // The rect is too wide for the sprite, so its width shrinks and the pivot divides the
        // spare room: a square sprite in 200 by 100 becomes 100 wide, moved right by 50 with the
        // pivot at 0.5.
        if (r.width / r.height > spriteAspect) {
            float w = r.height * spriteAspect;
            r = {r.x + (r.width - w) * rt->Pivot().x, r.y, w, r.height};
        } else {
            float h = r.width / spriteAspect;
            r = {r.x, r.y + (r.height - h) * rt->Pivot().y, r.width, h};
        }
    }
    switch (type) {
        case Type::Sliced:
            AddSliced(vh, r, c);
            return;
        case Type::Filled:
            AddFilled(vh, r, c);
            return;
        case Type::Simple:
        case Type::Tiled:  // drawn stretched
            AddQuad(vh, r, c, SpriteUv());
            return;
    }
}

void Image::AddSliced(VertexHelper& vh, Rect r, Color32 c) const {
    Sprite* s = ActiveSprite().Get();
    Rect uv = SpriteUv();
    if (!s || (s->border.x == 0 && s->border.y == 0 && s->border.z == 0 && s->border.w == 0) || s->pixelsPerUnit <= 0) {
        AddQuad(vh, r, c, uv);
        return;
    }
    // Borders in canvas units; shrunk together when the rect is too small.
    float unit = 100 / s->pixelsPerUnit;
    // The border holds left, bottom, right and top in x, y, z and w, in sprite pixels.
    float left = s->border.x * unit, bottom = s->border.y * unit, right = s->border.z * unit, top = s->border.w * unit;
    // Borders of 30 and 30 in a width of 40 are scaled by 2/3 to 20 each, so they meet and never
    // cross.
    float sx = left + right > r.width && left + right > 0 ? r.width / (left + right) : 1;
    float sy = bottom + top > r.height && bottom + top > 0 ? r.height / (bottom + top) : 1;
    left *= sx, right *= sx, bottom *= sy, top *= sy;
    float xs[4] = {r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
    float ys[4] = {r.YMin(), r.YMin() + bottom, r.YMax() - top, r.YMax()};
    // Texture units per sprite pixel. The cuts below use the unshrunk borders, so a squeezed
    // corner still shows its whole picture.
    float tw = s->rect.width > 0 ? uv.width / s->rect.width : 0, th = s->rect.height > 0 ? uv.height / s->rect.height : 0;
    float us[4] = {uv.XMin(), uv.XMin() + s->border.x * tw, uv.XMax() - s->border.z * tw, uv.XMax()};
    float vs[4] = {uv.YMin(), uv.YMin() + s->border.y * th, uv.YMax() - s->border.w * th, uv.YMax()};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            // Skips cells with no area, such as the sides of a missing border or a middle squeezed
            // to nothing.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            AddQuad(vh, {xs[x], ys[y], xs[x + 1] - xs[x], ys[y + 1] - ys[y]}, c,
                    {us[x], vs[y], us[x + 1] - us[x], vs[y + 1] - vs[y]});
        }
}

void Image::AddFilled(VertexHelper& vh, Rect r, Color32 c) const {
    Rect uv = SpriteUv();
    float f = fillAmount;
    // Adds nothing, and as the caller has cleared the helper, the mesh stays empty.
    if (f <= 0) return;
    if (f >= 1) {
        AddQuad(vh, r, c, uv);
        return;
    }
    switch (fillMethod) {
        case FillMethod::Horizontal: {
            // The same fraction cuts rect and texture, so the picture is uncovered rather than
            // squeezed.
            float w = r.width * f, uw = uv.width * f;
            if (fillOrigin == Right)
                AddQuad(vh, {r.XMax() - w, r.y, w, r.height}, c, {uv.XMax() - uw, uv.y, uw, uv.height});
            else
                AddQuad(vh, {r.x, r.y, w, r.height}, c, {uv.x, uv.y, uw, uv.height});
            return;
        }
        case FillMethod::Vertical: {
            float h = r.height * f, uh = uv.height * f;
            if (fillOrigin == Top)
                AddQuad(vh, {r.x, r.YMax() - h, r.width, h}, c, {uv.x, uv.YMax() - uh, uv.width, uh});
            else
                AddQuad(vh, {r.x, r.y, r.width, h}, c, {uv.x, uv.y, uv.width, uh});
            return;
        }
        case FillMethod::Radial360: {
            // A fan from the centre over the swept part of the rect, measured in
            // the rect's normalised square so a full turn maps to the corners.
            static constexpr float kStart[4] = {-90, 0, 90, 180};
            // Origins 0 to 3 start at the bottom, right, top and left; other values use the
            // nearest end.
            float start = kStart[std::clamp(fillOrigin, 0, 3)];
            float sweep = f * 360;
            float dir = fillClockwise ? -1.f : 1.f;
            std::vector<float> angles{0};
            std::vector<float> corners;
            // A corner inside the sweep needs its own vertex, or a straight edge would cut it off.
            // From the bottom, clockwise at half fill, the sweep is 180 and the corners at 225 and
            // 135 degrees lie 45 and 135 along it, giving angles 0, 45, 135, 180.
            for (float corner : {45.f, 135.f, 225.f, 315.f}) {
                float rel = Wrap360(dir * (corner - start));
                if (rel > 0 && rel < sweep) corners.push_back(rel);
            }
            // The corners were visited by absolute angle, but the fan needs them in sweep order.
            std::sort(corners.begin(), corners.end());
            angles.insert(angles.end(), corners.begin(), corners.end());
            angles.push_back(sweep);
            auto vertexAt = [&](Vector2 unit) {
                Vector2 n{(unit.x + 1) / 2, (unit.y + 1) / 2};
                Vector2 p = At(r, n), t = At(uv, n);
                vh.AddVert({p.x, p.y, 0}, c, t);
            };
            int centre = vh.CurrentVertCount();
            vertexAt({0, 0});
            for (float rel : angles) vertexAt(SquareEdge(start + dir * rel));
            // Each neighbouring pair of edge points forms a triangle with the centre, so four
            // angles give three triangles.
            for (int i = 0; i + 1 < static_cast<int>(angles.size()); ++i)
                vh.AddTriangle(centre, centre + 1 + i, centre + 2 + i);
            return;
        }
    }
}

}  // namespace eng
