#include "engine/ui/PanelAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"

namespace eng {

namespace {
constexpr float kBack = 1.70158f;
float OutQuad(float t) { return 1 - (1 - t) * (1 - t); }
float InQuad(float t) { return t * t; }
float OutBack(float t) {
    float u = t - 1;
    return 1 + (kBack + 1) * u * u * u + kBack * u * u;
}
float InBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
}  // namespace

void PanelAnimation::CaptureRest() {
    if (restCaptured) return;
    restCaptured = true;
    restScale = GetTransform()->LocalScale();
    if (auto* rt = dynamic_cast<RectTransform*>(GetTransform())) restPosition = rt->AnchoredPosition();
    if (style == Style::Fade) {
        auto group = GetComponent<CanvasGroup>();
        if (!group) group = GetGameObject()->AddComponent<CanvasGroup>();
        restAlpha = group->alpha;
    }
}

void PanelAnimation::Restore() {
    GetTransform()->SetLocalScale(restScale);
    if (auto* rt = dynamic_cast<RectTransform*>(GetTransform())) rt->SetAnchoredPosition(restPosition);
    if (style == Style::Fade)
        if (auto group = GetComponent<CanvasGroup>()) group->alpha = restAlpha;
}

void PanelAnimation::Apply(float p) {
    p = std::clamp(p, 0.f, 1.f);
    bool in = phase == Phase::Showing;
    switch (style) {
        case Style::ScalePop: {
            float k = in ? OutBack(p) : 1 - InBack(p);
            GetTransform()->SetLocalScale(restScale * k);
            break;
        }
        case Style::Fade:
            if (auto group = GetComponent<CanvasGroup>()) group->alpha = restAlpha * (in ? OutQuad(p) : 1 - InQuad(p));
            break;
        case Style::Slide:
            if (auto* rt = dynamic_cast<RectTransform*>(GetTransform())) {
                float k = in ? 1 - OutQuad(p) : InQuad(p);
                rt->SetAnchoredPosition(restPosition + slideOffset * k);
            }
            break;
        case Style::None:
            break;
    }
}

void PanelAnimation::Begin(Phase p) {
    phase = p;
    elapsed = 0;
    startFrame = Time::FrameCount();
    auto& panels = UiService::Get().panels;
    if (std::find(panels.begin(), panels.end(), Ref<PanelAnimation>(this)) == panels.end())
        panels.emplace_back(this);
}

void PanelAnimation::Show() {
    if (phase == Phase::Idle || phase == Phase::Showing) CaptureRest();
    if (phase == Phase::Hiding) Restore();
    GetGameObject()->SetActive(true);
    Begin(Phase::Showing);
    Apply(0);
    onShowStarted.Invoke();
}

void PanelAnimation::Hide() {
    if (phase == Phase::Idle && !GetGameObject()->ActiveSelf()) return;
    CaptureRest();
    if (phase == Phase::Showing) Restore();
    if (phase == Phase::Hiding) Restore();
    Begin(Phase::Hiding);
}

void PanelAnimation::Advance() {
    double duration = style == Style::None ? 0 : (phase == Phase::Showing ? showDuration : hideDuration);
    elapsed += Time::DeltaTime();
    bool done = elapsed >= duration - 1e-6;
    Apply(duration > 0 ? static_cast<float>(elapsed / duration) : 1.f);
    if (!done) return;
    if (phase == Phase::Showing) {
        phase = Phase::Idle;
        Restore();
        onShowFinished.Invoke();
    } else {
        phase = Phase::Idle;
        GetGameObject()->SetActive(false);
        Restore();
        onHideFinished.Invoke();
    }
}

void PanelAnimation::AdvanceAll(UiService& service) {
    auto running = service.panels;
    int frame = Time::FrameCount();
    for (auto& ref : running) {
        PanelAnimation* p = ref.Get();
        if (!p || p->phase == Phase::Idle || p->startFrame >= frame) continue;
        Guard::Call("panel animation", p->Path(), [&] { p->Advance(); });
    }
    std::erase_if(service.panels, [](const Ref<PanelAnimation>& r) { return !r || r->phase == Phase::Idle; });
}

}  // namespace eng
