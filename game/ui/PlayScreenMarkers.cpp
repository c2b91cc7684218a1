// The HUD's booster buttons along the bottom edge (wild card, its price,
// undo, card slot and the stock-card list), the ladder counter and the
// ladder-passed image along the top edge, the stamp-pack holder, the spinning
// coin template, and the markers of a rolling board: the left check point with
// its start arrow, the tree and the right check point. Edge holders make local
// positions count from their edge. Pictures are painted placeholders.
#include "game/ui/PlayScreenMarkers.h"

#include <string>

#include "engine/render/SpriteRenderer.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/PlayScreenObstacles.h"
#include "game/ui/PlayScreenPaint.h"

namespace game {

using playpaint::AddFlat;
using playpaint::Picture;

namespace {

constexpr const char* kWildBtn = "按钮-万能牌";
constexpr const char* kPrice = "按钮-价格";
constexpr const char* kCardSlot = "按钮-卡槽";
constexpr const char* kFunctionList = "按钮-加牌";
constexpr const char* kLadderBg = "梯子-计数底";
constexpr const char* kLadderPass = "梯子-通过";
constexpr const char* kStampPack = "卡包";
constexpr const char* kRotateMoney = "金币-旋转";
constexpr const char* kCheckPoint = "滚动-检查点";
constexpr const char* kStartArrow = "滚动-箭头";
constexpr const char* kTree = "滚动-树";

eng::Ref<eng::GameObject> Holder(const char* name, eng::GameObject* parent, eng::Vector3 local) {
    auto go = eng::GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(local);
    return go;
}
}  // namespace

void AddMarkerSprites(eng::SpriteAtlas& atlas) {
    AddFlat(atlas, kWildBtn, 110, 110, {150, 90, 200, 255}, {90, 40, 140, 255}, 6);
    AddFlat(atlas, kPrice, 110, 40, {250, 210, 70, 255}, {170, 130, 20, 255}, 3);
    AddFlat(atlas, kCardSlot, 130, 190, {90, 140, 190, 160}, {40, 80, 130, 255}, 5);
    AddFlat(atlas, kFunctionList, 220, 110, {80, 170, 90, 255}, {30, 100, 40, 255}, 6);
    AddFlat(atlas, kLadderBg, 150, 110, {60, 50, 40, 200}, {170, 120, 60, 255}, 5);
    AddFlat(atlas, kLadderPass, 260, 90, {240, 200, 80, 255}, {170, 120, 60, 255}, 6);
    AddFlat(atlas, kStampPack, 80, 100, {220, 110, 130, 255}, {150, 50, 70, 255}, 4);
    AddFlat(atlas, kRotateMoney, 50, 50, {250, 200, 50, 255}, {190, 130, 20, 255}, 5);
    AddFlat(atlas, kCheckPoint, 16, 300, {250, 250, 250, 150}, {250, 250, 250, 220}, 3);
    AddFlat(atlas, kStartArrow, 60, 30, {250, 230, 90, 255}, {190, 150, 30, 255}, 3);
    AddFlat(atlas, kTree, 90, 260, {60, 140, 60, 255}, {30, 80, 30, 255}, 6);
}

void BuildHudMarkers(eng::GameObject* hud, eng::SpriteAtlas& atlas) {
    PlayPanel* panel = PlayPanel::GetInstance();
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    ObjAnimCtrl* objs = ObjAnimCtrl::GetInstance();

    // Bottom edge: the booster controls at their places in play.
    auto bottom = Holder("btnList", hud, {0, -540, 0});
    // The HUD's own buttons (shown only in a level) get the same bottom-edge row.
    auto buttons = Holder("btnList", panel->hudButtons ? panel->hudButtons.Get() : hud, {0, -540, 0});
    auto intoRow = [&](const eng::Ref<eng::GameObject>& go, eng::Vector3 local) {
        if (!go) return;
        go->GetTransform()->SetParent(buttons->GetTransform(), false);
        go->GetTransform()->SetLocalPosition(local);
    };
    intoRow(panel->functionList, {-470, 150, 0});
    intoRow(panel->wildCardBtn, {660, 150, 0});
    if (!panel->functionList)
        panel->functionList = Picture("functionList", buttons.Get(), atlas, kFunctionList, {-760, -350, 0}, 14)->GetGameObject();
    if (!panel->wildCardBtn)
        panel->wildCardBtn = Picture("wildCardBtn", buttons.Get(), atlas, kWildBtn, {700, 150, 0}, 14)->GetGameObject();
    if (!panel->wildCardMoneyImage) {
        panel->wildCardMoneyImage = Picture("wildCardMoneyImage", buttons.Get(), atlas, kPrice, {660, 19, 0}, 15)->GetGameObject();
        panel->wildCardMoneyImage->SetActive(false);
    }
    // The card slot is built with its booster; it sits in this row too.
    if (panel->cardslot) {
        eng::Transform* slot = panel->cardslot->GetTransform();
        slot->SetParent(bottom->GetTransform(), false);
        slot->SetLocalPosition({-420, 128.6992f, 0});
    }
    if (panel->revokeBtn) {
        panel->revokeBtn->GetTransform()->SetParent(bottom->GetTransform(), false);
        panel->revokeBtn->GetTransform()->SetLocalPosition({449, 110.5f, 0});
    }

    // The ladder display (counter and ladder-passed image) is built with the board extras.

    // The stamp pack rests at its holder, hidden until a card brings one.
    auto stamp = Holder("stampPack", hud, {-700, 380, 0});
    panel->stampPackImage = Picture("stampPackImage", stamp.Get(), atlas, kStampPack, {0, 0, 0}, 16)->GetGameObject();
    panel->stampPackImage->SetActive(false);

    auto templates = Holder("markerTemplates", hud, {0, 0, 0});
    templates->SetActive(false);
    objs->m_RotateMoney = Picture("m_RotateMoney", templates.Get(), atlas, kRotateMoney, {0, 0, 0}, 40)->GetGameObject();

    // The start arrow rides on the left check point of a rolling board (built with the roll markers).
    if (layout->rollCheckPoint)
        panel->startPoint =
            Picture("startPoint", layout->rollCheckPoint.Get(), atlas, kStartArrow, {-36, 0, 0}, 4)->GetGameObject();
}

}  // namespace game
