#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"

namespace eng {

void ContentSizeFitter::Apply() {
    auto* rt = dynamic_cast<RectTransform*>(GetTransform());
    if (!rt) return;
    for (int axis = 0; axis < 2; ++axis) {
        FitMode mode = axis == 0 ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained) continue;
        LayoutSizes s = MeasureLayoutChild(rt, axis);
        rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                      mode == FitMode::MinSize ? s.min : s.preferred);
    }
}

namespace LayoutRebuilder {
namespace {
void Layout(GameObject* go) {
    if (!go->ActiveSelf()) return;
    for (auto& c : go->Components()) {
        if (auto* f = dynamic_cast<ContentSizeFitter*>(c.get()); f && f->Enabled())
            Guard::Call("layout", f->Path(), [&] { f->Apply(); });
    }
    for (auto& c : go->Components()) {
        if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && g->Enabled())
            Guard::Call("layout", g->Path(), [&] { g->SetLayout(); });
    }
    for (auto& child : go->Children()) Layout(child.get());
}
}  // namespace

void ForceRebuild(RectTransform* root) {
    if (!root || !root->GetGameObject() || !root->GetGameObject()->ActiveInHierarchy()) return;
    Layout(root->GetGameObject());
}

void LayoutPass() {
    auto* s = UiService::Find();
    if (!s) return;
    auto canvases = s->canvases;
    for (Canvas* c : canvases)
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) Layout(c->GetGameObject());
}

}  // namespace LayoutRebuilder
}  // namespace eng
