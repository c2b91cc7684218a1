// The obstacle overlays' templates: the numbered card's frame with its two
// arrows, the bomb with its count and glow, the mirror with its light streak,
// shards and crack stages, the ice with its layer pieces and chips, the rope
// with its band and lock icons, the rope's anchor and the ladder picture.
// Pictures are painted placeholders at board units (one pixel per unit).
#include "game/ui/PlayScreenObstacles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/play/board/Model.h"
#include "game/play/rules/Lock.h"
#include "game/play/rules/LockCtrl.h"
#include "game/play/rules/LockHeadTail.h"
#include "game/play/rules/LockSuits.h"
#include "game/play/rules/Boom.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Frame.h"
#include "game/play/rules/Ice.h"
#include "game/play/rules/Mirror.h"
#include "game/play/rules/ObstacleCardCtrl.h"
#include "game/play/rules/Rope.h"
#include "game/play/rules/RopeImage.h"
#include "game/ui/PlayScreenPaint.h"

namespace game {

using playpaint::AddFlat;
using playpaint::AddPicture;
using playpaint::Picture;

// Lists the same 70 names that AddObstacleSprites paints. The two functions spell out their loops
// separately, so a change to a range or name in one must be repeated in the other.
std::vector<std::string> ObstacleSpriteNames() {
    std::vector<std::string> names;
    for (int n = 0; n <= 20; ++n) names.push_back(Boom::kNumSprite + std::to_string(n));
    for (const char* n : {kBoomSprite, kBoomTips, kFrameSprite, kRedArrow, kBlackArrow, kMirrorSprite, kMirrorLight,
                          kMirrorShards, kIcePiece, kIceChip, kRopeBand, kLockOpen, kLockClosed, kLadderSprite})
        names.push_back(n);
    for (int i = 0; i < 4; ++i) names.push_back(kMirrorCrack + std::to_string(i));
    for (int n = 1; n <= 4; ++n) names.push_back("特殊玩法-加锁-花色" + std::to_string(n));
    for (int n = 1; n <= 13; ++n) names.push_back("特殊玩法-加锁-" + std::to_string(n));
    for (int n = 1; n <= 2; ++n) names.push_back("特殊玩法-加锁-颜色" + std::to_string(n));
    for (const char* n : {kLockChain, kLockHead, kLockTail, kSmallLockBody, kLockChip, kLockDust, kCloudSprite,
                          kTreeSprite, kRealTreeSprite, kCheckPointSprite, kCheckPointRightSprite, kEndPointSprite})
        names.push_back(n);
    return names;
}

void AddObstacleSprites(eng::SpriteAtlas& atlas) {
    // The count pictures borrow the painter's card ranks, which are asked for from 1 to 13 here.
    // So 0 is drawn like 1, 7 as itself, and 14 to 20 all like 13.
    for (int n = 0; n <= 20; ++n) AddPicture(atlas, Boom::kNumSprite + std::to_string(n), "sr" + std::to_string(std::max(1, std::min(n, 13))));
    AddFlat(atlas, kBoomSprite, 64, 64, {40, 40, 48, 255}, {230, 90, 40, 255}, 4);
    AddFlat(atlas, kBoomTips, 120, 120, {255, 60, 40, 110}, {255, 60, 40, 0}, 10);
    // The fill is fully transparent, so that the card under the frame stays visible.
    AddFlat(atlas, kFrameSprite, 146, 224, {0, 0, 0, 0}, {230, 170, 40, 255}, 5);
    AddFlat(atlas, kRedArrow, 14, 28, {220, 50, 50, 255}, {150, 20, 20, 255}, 2);
    AddFlat(atlas, kBlackArrow, 14, 28, {40, 40, 40, 255}, {10, 10, 10, 255}, 2);
    AddFlat(atlas, kMirrorSprite, 136, 214, {190, 220, 240, 200}, {120, 160, 190, 255}, 4);
    AddFlat(atlas, kMirrorLight, 30, 240, {255, 255, 255, 120}, {255, 255, 255, 60}, 4);
    AddFlat(atlas, kMirrorShards, 60, 60, {200, 230, 250, 200}, {120, 160, 190, 255}, 3);
    // Each stage is darker in red and has a thicker border: red runs 200, 170, 140, 110 and the
    // border 4, 8, 12, 16. A fifth or sixth stage would still fit the byte, but an eighth would
    // push red below zero.
    for (int i = 0; i < 4; ++i)
        AddFlat(atlas, kMirrorCrack + std::to_string(i), 140, 218, {static_cast<uint8_t>(200 - 30 * i), 225, 245, 255},
                {100, 130, 160, 255}, 4 + 4 * i);
    AddFlat(atlas, kIcePiece, 70, 109, {170, 220, 255, 150}, {230, 245, 255, 220}, 3);
    AddFlat(atlas, kIceChip, 12, 12, {220, 240, 255, 230}, {170, 210, 240, 255}, 2);
    AddFlat(atlas, kRopeBand, 40, 20, {150, 100, 50, 255}, {110, 70, 30, 255}, 2);
    AddFlat(atlas, kLockOpen, 36, 36, {90, 190, 80, 255}, {40, 110, 40, 255}, 4);
    AddFlat(atlas, kLockClosed, 36, 36, {200, 160, 40, 255}, {120, 90, 20, 255}, 4);
    AddFlat(atlas, kLadderSprite, 50, 90, {170, 120, 60, 255}, {110, 70, 30, 255}, 4);
    // The atlas names differ from the painter's: suits are painted from "s1" to "s4" and ranks
    // from "b1" to "b13".
    for (int n = 1; n <= 4; ++n) AddPicture(atlas, "特殊玩法-加锁-花色" + std::to_string(n), "s" + std::to_string(n));
    for (int n = 1; n <= 13; ++n) AddPicture(atlas, "特殊玩法-加锁-" + std::to_string(n), "b" + std::to_string(n));
    // These two names are written out because the colours differ; they must match the names
    // ObstacleSpriteNames builds from the same prefix and 1 or 2.
    AddFlat(atlas, "特殊玩法-加锁-颜色1", 34, 34, {210, 40, 40, 255}, {140, 20, 20, 255}, 4);
    AddFlat(atlas, "特殊玩法-加锁-颜色2", 34, 34, {40, 40, 40, 255}, {10, 10, 10, 255}, 4);
    AddFlat(atlas, kLockChain, 16, 520, {150, 150, 160, 255}, {90, 90, 100, 255}, 3);
    AddFlat(atlas, kLockHead, 70, 40, {120, 120, 135, 255}, {70, 70, 80, 255}, 4);
    AddFlat(atlas, kLockTail, 70, 40, {120, 120, 135, 255}, {70, 70, 80, 255}, 4);
    AddFlat(atlas, kSmallLockBody, 84, 88, {215, 170, 60, 255}, {140, 100, 30, 255}, 5);
    AddFlat(atlas, kLockChip, 22, 22, {215, 170, 60, 255}, {140, 100, 30, 255}, 3);
    AddFlat(atlas, kLockDust, 110, 110, {230, 220, 200, 120}, {230, 220, 200, 0}, 12);
    AddFlat(atlas, kCloudSprite, 720, 860, {235, 240, 250, 215}, {210, 220, 235, 180}, 24);
    AddFlat(atlas, kTreeSprite, 24, 150, {120, 80, 40, 255}, {80, 50, 20, 255}, 3);
    AddFlat(atlas, kRealTreeSprite, 110, 110, {70, 160, 70, 255}, {40, 110, 40, 255}, 6);
    AddFlat(atlas, kCheckPointSprite, 20, 120, {250, 220, 80, 255}, {190, 150, 30, 255}, 3);
    AddFlat(atlas, kCheckPointRightSprite, 40, 40, {250, 220, 80, 255}, {190, 150, 30, 255}, 4);
    AddFlat(atlas, kEndPointSprite, 60, 160, {240, 90, 70, 255}, {160, 50, 40, 255}, 4);
}

// Builds one template per obstacle and hands it to the controller that uses it. The atlas must
// already be filled, as sprites are fetched here, and Model, ObstacleCardCtrl, CardCtrl, LockCtrl
// and InterfaceCtrl must exist, as their instances are used unchecked.
void BuildObstacleTemplates(eng::GameObject* root, eng::SpriteAtlas& atlas) {
    auto templates = eng::GameObject::Create("obstacleTemplates", root);
    // Switched off before any template is added, so that none of them shows or runs in the scene
    // while its fields are still being set.
    templates->SetActive(false);
    eng::GameObject* parent = templates.Get();
    Model* model = Model::GetInstance();

    {  // The numbered card's frame.
        auto go = eng::GameObject::Create("preFrame", parent);
        auto frame = go->AddComponent<Frame>();
        frame->image = Picture("frame", go.Get(), atlas, kFrameSprite, {0, 0, 0}, 20);
        // The arrows mirror each other about the card's middle. Their height is read from the
        // Frame component, which therefore has to be added first.
        frame->redArrow = Picture("redArrow", go.Get(), atlas, kRedArrow, {52, frame->arrowPosY, 0}, 21);
        frame->blackArrow = Picture("blackArrow", go.Get(), atlas, kBlackArrow, {52, -frame->arrowPosY, 0}, 21);
        model->preFrame = go;
    }
    {  // The bomb.
        auto go = eng::GameObject::Create("preBoom", parent);
        auto boom = go->AddComponent<Boom>();
        boom->boomTipsImage = Picture("boomTipsImage", go.Get(), atlas, kBoomTips, {0, -30, 0}, 20);
        // The glow begins invisible through its alpha, while the object itself stays active.
        boom->boomTipsImage->color.a = 0;
        // Glow, bomb and number share one place and are told apart by orders 20, 21 and 22, so the
        // number stays readable.
        boom->boomImage = Picture("boomImage", go.Get(), atlas, kBoomSprite, {0, -30, 0}, 21);
        boom->boomNumImage = Picture("boomNumImage", go.Get(), atlas, std::string(Boom::kNumSprite) + "0", {0, -30, 0}, 22);
        ObstacleCardCtrl::GetInstance()->preBoom = go;
    }
    {  // The mirror.
        auto go = eng::GameObject::Create("preMirror", parent);
        auto mirror = go->AddComponent<Mirror>();
        Picture("mirror", go.Get(), atlas, kMirrorSprite, {0, 0, 0}, 20);
        // The streak starts off the card: the mirror picture reaches 68 to the right and 107 down
        // from its centre, and this is 155 and 190.
        mirror->lightRt = Picture("lightRt", go.Get(), atlas, kMirrorLight, {155, -190, 0}, 21)->GetGameObject();
        mirror->lightRt->GetTransform()->SetLocalEulerAngles({0, 0, -30});
        auto shards = Picture("brokenGo", go.Get(), atlas, kMirrorShards, {0, 0, 0}, 22);
        // The shards are hidden as an object, apart from the rest of the mirror, and brokenGo is
        // the handle for showing them.
        shards->GetGameObject()->SetActive(false);
        mirror->brokenGo = shards->GetGameObject();
        mirror->aniTime = 2.0f;
        // The position in the list is the crack stage, so the sprites must be added in the order 0
        // to 3.
        for (int i = 0; i < 4; ++i) mirror->cardBgs.push_back(atlas.GetSprite(kMirrorCrack + std::to_string(i)));
        model->preMirror = go;
    }
    {  // The ice: two layers of three pieces, fifteen chips.
        auto go = eng::GameObject::Create("preIce", parent);
        auto ice = go->AddComponent<Ice>();
        auto layers = eng::GameObject::Create("icesObj", go);
        ice->icesObj = layers;
        const eng::Vector3 at[6] = {{-20, 40, 0}, {-35, -5, 0}, {30, 20, 0}, {-25, -30, 0}, {35, 0, 0}, {10, -40, 0}};
        // Pieces 0-2 form the upper layer with order 21 and pieces 3-5 the lower one with order
        // 20. The list keeps that order, so the upper layer comes first.
        for (int i = 0; i < 6; ++i) {
            auto piece = Picture("ice" + std::to_string(i), layers.Get(), atlas, kIcePiece, at[i], 20 + (i < 3 ? 1 : 0));
            ice->ices.push_back(piece->GetGameObject());
        }
        for (int i = 0; i < 15; ++i) {
            // Steps of 0.42 radians spread fifteen chips almost once around: the last angle is 14
            // * 0.42 = 5.88, just short of a full turn of about 6.28. The resting places lie on an
            // ellipse 20 wide and 30 high from the centre.
            const float a = static_cast<float>(i) * 0.42f;
            const eng::Vector3 rest{20.f * std::cos(a), 30.f * std::sin(a), 0};
            // Alpha 0 keeps the chips unseen at rest.
            auto chip = Picture("chip" + std::to_string(i), go.Get(), atlas, kIceChip, rest, 23, eng::Color{1, 1, 1, 0});
            // The three lists are read with the same index, so chip, resting place and target must
            // be added together. The target lies five times as far out in the same direction: chip
            // 0 goes from (20, 0) to (100, 0).
            ice->iceChips.push_back(chip->GetGameObject());
            ice->iceChipsPrePos.push_back(rest);
            ice->iceChipsMovePos.push_back({rest.x * 5, rest.y * 5, 0});
        }
        CardCtrl::GetInstance()->preIce = go;
    }
    {  // The rope and its anchor.
        auto go = eng::GameObject::Create("preRope", parent);
        auto rope = go->AddComponent<Rope>();
        // The band is a mesh graphic: it draws through a canvas in world space.
        auto band = eng::GameObject::Create<eng::RectTransform>("ropeImage", go);
        // World mode goes with the rope's place on the board, whose units the band is drawn in.
        band->AddComponent<eng::Canvas>()->renderMode = eng::RenderMode::World;
        rope->ropeImage = band->AddComponent<RopeImage>();
        rope->ropeImage->sprite = atlas.GetSprite(kRopeBand);
        // Index 0 is the open lock and index 1 the closed one. The two lock pictures created below
        // start out closed.
        rope->cordLockSps = {atlas.GetSprite(kLockOpen), atlas.GetSprite(kLockClosed)};
        for (int i = 0; i < 2; ++i)
            rope->cordLockIms[static_cast<size_t>(i)] =
                Picture(i == 0 ? "cordLockA" : "cordLockB", go.Get(), atlas, kLockClosed, {0, 0, 0}, 30);
        model->preRope = go;

        // The anchor is a template of its own and not a child of the rope, so the model can copy
        // it separately. Its lockRt marks a point 80 above the anchor's centre.
        auto anchor = eng::GameObject::Create("preCordLock", parent);
        auto lock = anchor->AddComponent<CordLock>();
        lock->lockRt = eng::GameObject::Create("lockRt", anchor);
        lock->lockRt->GetTransform()->SetLocalPosition({0, 80, 0});
        model->preCordLock = anchor;
    }
    {  // The ladder picture.
        // A bare picture without a rule component, unlike the other card obstacles here.
        auto go = Picture("preLadder", parent, atlas, kLadderSprite, {0, 0, 0}, 30);
        ObstacleCardCtrl::GetInstance()->preLadder = go->GetGameObject();
    }
    // The lock parts are drawn in a fixed stack: chain 50, small lock body 51, its icon 52, chain
    // ends 53, chips 54 and dust 55. A new part has to fit into this order, or it hides behind the
    // chain or covers the icon.
    LockCtrl* locks = LockCtrl::GetInstance();
    {  // A chain lock: the chain, and the head and tail pieces as 2D bodies.
        auto go = eng::GameObject::Create("preLock", parent);
        auto lock = go->AddComponent<Lock>();
        // The chain picture is 520 high and centred at -50, so it spans from 210 down to -310. The
        // head at 236 and the tail at -316.5 sit at those two ends.
        lock->lockImage = Picture("lockImage", go.Get(), atlas, kLockChain, {0, -50, 0}, 50);
        for (int i = 0; i < 2; ++i) {
            auto piece = Picture(i == 0 ? "lockHeadImage" : "lockTailImage", go.Get(), atlas, i == 0 ? kLockHead : kLockTail,
                                 {0, i == 0 ? 236.f : -316.5f, 0}, 53);
            // The body makes the piece take part in 2D physics, together with the box collider
            // added next, which is larger than the 70 x 40 picture in height.
            piece->GetGameObject()->AddComponent<eng::Rigidbody2D>();
            // Tall enough to reach the small lock it holds once the chain closes up.
            piece->GetGameObject()->AddComponent<eng::BoxCollider2D>()->size = {60, 240};
            auto ends = piece->GetGameObject()->AddComponent<LockHeadTail>();
            ends->obj = piece->GetGameObject();
            // 0 marks the head and 1 the tail, the same choice by which the picture, the position
            // and the field of the lock are picked.
            ends->tailOrHead = i;
            (i == 0 ? lock->lockHeadImage : lock->lockTailImage) = piece;
        }
        locks->preLock = go;
    }
    {  // A small lock: the body, the icon, six chips and a collider the chain ends follow.
        auto go = eng::GameObject::Create("preSmallLock", parent);
        go->SetTag("SmallLock");
        auto sl = go->AddComponent<SmallLock>();
        // The body picture sits on the template's root, next to the SmallLock component, while the
        // icon and chips are children and can be moved or faded apart from it.
        auto body = go->AddComponent<eng::SpriteRenderer>();
        body->sprite = atlas.GetSprite(kSmallLockBody);
        body->sortingOrder = 51;
        // Suit 1 is a starting picture, so that the renderer has one before a real condition is
        // shown.
        sl->smallLockImage = Picture("smallLockImage", go.Get(), atlas, "特殊玩法-加锁-花色1", {0, -6, 0}, 52);
        for (int i = 0; i < 6; ++i)
            sl->lockChip.push_back(Picture("chip" + std::to_string(i), go.Get(), atlas, kLockChip, {0, 0, 0}, 54,
                                           eng::Color{1, 1, 1, 0}));
        // The same size as the body picture, so that touching the collider matches what is seen.
        go->AddComponent<eng::BoxCollider2D>()->size = {84, 88};
        locks->preSmallLock = go;
    }
    {  // The dust of a cut.
        auto go = Picture("lockHUICHEN", parent, atlas, kLockDust, {0, 0, 0}, 55);
        locks->lockHUICHEN = go->GetGameObject();
    }
    {  // The cloud over a locked list.
        // Order 45 puts the cloud above the card overlays at 20 to 30 and below the chain lock's
        // parts from 50 up.
        auto go = Picture("cloud", parent, atlas, kCloudSprite, {0, 0, 0}, 45);
        InterfaceCtrl::GetInstance()->cloud = go->GetGameObject();
    }
    // The suit locks of a suit-locked card: up to three suit icons above its face.
    eng::Templates::Register("Obstacles/LockSuits", [](eng::BuildContext& ctx) {
        auto go = eng::GameObject::Create("LockSuits", ctx.parent);
        auto locks = go->AddComponent<LockSuits>();
        for (int i = 0; i < 3; ++i) {
            auto r = eng::GameObject::Create("lockSuit" + std::to_string(i), go)->AddComponent<eng::SpriteRenderer>();
            r->sortingOrder = 25;
            // The three icons stand at x -40, 0 and 40. Their order in lockSuitsImage is from left
            // to right.
            r->GetTransform()->SetLocalPosition({-40.f + 40.f * static_cast<float>(i), 80, 0});
            locks->lockSuitsImage.push_back(r);
        }
        return go;
    });
}

// Has to run before BuildHudMarkers, which hangs the start arrow on rollCheckPoint and leaves it
// out when that is unset.
void BuildRollMarkers(eng::GameObject* hud, eng::SpriteAtlas& atlas) {
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    // The markers hang from holders on the screen's left and right edges, so
    // their local x is measured from that edge.
    auto edge = [hud](const char* name, float x) {
        auto h = eng::GameObject::Create(name, hud);
        h->GetTransform()->SetLocalPosition({x, 240, 0});
        return h;
    };
    // Holders at -960 and 960 give the markers their edge. The left check point at local 260
    // stands at x -700 on the HUD, and the tree at local -80 stands at 880.
    auto left = edge("rollLeft", -960);
    auto rightEdge = edge("rollRight", 960);
    auto check = Picture("rollCheckPoint", left.Get(), atlas, kCheckPointSprite, {260, 0, 0}, 60);
    layout->rollCheckPoint = check->GetGameObject();
    auto tree = Picture("tree", rightEdge.Get(), atlas, kTreeSprite, {-80, 0, 0}, 60);
    layout->tree = tree->GetGameObject();
    // The crown is a child of the trunk, so it moves and hides with it. It covers y 45 to 155 and
    // overlaps the trunk's top at 75, which leaves no gap between them.
    layout->realTree = Picture("realTree", tree->GetGameObject(), atlas, kRealTreeSprite, {0, 100, 0}, 61);
    // The right check point is an empty node at HUD x 700, mirroring the left one at -700. Its
    // picture is a separate child 200 further out, so the point can stay active while the picture
    // is hidden.
    auto right = eng::GameObject::Create("rollCheckPointRight", rightEdge);
    right->GetTransform()->SetLocalPosition({-260, 0, 0});
    layout->rollCheckPointRight = right;
    layout->rollCheckPointRightImage =
        Picture("rollCheckPointRightImage", right.Get(), atlas, kCheckPointRightSprite, {200, 0, 0}, 60)->GetGameObject();
    auto templates = eng::GameObject::Create("markerTemplates", hud);
    // Hides the end point's template through its parent, so it needs no switch of its own.
    templates->SetActive(false);
    layout->preEndPointImage = Picture("preEndPointImage", templates.Get(), atlas, kEndPointSprite, {0, 0, 0}, 44)->GetGameObject();
    // These markers start hidden. The list holds addresses of the layout's fields, so the objects
    // stored there are switched directly.
    for (auto* m : {&layout->rollCheckPoint, &layout->tree, &layout->rollCheckPointRightImage}) (*m)->SetActive(false);
}

}  // namespace game
