/*
 * Treats the active rect children of a scroll view's content as pages and brings a chosen one to
 * the view's centre. GoToPage picks the target and either jumps there or leaves Update to ease
 * towards it; both end in Land, which records the page and fires the event. Starting a drag stops
 * the easing, and ending one chooses the next target. Page positions are measured afresh from the
 * current layout on each call.
 */
#include "engine/ui/SnapScroll.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace eng {

namespace {
float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

ScrollRect* SnapScroll::Scroll() const {
    if (ScrollRect* s = scrollRect.Get()) return s;
    return GetComponent<ScrollRect>().Get();
}

int SnapScroll::AxisIndex() const {
    ScrollRect* s = Scroll();
    // Vertical only when the scroll view moves vertically alone; with both directions on, paging
    // is horizontal.
    return s && !s->horizontal && s->vertical ? 1 : 0;
}

std::vector<RectTransform*> SnapScroll::Pages() const {
    std::vector<RectTransform*> pages;
    ScrollRect* s = Scroll();
    RectTransform* c = s ? s->content.Get() : nullptr;
    if (!c) return pages;
    // Inactive children are skipped, so switching one off shifts the index of the pages after it.
    for (auto& child : c->GetGameObject()->Children())
        if (child->ActiveSelf())
            if (auto* rt = dynamic_cast<RectTransform*>(child->GetTransform())) pages.push_back(rt);
    return pages;
}

// Signed distance (view units) from the view's centre to the page's centre.
float SnapScroll::OffsetFromCentre(int page) const {
    ScrollRect* s = Scroll();
    auto pages = Pages();
    if (!s || page < 0 || page >= static_cast<int>(pages.size())) return 0;
    RectTransform* view = s->ViewRect();
    Vector3 corners[4];
    pages[page]->GetWorldCorners(corners);
    view->SyncChain();
    Matrix4x4 toView = view->WorldToLocal();
    // Corners 0 and 2 are opposite, so their midpoint is the page's centre even when it is
    // rotated.
    Vector3 centre = toView.MultiplyPoint((corners[0] + corners[2]) * 0.5f);
    Rect r = view->GetRect();
    Vector2 viewCentre = r.Center();
    int axis = AxisIndex();
    return axis == 0 ? centre.x - viewCentre.x : centre.y - viewCentre.y;
}

bool SnapScroll::PageTarget(int page, Vector2& anchored) const {
    ScrollRect* s = Scroll();
    RectTransform* c = s ? s->content.Get() : nullptr;
    if (!c || page < 0 || page >= PageCount()) return false;
    float off = OffsetFromCentre(page);
    RectTransform* view = s->ViewRect();
    // Moving the content by the negated offset puts the page's centre on the view's; the step is
    // then converted to the space of the content's parent.
    Vector2 deltaView = AxisIndex() == 0 ? Vector2{-off, 0} : Vector2{0, -off};
    Vector3 world = view->LocalToWorld().MultiplyVector({deltaView.x, deltaView.y, 0});
    Transform* parent = c->Parent();
    Vector3 local = parent ? parent->WorldToLocal().MultiplyVector(world) : world;
    anchored = c->AnchoredPosition() + Vector2{local.x, local.y};
    return true;
}

float SnapScroll::PageLength() const {
    int n = PageCount();
    if (n >= 2) {
        // Scrolling shifts both offsets alike, so their difference is the page spacing: -100 and
        // 700 give 800 at any scroll position. With one page, or two at the same place, the view's
        // length is used.
        float d = std::fabs(OffsetFromCentre(1) - OffsetFromCentre(0));
        if (d > 0) return d;
    }
    ScrollRect* s = Scroll();
    RectTransform* view = s ? s->ViewRect() : nullptr;
    return view ? Along(view->GetRect().Size(), AxisIndex()) : 0;
}

int SnapScroll::NearestPage() const {
    int best = 0;
    float bestDistance = std::numeric_limits<float>::max();
    for (int i = 0; i < PageCount(); ++i) {
        float d = std::fabs(OffsetFromCentre(i));
        // The strict comparison gives a tie to the lower index; with no pages the result is 0.
        if (d < bestDistance) bestDistance = d, best = i;
    }
    return best;
}

void SnapScroll::Land() {
    animating = false;
    int previous = current;
    // State is settled before the event, so a handler may call GoToPage without having its new
    // target overwritten here. The event also fires when the page is the same as before.
    current = target;
    onPageCentered.Invoke(current, previous);
}

void SnapScroll::GoToPage(int page, bool animate) {
    int n = PageCount();
    if (n == 0) return;
    target = std::clamp(page, 0, n - 1);
    if (ScrollRect* s = Scroll()) s->StopMovement();
    if (animate) {
        animating = true;
        return;
    }
    Vector2 anchored;
    if (PageTarget(target, anchored)) Scroll()->content->SetAnchoredPosition(anchored);
    Land();
}

void SnapScroll::Update() {
    if (!animating) return;
    ScrollRect* s = Scroll();
    Vector2 goal;
    // The target can disappear while easing, for example when pages are removed; the animation
    // then ends without landing, and current stays as it was.
    if (!s || !PageTarget(target, goal)) {
        animating = false;
        return;
    }
    // Repeated each frame so that leftover scroll velocity doesn't pull against the easing.
    s->StopMovement();
    RectTransform* c = s->content.Get();
    // Covers a fraction of the remaining distance: at speed 10, a frame of 0.02 s covers 20%. The
    // clamp stops a long frame from overshooting.
    float t = std::clamp(Time::DeltaTime() * speed, 0.f, 1.f);
    c->SetAnchoredPosition(Vector2::Lerp(c->AnchoredPosition(), goal, t));
    float page = PageLength();
    // Easing alone only approaches the goal, so within 0.1% of a page, 0.8 for a page of 800, it
    // snaps there and lands.
    if (std::fabs(OffsetFromCentre(target)) < 0.001f * (page > 0 ? page : 1)) {
        c->SetAnchoredPosition(goal);
        Land();
    }
}

void SnapScroll::OnBeginDrag(PointerEventData&) {
    animating = false;
    dragStartTime = Time::UnscaledTime();
    if (ScrollRect* s = Scroll(); s && s->content) dragStartPosition = s->content->AnchoredPosition();
}

void SnapScroll::OnEndDrag(PointerEventData&) {
    ScrollRect* s = Scroll();
    if (!s || !s->content) return;
    double held = Time::UnscaledTime() - dragStartTime;
    float moved = Along(s->content->AnchoredPosition() - dragStartPosition, AxisIndex());
    float page = PageLength();
    int next = NearestPage();
    // A quick flick turns the page even if the nearest one hasn't changed: under 0.2 s and more
    // than 8% of a page, or 64 for a page of 800. It steps from the last landed page, and GoToPage
    // clamps the result at both ends.
    if (held < 0.2 && page > 0 && std::fabs(moved) > 0.08f * page) next = moved < 0 ? current + 1 : current - 1;
    GoToPage(next, true);
}

}  // namespace eng
