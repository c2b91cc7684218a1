#pragma once
// The jigsaw chapter list's horizontal, snapping and recycling list: only the
// cards in view exist, the card nearest the centre is drawn at full size and
// its neighbours shrink; a drag ends on a card.
#include <stack>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/collections/JigsawRecallItem.h"

namespace game {

struct JigsawPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class JigsawRecallScrollView : public eng::Behaviour,
                               public eng::IBeginDragHandler,
                               public eng::IEndDragHandler,
                               public eng::IPointerDownHandler,
                               public eng::IPointerUpHandler {
public:
    float speed = 5;
    eng::Vector2 spacing;
    JigsawPadding padding;
    eng::Ref<eng::GameObject> itemPfb;
    eng::Vector2 cellSize;
    int cellCount = 0;
    eng::Ref<eng::ScrollRect> m_ScrollRect;
    eng::Ref<eng::RectTransform> m_Content, m_View;
    int nowStart = -1;
    int showCellsCount = 0;
    float length = 0, offset = 0, startOffset = 0;
    std::vector<float> cellPoss, cellContentPoss;
    std::stack<eng::Ref<JigsawRecallItem>> cellPool;
    std::vector<eng::Ref<JigsawRecallItem>> showCells;
    std::stack<eng::Ref<JigsawRecallItem>> tempCells;
    float timer = -1;
    float starPos = 0;
    bool aniEnd = true, darg = false, Aniing = false;
    int _index = 0;

    int Index() const { return _index; }

    void Awake() override;
    void Update() override;

    void Init();
    void Clear();
    void UpdateCheck(float pos);
    float NormalizedPosition(int index, bool move);
    // Snaps to card `index`.
    void MoveIndex(int index);
    float GetItemPos(int i) const { return cellPoss[static_cast<size_t>(i)]; }
    eng::Ref<JigsawRecallItem> GetCell();
    void Recycle(const eng::Ref<JigsawRecallItem>& cell);

    void OnBeginDrag(eng::PointerEventData& e) override;
    void OnEndDrag(eng::PointerEventData& e) override;
    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;

    // The content's x; 0 without a content.
    float ContentX() const;
    // The card whose centring position lies nearest the content's x.
    int Nearest() const;

    void VisitRefs(eng::RefVisitor& v) override;

private:
    float ContentWidth() const { return length + ViewWidth(); }
    float ViewWidth() const;
    float PosOf(float x) const { return length > 0 ? 0.5f - x / length : 0.f; }
    void SetContentX(float x);
    bool listening = false;
};

}  // namespace game
