/*
 * Turns a polyline of nodes into a textured strip. SetDirty stores the whole band before it calls
 * BuildMesh, which takes no arguments and reads the stored fields, so a changed field shows only
 * after another build.
 */
#include "game/play/rules/RopeImage.h"

#include <algorithm>
#include <cmath>

namespace game {

void RopeImage::SetDirty(std::optional<std::vector<eng::Vector2>> n, bool dir, float b, bool rep, float len) {
    nodes = std::move(n);
    direction = dir;
    breadth = b;
    repet = rep;
    length = len;
    radius = b * 0.5f;
    BuildMesh();
}

void RopeImage::BuildMesh() {
    // The vertices take the image's colour through `color`.
    vertices.clear();
    uvs.clear();
    colors.clear();
    triangles.clear();
    // With fewer than two nodes there is no direction to follow; the lists stay empty and
    // SetVerticesDirty still runs.
    if (nodes && nodes->size() >= 2) {
        const std::vector<eng::Vector2>& p = *nodes;
        float w = breadth;
        if (sprite && sprite->rect.height > 0) w = breadth * sprite->rect.width / sprite->rect.height;
        // Repeating texture is centred: with w 40 and length 200 the band holds 5 tiles and u
        // starts at -2.5.
        float u = repet && w != 0 ? -(length / w) / 2 : 0;
        constexpr double kDeg = 3.14159265358979323846 / 180.0;
        for (size_t i = 0; i < p.size(); ++i) {
            const eng::Vector2 v = i == 0 ? eng::Vector2{p[1].x - p[0].x, p[1].y - p[0].y}
                                          : eng::Vector2{p[i].x - p[i - 1].x, p[i].y - p[i - 1].y};
            const double mag = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y);
            // Coincident nodes get angle 0 instead of a division by zero, and the clamp keeps
            // rounding from taking acos out of its domain.
            double phi = mag < 1e-15 ? 0 : std::acos(std::clamp(v.x / mag, -1.0, 1.0)) / kDeg;
            if (v.y > 0) phi = -phi;
            const eng::Vector2 off{static_cast<float>(radius * std::sin(phi * kDeg)),
                                   static_cast<float>(radius * std::cos(phi * kDeg))};
            const int k = static_cast<int>(vertices.size());
            vertices.push_back({p[i].x + off.x, p[i].y + off.y});
            vertices.push_back({p[i].x - off.x, p[i].y - off.y});
            if (direction) {
                uvs.push_back({u, 1});
                uvs.push_back({u, 0});
            } else {
                uvs.push_back({u, 0});
                uvs.push_back({u, 1});
            }
            // Joins the previous pair to this one; at i = 1 the indices are 0, 1, 2 and 2, 1, 3.
            if (i > 0) {
                for (int idx : {k - 2, k - 1, k, k, k - 1, k + 1}) triangles.push_back(idx);
            }
            const float den = repet ? w : length;
            if (den != 0) u += static_cast<float>(mag) / den;
        }
    }
    SetVerticesDirty();
}

}  // namespace game
