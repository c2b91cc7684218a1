#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"

namespace eng {

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    GameObject* go = GetGameObject();
    if (!go) return out;
    for (auto& child : go->Children()) {
        if (!child->ActiveSelf()) continue;
        auto* rt = dynamic_cast<RectTransform*>(child->GetTransform());
        if (!rt) continue;
        auto le = child->GetComponent<LayoutElement>();
        if (le && le->Enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

float LayoutGroup::Alignment(int axis) const {
    return axis == 0 ? HorizontalAlignment(childAlignment) : VerticalAlignment(childAlignment);
}

float LayoutGroup::StartOffset(int axis, float required) const {
    RectTransform* rt = GetRectTransform();
    float available = rt ? (axis == 0 ? rt->GetRect().width : rt->GetRect().height) : 0;
    float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    float surplus = available - (required + pad);
    return (axis == 0 ? padding.left : padding.top) + surplus * Alignment(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    float size = axis == 0 ? child->GetRect().width : child->GetRect().height;
    SetChildAlongAxis(child, axis, pos, size);
}

LayoutSizes MeasureLayoutChild(const RectTransform* child, int axis) {
    LayoutSizes s;
    GameObject* go = child->GetGameObject();
    // Measured: a nested group's needs, a text's preferred size, a sprite's size.
    if (auto group = go->GetComponent<LayoutGroup>(); group && group->Enabled()) {
        s.preferred = group->PreferredSize(axis);
        s.min = group->MinSize(axis);
    } else if (auto text = go->GetComponent<Text>(); text && text->Enabled()) {
        s.preferred = axis == 0 ? text->PreferredWidth() : text->PreferredHeight();
    } else if (auto image = go->GetComponent<Image>(); image && image->Enabled() && image->ActiveSprite()) {
        Sprite* sp = image->ActiveSprite().Get();
        float ppu = sp->pixelsPerUnit > 0 ? sp->pixelsPerUnit : 100;
        s.preferred = (axis == 0 ? sp->rect.width : sp->rect.height) * 100 / ppu;
    }
    if (auto le = go->GetComponent<LayoutElement>(); le && le->Enabled()) {
        float min = axis == 0 ? le->minWidth : le->minHeight;
        float pref = axis == 0 ? le->preferredWidth : le->preferredHeight;
        float flex = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        if (min >= 0) s.min = min;
        if (pref >= 0) s.preferred = pref;
        if (flex >= 0) s.flexible = flex;
    }
    s.preferred = std::max(s.preferred, s.min);
    return s;
}

}  // namespace eng
