#pragma once
// The layout pass: size fitters and layout groups of every active canvas
// subtree, parents before children.
#include "engine/ui/RectTransform.h"

namespace eng::LayoutRebuilder {

// Lays out the subtree under `root` now.
void ForceRebuild(RectTransform* root);
// The pass run at the start of the render step.
void LayoutPass();

}  // namespace eng::LayoutRebuilder
