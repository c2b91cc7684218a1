#pragma once
// Pages for a ScrollRect on the same object: the content's active children,
// laid along the scroll's axis. GoToPage(i, false) jumps; animating moves
// clamp(dt x speed, 0, 1) of the remaining distance per frame and lands
// exactly once within 0.001 page, then fires onPageCentered(page, previous).
// A drag shorter than 0.2 s moving over 0.08 page goes one page that way;
// any other drag settles on the nearest page.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ScrollRect.h"

namespace eng {

class SnapScroll : public Behaviour, public IBeginDragHandler, public IEndDragHandler {
public:
    float speed = 5;
    Ref<ScrollRect> scrollRect;  // null: the one on this object
    Event<int, int> onPageCentered;

    int CurrentPage() const { return current; }
    int PageCount() const { return static_cast<int>(Pages().size()); }
    bool IsMoving() const { return animating; }
    void GoToPage(int page, bool animate = true);
    void NextPage() { GoToPage(current + 1, true); }
    void PreviousPage() { GoToPage(current - 1, true); }

    void Update() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void VisitRefs(RefVisitor& v) override {
        v(scrollRect);
        onPageCentered.VisitRefs(v);
    }

private:
    ScrollRect* Scroll() const;
    std::vector<RectTransform*> Pages() const;
    int AxisIndex() const;
    // The content's anchored position that centres the page, and the page's length in view units.
    bool PageTarget(int page, Vector2& anchored) const;
    float PageLength() const;
    float OffsetFromCentre(int page) const;  // view units along the axis
    int NearestPage() const;
    void Land();

    int current = 0;
    int target = 0;
    bool animating = false;
    double dragStartTime = 0;
    Vector2 dragStartPosition;
};

}  // namespace eng
