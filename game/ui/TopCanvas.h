#pragma once
// The top canvas, a permanent object of the main scene: the parent of flying
// effects that draw above every panel, and the full-screen input blocker.
// The blocker has no count: the last ActiveMask call wins.
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {

class TopCanvas : public eng::Behaviour {
public:
    static inline eng::Ref<TopCanvas> Instance;
    static inline eng::Ref<eng::RectTransform> Rect;

    // Transparent and full-screen; blocks input exactly while it is a raycast target.
    eng::Ref<eng::Image> m_MaskImage;

    // true blocks every tap, false releases them.
    void ActiveMask(bool active);

    // Builds the canvas with its blocker (off) on a new root object.
    static eng::Ref<TopCanvas> Create();

    void Awake() override;
    void OnDestroy() override;
    void VisitRefs(eng::RefVisitor& v) override { v(m_MaskImage); }
};

}  // namespace game
