// The board extras of the play screen: the ball basket (six balls in two rows
// over the basket body, the pop effect, the win display and the coin
// bubbles), the ladder display (background, counter, pass image), the leaves
// of a ladder pass and the reward level's time and coin texts. Pictures are
// painted placeholders at board units (one pixel per unit).
#include "game/ui/PlayScreenBoardExtras.h"

#include <cmath>
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/play/rules/BallBasket.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/PlayScreenObstacles.h"

namespace game {

namespace {

// The names are the keys under which AddBoardExtraSprites stores the pictures and the builders
// below look them up. A new name must also go into BoardExtraSpriteNames, or the name list and the
// painted set drift apart.
constexpr const char* kBall = "篮子-球";
constexpr const char* kBasketBody = "篮子-筐";
constexpr const char* kBubble = "篮子-气泡";
constexpr const char* kWinLight = "篮子-光";
constexpr const char* kWinPart = "篮子-胜利";
constexpr const char* kLadderBg = "梯子-底";
constexpr const char* kLadderPass = "梯子-通过";
constexpr const char* kTimeBg = "奖励关-时间";
// Must match the two rows of three balls built in BuildBallBasket. The loops there do not read it;
// it just scales the swing range, so changing it alone adds no ball.
constexpr int kBalls = 6;

// Paints the picture the painter knows as painted and stores it under name; the two differ for the
// ladder digits and agree for the coins. A name already in the atlas is left alone, so calling
// again costs no painting and the first picture stays.
void AddPainted(eng::SpriteAtlas& atlas, const std::string& name, const std::string& painted) {
    if (atlas.Has(name)) return;
    eng::render::Picture pic = eng::render::PaintSprite(painted);
    auto tex = std::make_shared<eng::Texture2D>(pic.width, pic.height);
    tex->Pixels() = pic.rgba;
    tex->Apply();
    atlas.Add(name, eng::Sprite::Create(tex, {0, 0, static_cast<float>(pic.width), static_cast<float>(pic.height)},
                                        {0.5f, 0.5f}, 1));
}

// A w x h picture: a disc (round) or a rectangle, filled, with a rim.
void AddShape(eng::SpriteAtlas& atlas, const std::string& name, int w, int h, eng::Color32 fill, eng::Color32 rim,
              bool round, int border = 4) {
    // The first picture stored under a name stays; a later call with other colours or another size
    // changes nothing.
    if (atlas.Has(name)) return;
    auto tex = std::make_shared<eng::Texture2D>(w, h);
    auto& px = tex->Pixels();
    const float rx = static_cast<float>(w) / 2, ry = static_cast<float>(h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            eng::Color32 c{0, 0, 0, 0};
            // A disc is measured in fractions of its radii, so d is 1 on the outline whatever the
            // size. The half pixel samples pixel centres, which keeps the disc symmetric. With w
            // 110 and border 6, rx is 55 and the rim begins at d above 1 - 6/55, about 0.89.
            // Pixels beyond d = 1 keep the transparent start colour. The rim is scaled by rx
            // alone, so its width is even on square pictures, which the round calls here are.
            if (round) {
                const float dx = (static_cast<float>(x) + 0.5f - rx) / rx, dy = (static_cast<float>(y) + 0.5f - ry) / ry;
                const float d = std::sqrt(dx * dx + dy * dy);
                if (d <= 1) c = d > 1 - static_cast<float>(border) / rx ? rim : fill;
            } else {
                // The rim lies inside the given size: at 280 x 120 with border 8 it covers columns
                // 0-7 and 272-279 and rows 0-7 and 112-119.
                const bool edge = x < border || y < border || x >= w - border || y >= h - border;
                c = edge ? rim : fill;
            }
            // Four bytes per pixel, row after row. In a picture 110 wide, x = 2 and y = 1 gives
            // (110 + 2) * 4 = 448.
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
        }
    // Comes after the last pixel write, so that the texture takes over the finished picture.
    tex->Apply();
    atlas.Add(name, eng::Sprite::Create(tex, {0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, 1));
}

// The position counts from the parent, so a part moves, turns and scales with the node it hangs
// from.
eng::Ref<eng::GameObject> Node(const std::string& name, eng::GameObject* parent, eng::Vector3 local) {
    auto go = eng::GameObject::Create(name, parent);
    go->GetTransform()->SetLocalPosition(local);
    return go;
}

eng::Ref<eng::SpriteRenderer> Picture(const std::string& name, eng::GameObject* parent, eng::SpriteAtlas& atlas,
                                      const std::string& sprite, eng::Vector3 local, int order) {
    auto r = Node(name, parent, local)->AddComponent<eng::SpriteRenderer>();
    // A name missing from the atlas leaves the renderer without a picture instead of stopping the
    // build, so the sprites should be painted before the objects are built.
    if (atlas.Has(sprite)) r->sprite = atlas.GetSprite(sprite);
    r->sortingOrder = order;
    return r;
}

// A text in a small world canvas, so that it draws among the board's sprites.
eng::Ref<eng::Text> WorldText(const std::string& name, eng::GameObject* parent, eng::Vector3 local, eng::Vector2 size,
                              float fontSize, int order) {
    // Created with a RectTransform from the start, because the size and position below are set
    // through it. The canvas carries the sorting order, which places the text among sprites of
    // neighbouring orders.
    auto go = eng::GameObject::Create<eng::RectTransform>(name, parent);
    auto canvas = go->AddComponent<eng::Canvas>();
    canvas->renderMode = eng::RenderMode::World;
    canvas->sortingOrder = order;
    auto rect = go->GetComponent<eng::RectTransform>();
    rect->SetSizeDelta(size);
    rect->SetLocalPosition(local);
    auto text = go->AddComponent<eng::Text>();
    text->fontSize = fontSize;
    text->alignment = eng::TextAnchor::MiddleCenter;
    // The text must not take the taps meant for the objects around it.
    text->raycastTarget = false;
    return text;
}

// A one-shot effect: with a rate of 0 and no loop, the particles come from the single burst of
// count and live 0.6 seconds. They are simulated in world space, so particles already out do not
// follow when the parent moves. The seed is fixed per effect, which makes the scatter repeatable.
eng::Ref<eng::ParticleSystem> Burst(const std::string& name, eng::GameObject* parent, eng::ParticleShape shape,
                                    int count, eng::Color color, uint64_t seed) {
    auto ps = Node(name, parent, {0, 0, 0})->AddComponent<eng::ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.2f;
    ps->emissionRate = 0;
    ps->burstCount = count;
    ps->startLifetime = 0.6f;
    ps->startSpeed = 3;
    ps->startSize = 0.25f;
    ps->startColor = color;
    ps->shape = shape;
    ps->simulationSpace = eng::ParticleSystemSimulationSpace::World;
    ps->seed = seed;
    ps->sortingOrder = 60;
    return ps;
}

}  // namespace

// Lists ten digits, three coins and the eight named pictures, 21 in all. The list must stay in
// step with what AddBoardExtraSprites paints.
std::vector<std::string> BoardExtraSpriteNames() {
    std::vector<std::string> names;
    for (int n = 0; n <= 9; ++n) names.push_back(kLadderCountSprite + std::to_string(n));
    for (int i = 0; i <= 2; ++i) names.push_back(kRewardCoinSprite + std::to_string(i));
    for (const char* n : {kBall, kBasketBody, kBubble, kWinLight, kWinPart, kLadderBg, kLadderPass, kTimeBg})
        names.push_back(n);
    return names;
}

void AddBoardExtraSprites(eng::SpriteAtlas& atlas) {
    // The counter digits are labelled tags; the coins come from the painter.
    for (int n = 0; n <= 9; ++n) AddPainted(atlas, kLadderCountSprite + std::to_string(n), std::to_string(n));
    // Here the painter's own name and the atlas name are the same, unlike the digits above, which
    // are painted from plain "0" to "9".
    for (int i = 0; i <= 2; ++i) AddPainted(atlas, kRewardCoinSprite + std::to_string(i), kRewardCoinSprite + std::to_string(i));
    AddShape(atlas, kBall, 110, 110, {120, 200, 255, 255}, {40, 110, 190, 255}, true, 6);
    AddShape(atlas, kBasketBody, 280, 120, {190, 140, 70, 255}, {120, 80, 30, 255}, false, 8);
    AddShape(atlas, kBubble, 180, 80, {255, 250, 230, 240}, {220, 170, 40, 255}, false, 5);
    // The rim has alpha 0, so the outer 30 pixels vanish: of the disc's radius of 180, the inner
    // 150 show as a soft yellow light.
    AddShape(atlas, kWinLight, 360, 360, {255, 240, 150, 90}, {255, 220, 80, 0}, true, 30);
    AddShape(atlas, kWinPart, 70, 70, {255, 210, 60, 255}, {200, 120, 20, 255}, true, 6);
    AddShape(atlas, kLadderBg, 240, 100, {60, 90, 50, 220}, {30, 50, 25, 255}, false, 5);
    AddShape(atlas, kLadderPass, 240, 100, {110, 200, 90, 240}, {50, 120, 40, 255}, false, 5);
    AddShape(atlas, kTimeBg, 200, 64, {40, 40, 60, 200}, {20, 20, 30, 255}, false, 4);
}

// Wires the basket component to its parts and returns it. The lists it fills are matched by index,
// so the order of the push_back calls is part of the contract with BallBasket.
BallBasket* BuildBallBasket(eng::GameObject* hud, eng::SpriteAtlas& atlas) {
    // Built inactive so that the basket wakes with its parts in place.
    auto go = Node("BallBasket", hud, {-730, -140, 0});
    go->SetActive(false);
    auto basket = go->AddComponent<BallBasket>();
    basket->cg = go->AddComponent<eng::CanvasGroup>();
    // Collects pictures into one list on the basket. The parts of the win display go in too,
    // although they hang from the HUD; the win light and the small win bubble's picture stay out.
    auto keep = [&basket](const eng::Ref<eng::SpriteRenderer>& r) { basket->pictures.push_back(r); };

    // The body, with its tap area; the balls hang above it in two rows.
    auto body = Node("basketRt", go.Get(), {0, 0, 0});
    basket->basketRt = body->GetTransform();
    body->AddComponent<eng::BoxCollider2D>()->size = {280, 120};
    // Entry 0 of ballForceRts is the body's own tilt node; the loop below adds the lower row as
    // entry 1 and the upper row as entry 2. All three hang from basketRt, so moving that carries
    // body and balls together.
    auto tilt0 = Node("force0", body.Get(), {0, 0, 0});
    keep(Picture("body", tilt0.Get(), atlas, kBasketBody, {0, 0, 0}, 0));
    basket->ballForceRts.push_back(tilt0->GetTransform());
    for (int row = 0; row < 2; ++row) {
        // The rows sit at y 170 and 310 above the body's centre.
        auto part = Node("force" + std::to_string(row + 1), body.Get(), {0, 170.f + 140.f * static_cast<float>(row), 0});
        basket->ballForceRts.push_back(part->GetTransform());
        for (int col = 0; col < 3; ++col) {
            // Counts along the lower row first: 0-2 below, 3-5 above. Ball 4 is row 1, column 1,
            // at x 0 in the row at y 310. The same index reads ballRts, ballImRts, ballCardPoss
            // and ballRRanges, so each pass must push exactly one entry to each of them.
            const int i = row * 3 + col;
            auto ball = Node("ball" + std::to_string(i), part.Get(), {-115.f + 115.f * static_cast<float>(col), 0, 0});
            basket->ballRts.push_back(ball->GetTransform());
            // Drawn with the cards (order 0), before the card in its slot.
            auto image = Picture("ballIm", ball.Get(), atlas, kBall, {0, 0, 0}, 0);
            keep(image);
            basket->ballImRts.push_back(image->GetTransform());
            auto slot = Node("ballCardPos", ball.Get(), {0, 0, 0});
            // Shrinks whatever is put into the slot to 45 percent, without touching the ball's
            // picture, which is a sibling.
            slot->GetTransform()->SetLocalScale({0.45f, 0.45f, 1});
            basket->ballCardPoss.push_back(slot);
            // Swing ranges from ±8 on the first ball to ±14 on the last.
            const float r = 8.f + 6.f * static_cast<float>(i) / static_cast<float>(kBalls - 1);
            // Odd balls get the ends swapped, so that neighbours swing against each other: ball 0
            // has {-8, 8}, ball 1 {9.2, -9.2} and ball 5 {14, -14}.
            basket->ballRRanges.push_back(i % 2 == 0 ? eng::Vector2{-r, r} : eng::Vector2{r, -r});
        }
    }
    basket->basketSpeed = 0.35f;
    basket->basketYRange = {-10, 10};
    basket->basketRRange = {-6, 6};
    auto tip = Picture("tipPos", go.Get(), atlas, "", {0, 240, 0}, 0);
    basket->tipPos = tip;

    // The coin bubble over the basket.
    auto bubble = Node("rewardRt", go.Get(), {0, 500, 0});
    // Orders 40, 41 and 42 stack bubble, coin and number, all above the basket and balls at 0.
    keep(Picture("bubble", bubble.Get(), atlas, kBubble, {0, 0, 0}, 40));
    keep(Picture("coin", bubble.Get(), atlas, kRewardCoinSprite + std::string("0"), {-55, 0, 0}, 41));
    basket->rewardTx = WorldText("rewardTx", bubble.Get(), {25, 0, 0}, {110, 60}, 36, 42);
    basket->rewardTx->color = {0.35f, 0.2f, 0.05f, 1};
    basket->rewardRt = bubble->GetTransform();

    // The pop effect's template, kept out of sight.
    auto templates = Node("basketTemplates", go.Get(), {0, 0, 0});
    // Switched off before the burst is added, so that the template itself does not play.
    templates->SetActive(false);
    basket->boomPbf = Burst("boomPbf", templates.Get(), eng::ParticleShape::Star, 16, {0.6f, 0.85f, 1, 1}, 11);

    // The win display: it grows out of the basket into the middle of the screen.
    auto win = Node("basketWinRt", hud, {0, 0, 0});
    win->AddComponent<eng::BoxCollider2D>()->size = {360, 360};
    basket->basketWinRt = win->GetTransform();
    auto light = Picture("light", win.Get(), atlas, kWinLight, {0, 0, 0}, 44);
    basket->basketWinLightRt = light->GetTransform();
    basket->basketWinParticle = Burst("burst", win.Get(), eng::ParticleShape::Coin, 24, {1, 0.85f, 0.3f, 1}, 12);
    auto textGroup = Node("winText", win.Get(), {0, 0, 0});
    basket->basketWinCg = textGroup->AddComponent<eng::CanvasGroup>();
    // The parts stand at x -90, 0 and 90, in the order in which basketWinTxRts lists them.
    for (int k = 0; k < 3; ++k) {
        auto part = Picture("part" + std::to_string(k), textGroup.Get(), atlas, kWinPart,
                            {-90.f + 90.f * static_cast<float>(k), 0, 0}, 46);
        keep(part);
        basket->basketWinTxRts.push_back(part->GetTransform());
    }
    auto winBubble = Node("rewardWinRt", win.Get(), {0, -60, 0});
    auto winBubblePicture = Picture("bubble", winBubble.Get(), atlas, kBubble, {0, 0, 0}, 48);
    // The scale sits on the picture and not on winBubble, whose own scale is set to zero below and
    // is left free for growing. At 0.4 the 180 x 80 bubble becomes 72 x 32, enough for the 60 x 24
    // text beside it, which is not shrunk.
    winBubblePicture->GetTransform()->SetLocalScale({0.4f, 0.4f, 1});
    basket->rewardWinTx = WorldText("rewardWinTx", winBubble.Get(), {0, 0, 0}, {60, 24}, 14, 49);
    basket->rewardWinTx->color = {0.35f, 0.2f, 0.05f, 1};
    basket->rewardWinRt = winBubble->GetTransform();
    // Zero width and height hide the display while it stays active. The bubble has its own zero
    // scale, so it remains hidden after the display has grown until it is scaled up as well.
    win->GetTransform()->SetLocalScale({0, 0, 1});
    winBubble->GetTransform()->SetLocalScale({0, 0, 1});

    // Must stay after the last field is set; see the note on waking at the top.
    go->SetActive(true);
    return basket.Get();
}

// Hands its objects to the play panel, which must exist by now because the pointer is used without
// a check.
void BuildBoardExtraHud(eng::GameObject* hud, eng::SpriteAtlas& atlas) {
    PlayPanel* panel = PlayPanel::GetInstance();

    // The ladder display at the top edge: the background with the ladder
    // picture and the counter, and the pass image waiting above the edge.
    auto ladder = Node("ladder", hud, {45, 540, 0});
    panel->ladder = ladder;
    // The background too starts out of view: 540 + 100 puts its centre at y 640, so with a height
    // of 100 it spans 590 to 690. The pass image shares this place and order 30, and the two move
    // separately because neither is the other's parent.
    auto bg = Picture("ladderBg", ladder.Get(), atlas, kLadderBg, {0, 100, 0}, 30);
    panel->ladderBg = bg->GetGameObject();
    // This picture is painted by AddObstacleSprites, not by this file's painter, so both must have
    // filled the atlas before the HUD is built. The icon and the counter are children of the
    // background and travel with it.
    auto icon = Picture("ladderIcon", bg->GetGameObject(), atlas, kLadderSprite, {-55, 0, 0}, 31);
    icon->GetTransform()->SetLocalScale({0.8f, 0.8f, 1});
    panel->ladderCount = Picture("ladderCount", bg->GetGameObject(), atlas, kLadderCountSprite + std::string("0"),
                                 {45, 0, 0}, 31);
    panel->ladderCount->GetTransform()->SetLocalScale({1, 1, 1});
    auto pass = Picture("ladderPassImage", ladder.Get(), atlas, kLadderPass, {0, 100, 0}, 30);
    panel->ladderPassImage = pass->GetGameObject();
    ladder->SetActive(false);

    // Leaves fall over the board at a ladder pass.
    auto leaves = Node("leavesPS", hud, {0, 560, 0})->AddComponent<eng::ParticleSystem>();
    // One pass gives about 42 leaves: 12 at once and 20 a second for 1.5 seconds. The last ones
    // fade 2.5 seconds after they appear, so the effect lasts about 4 seconds.
    leaves->loop = false;
    leaves->duration = 1.5f;
    leaves->emissionRate = 20;
    leaves->burstCount = 12;
    leaves->startLifetime = 2.5f;
    leaves->startSpeed = 2.5f;
    leaves->startSize = 0.3f;
    leaves->startColor = {0.45f, 0.75f, 0.25f, 1};
    leaves->shape = eng::ParticleShape::Leaf;
    leaves->simulationSpace = eng::ParticleSystemSimulationSpace::World;
    leaves->seed = 13;
    leaves->sortingOrder = 60;
    panel->leavesPS = leaves;

    // The reward level's time under the coin counter, and the coin count beside it.
    auto time = Picture("rewardTimeGo", hud, atlas, kTimeBg, {-820, 330, 0}, 12);
    panel->rewardTimeGo = time->GetGameObject();
    panel->rewardTimeText = WorldText("rewardTime", time->GetGameObject(), {0, 0, 0}, {190, 56}, 34, 13);
    // Hides the time text as well, since it is a child of this picture.
    time->GetGameObject()->SetActive(false);
    // The coin count hangs from a counter built elsewhere, which must be in place first; without
    // it rewardCoinText is left unset.
    if (panel->rewardConisGo)
        panel->rewardCoinText = WorldText("rewardCoins", panel->rewardConisGo.Get(), {110, 0, 0}, {160, 56}, 34, 13);
}

}  // namespace game
