#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

namespace {
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }
}  // namespace

Rect RectTransform::ParentRect() const {
    auto* p = dynamic_cast<const RectTransform*>(Parent());
    return p ? p->GetRect() : Rect{};
}

Rect RectTransform::GetRect() const { return RectIn(ParentRect()); }

Rect RectTransform::RectIn(const Rect& parent) const {
    Vector2 size{parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                 parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    Vector2 refMin{parentRect.x + anchorMin.x * parentRect.width, parentRect.y + anchorMin.y * parentRect.height};
    Vector2 refMax{parentRect.x + anchorMax.x * parentRect.width, parentRect.y + anchorMax.y * parentRect.height};
    return Lerp2(refMin, refMax, pivot);
}

void RectTransform::Sync() const { SyncIn(ParentRect()); }

void RectTransform::SyncIn(const Rect& parentRect) const {
    auto* self = const_cast<RectTransform*>(this);
    Vector2 ref = AnchorReference(parentRect);
    Vector2 local{localPosition.x, localPosition.y};
    if (synced && !(local == writtenLocal)) {
        anchoredPosition = local - ref;
    } else {
        Vector2 want = anchoredPosition + ref;
        self->localPosition.x = want.x;
        self->localPosition.y = want.y;
    }
    writtenLocal = {localPosition.x, localPosition.y};
    synced = true;
}

void RectTransform::SyncChain() const {
    std::vector<const RectTransform*> chain;
    for (const Transform* t = this; t; t = t->Parent())
        if (auto* r = dynamic_cast<const RectTransform*>(t)) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Sync();
}

void RectTransform::SyncChildren() const {
    GameObject* go = GetGameObject();
    if (!go) return;
    for (auto& child : go->Children())
        if (auto* r = dynamic_cast<const RectTransform*>(child->GetTransform())) {
            r->Sync();
            r->SyncChildren();
        }
}

template <class F>
void RectTransform::ChangeRect(F&& change) {
    Sync();
    change();
    Sync();
    SyncChildren();
}

Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    return anchoredPosition;
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Vector2::Scale(sizeDelta, pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(sizeDelta, Vector2::One() - pivot);
}

void RectTransform::SetAnchorMin(Vector2 v) {
    ChangeRect([&] { anchorMin = v; });
}
void RectTransform::SetAnchorMax(Vector2 v) {
    ChangeRect([&] { anchorMax = v; });
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    ChangeRect([&] {
        anchorMin = min;
        anchorMax = max;
    });
}
void RectTransform::SetPivot(Vector2 v) {
    ChangeRect([&] { pivot = v; });
}
void RectTransform::SetSizeDelta(Vector2 v) {
    ChangeRect([&] { sizeDelta = v; });
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    anchoredPosition = v;
    synced = false;  // apply, do not adopt
    Sync();
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - OffsetMin();
    ChangeRect([&] {
        sizeDelta = sizeDelta - offset;
        anchoredPosition = anchoredPosition + Vector2::Scale(offset, Vector2::One() - pivot);
        synced = false;
    });
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - OffsetMax();
    ChangeRect([&] {
        sizeDelta = sizeDelta + offset;
        anchoredPosition = anchoredPosition + Vector2::Scale(offset, pivot);
        synced = false;
    });
}

void RectTransform::SetLocalPosition(Vector3 p) {
    localPosition = p;
    anchoredPosition = Vector2{p.x, p.y} - AnchorReference(ParentRect());
    writtenLocal = {p.x, p.y};
    synced = true;
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = GetRect();
    corners[0] = {r.XMin(), r.YMin(), 0};
    corners[1] = {r.XMin(), r.YMax(), 0};
    corners[2] = {r.XMax(), r.YMax(), 0};
    corners[3] = {r.XMax(), r.YMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    SyncChain();
    GetLocalCorners(corners);
    Matrix4x4 m = LocalToWorld();
    for (int i = 0; i < 4; ++i) corners[i] = m.MultiplyPoint(corners[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    bool farEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = farEnd ? 1.f : 0.f;
    ChangeRect([&] {
        float& aMin = vertical ? anchorMin.y : anchorMin.x;
        float& aMax = vertical ? anchorMax.y : anchorMax.x;
        float& sd = vertical ? sizeDelta.y : sizeDelta.x;
        float& ap = vertical ? anchoredPosition.y : anchoredPosition.x;
        float pv = vertical ? pivot.y : pivot.x;
        aMin = anchor;
        aMax = anchor;
        sd = size;
        ap = farEnd ? -inset - size * (1 - pv) : inset + size * pv;
        synced = false;
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect parent = ParentRect();
    ChangeRect([&] {
        if (axis == Axis::Horizontal)
            sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
        else
            sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
    });
}

}  // namespace eng
