#pragma once
// Text with a font material and auto-size: the largest size in
// [autoSizeMin, autoSizeMax] (to 0.01) at which the text fits, so an
// autoSizeMax of 52.75 draws at 52.75 when the text fits there.
#include "engine/ui/Text.h"

namespace eng {

class RichText : public Text {
public:
    RichText() {
        fontSize = 36;
        verticalOverflow = VerticalWrapMode::Overflow;
    }

    std::string fontMaterial;
    bool autoSize = false;
    float autoSizeMin = 18;
    float autoSizeMax = 72;

protected:
    bool AutoSizing() const override { return autoSize; }
    void FitRange(float& lo, float& hi, float& step) const override {
        lo = autoSizeMin;
        hi = autoSizeMax;
        step = 0.01f;
    }
};

}  // namespace eng
