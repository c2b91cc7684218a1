#include "game/ui/PlayScreen.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/render/ProceduralSprites.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/play/board/CardPool.h"
#include "game/play/board/Model.h"
#include "game/play/input/RayDemo.h"
#include "game/play/rules/BallBasket.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/PlayScreenBoardExtras.h"
#include "game/ui/PlayScreenMarkers.h"
#include "game/ui/PlayScreenButtons.h"
#include "game/ui/PlayScreenObstacles.h"
#include "game/ui/PlayScreenStreak.h"
#include "game/ui/PlayScreenWin.h"

namespace game {

namespace {

constexpr float kBoardUnit = 0.01f;  // world units per board unit

eng::Ref<eng::GameObject> Area(const char* name, eng::GameObject* parent, eng::Vector3 local) {
    auto go = eng::GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(local);
    return go;
}

// The undo button's tap.
class RevokeButton : public eng::Behaviour, public eng::IPointerDownHandler {
public:
    void OnPointerDown(eng::PointerEventData& /*e*/) override { PlayPanel::GetInstance()->RevokeBtnClick(); }
};

}  // namespace

void PlayScreen::Awake() {
    eng::GameObject* root = GetGameObject();

    std::vector<std::string> names = eng::render::BoardPartNames();
    for (const auto& n : eng::render::CardBackgroundNames()) names.push_back(n);
    // The add-N badges up to the largest add-N card (duplicates are painted once).
    for (int n = 1; n <= 13; ++n) names.push_back("特殊玩法-加牌+" + std::to_string(n));
    atlas = eng::render::ProceduralAtlas("PlayPanelUI", names);
    // One pixel per board unit: the pictures keep their size on the board.
    for (const auto& n : names)
        if (atlas->Has(n)) atlas->GetSprite(n)->pixelsPerUnit = 1;
    AddStreakSprites(*atlas);
    AddObstacleSprites(*atlas);
    AddBoardExtraSprites(*atlas);
    AddMarkerSprites(*atlas);
    AddWinSprites(*atlas);

    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    auto board = eng::GameObject::Create("board", root);
    board->GetTransform()->SetLocalScale({kBoardUnit, kBoardUnit, 1});
    board->GetTransform()->SetPosition({0, 1.1f, 0});
    layout->board = board;
    layout->fields.clear();
    for (int i = 0; i < 4; ++i) layout->fields.push_back(eng::GameObject::Create("field" + std::to_string(i), board));

    Model* model = Model::GetInstance();
    auto poolGo = eng::GameObject::Create("CardPool", layout->fields[0]);
    model->cardPool = poolGo->AddComponent<CardPool>();
    model->cardPoolObj = poolGo;
    model->atlasPlayPanelUI = atlas.get();
    model->cardBgs.clear();
    for (const auto& n : eng::render::CardBackgroundNames()) model->cardBgs.push_back(atlas->GetSprite(n));

    // The HUD's card areas along the bottom edge: the stock on the left, the
    // waste pile right of it.
    auto hud = eng::GameObject::Create("PlayPanel", root);
    hud->GetTransform()->SetLocalScale({kBoardUnit, kBoardUnit, 1});
    auto panel = hud->AddComponent<PlayPanel>();
    panel->handCardField = Area("handCardField", hud.Get(), {-150, -390, 0});
    panel->handCardFieldTop = Area("handCardFieldTop", hud.Get(), {-150, -390, 0});
    panel->removeField = Area("removeField", hud.Get(), {150, -390, 0});
    panel->propRemoveField = Area("propRemoveField", hud.Get(), {0, -2000, 0});
    panel->wildCardField = Area("wildCardField", hud.Get(), {600, -390, 0});
    panel->awardCardField = Area("awardCardField", hud.Get(), {-600, -390, 0});
    // The undo button right of the waste pile, hidden until a move can be taken back.
    auto undo = Area("revokeBtn", hud.Get(), {420, -390, 0});
    auto undoPicture = undo->AddComponent<eng::SpriteRenderer>();
    undoPicture->sprite = atlas->Has(eng::render::CardBackgroundNames()[0]) ? atlas->GetSprite(eng::render::CardBackgroundNames()[0]) : nullptr;
    undoPicture->color = {0.55f, 0.8f, 1.f, 0.f};
    undo->GetTransform()->SetLocalScale({0.6f, 0.6f, 1});
    undo->AddComponent<eng::BoxCollider2D>()->size = {140, 218};
    undo->AddComponent<RevokeButton>();
    undo->SetActive(false);
    panel->revokeBtn = undo;
    panel->cardslot = CardSlot::Build(hud.Get(), *atlas);
    BuildStreakHud(hud.Get(), *atlas);
    BuildHudButtons(hud.Get(), *panel);
    BuildObstacleTemplates(root, *atlas);
    // The basket stays beside the board while the board scrolls: it lives on the HUD.
    layout->ballBasket = BuildBallBasket(hud.Get(), *atlas);
    BuildBoardExtraHud(hud.Get(), *atlas);
    BuildRollMarkers(hud.Get(), *atlas);
    BuildHudMarkers(hud.Get(), *atlas);
    BuildWinHud(hud.Get(), *atlas);

    root->AddComponent<RayDemo>();
}

}  // namespace game
