#pragma once
// A card of the jigsaw chapter list: cover, title and state of one chapter.
#include "engine/core/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game {

class JigsawRecallScrollView;

class JigsawRecallItem : public eng::Behaviour {
public:
    int index = -1;  // -1 while the card is free
    eng::Ref<eng::Image> im;
    eng::Ref<eng::Text> stateText, tileText;
    // The list the card belongs to; set when the list makes the card.
    JigsawRecallScrollView* view = nullptr;

    eng::RectTransform* rectTransform() const { return dynamic_cast<eng::RectTransform*>(GetTransform()); }
    int Index() const { return index; }
    eng::Vector2 SizeDelta() const { return rectTransform() ? rectTransform()->SizeDelta() : eng::Vector2{}; }

    // Shows chapter `i` at x `pos` of the content.
    void Set(int i, float pos);
    void SetSale(float s);
    void Recycle();
    // A side card scrolls the list to it; the centre card opens its chapter once reached.
    void OnClick();

    void VisitRefs(eng::RefVisitor& v) override { v(im), v(stateText), v(tileText); }
};

}  // namespace game
