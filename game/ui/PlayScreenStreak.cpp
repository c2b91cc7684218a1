// The play screen's streak and score HUD: the streak task with its markers
// and award icons, the score bar with its stars and the bonus bar, the coin
// counter, the coin templates and pools, and the awarded card's overlay.
// Sizes are in board units; bars are one-unit sprites scaled to their size.
#include "game/ui/PlayScreenStreak.h"

#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/Hit.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/BarSlider.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/ScoreProgressBar.h"
#include "game/ui/PlayScreenPaint.h"

namespace game {

using playpaint::AddPicture;

namespace {

// A white square one board unit wide, centred or pivoted on its left edge.
void AddWhite(eng::SpriteAtlas& atlas, const std::string& name, eng::Vector2 pivot) {
    // Keeps a sprite already registered under this name, as AddPicture does.
    if (atlas.Has(name)) return;
    auto tex = std::make_shared<eng::Texture2D>(4, 4);
    // Every channel at 255 gives opaque white, so a renderer's colour shows unchanged when it
    // tints the sprite.
    for (auto& b : tex->Pixels()) b = 255;
    tex->Apply();
    // Four pixels at four pixels per unit make the sprite exactly one unit wide; Block relies on
    // this to use a size directly as a scale.
    atlas.Add(name, eng::Sprite::Create(tex, {0, 0, 4, 4}, pivot, 4));
}

eng::Ref<eng::SpriteRenderer> Picture(const char* name, eng::GameObject* parent, eng::SpriteAtlas& atlas,
                                      const std::string& sprite, eng::Vector3 local, eng::Color color = eng::Color::White(),
                                      int order = 10) {
    auto r = eng::GameObject::Create(name, parent)->AddComponent<eng::SpriteRenderer>();
    r->sprite = atlas.GetSprite(sprite);
    r->color = color;
    r->sortingOrder = order;
    r->GetTransform()->SetLocalPosition(local);
    return r;
}

// A one-unit sprite scaled to width x height.
eng::Ref<eng::SpriteRenderer> Block(const char* name, eng::GameObject* parent, eng::SpriteAtlas& atlas, bool leftPivot,
                                    eng::Vector3 local, eng::Vector2 size, eng::Color color, int order) {
    // With the left pivot, local is the middle of the left edge and the block grows to the right;
    // otherwise local is its centre.
    auto r = Picture(name, parent, atlas, leftPivot ? kWhiteLeft : kWhite, local, color, order);
    // Children inherit this scale, so a block placed under another block gives its size as a
    // fraction of the parent's, not in board units.
    r->GetTransform()->SetLocalScale({size.x, size.y, 1});
    return r;
}

}  // namespace

// Lists the names that AddStreakSprites registers, so a sprite added there belongs here too. The
// four suit names are written out here but built from StreakBonus::kSuitSprite there, so a change
// to that prefix has to be made in both places.
std::vector<std::string> StreakSpriteNames() {
    return {"连击任务花色-1", "连击任务花色-2", "连击任务花色-3", "连击任务花色-4", kAwardMoney, kAwardHandCard,
            kAwardWild,       kBonusAdd5,       kBonusWild,       kStar,            kStarGrey, kCoin,
            kWhite,           kWhiteLeft};
}

void AddStreakSprites(eng::SpriteAtlas& atlas) {
    // Suits are numbered from 1, not 0, in the sprite names.
    for (int s = 1; s <= 4; ++s) AddPicture(atlas, StreakBonus::kSuitSprite + std::to_string(s), "s" + std::to_string(s));
    AddPicture(atlas, kAwardMoney, "奖励金币0");
    AddPicture(atlas, kAwardHandCard, "card/back", 0.32f);
    AddPicture(atlas, kAwardWild, "card/wild", 0.32f);
    AddPicture(atlas, kBonusAdd5, "特殊玩法-加牌+5");
    AddPicture(atlas, kBonusWild, "card/wild", 0.32f);
    AddPicture(atlas, kStar, "bs4");
    AddPicture(atlas, kStarGrey, "bs2");
    AddPicture(atlas, kCoin, "奖励金币0");
    AddWhite(atlas, kWhite, {0.5f, 0.5f});
    AddWhite(atlas, kWhiteLeft, {0, 0.5f});
}

// Builds everything in the hud's local space and hands each part to its owner as it goes. The
// sprites must be in the atlas first, and PlayPanel, LevelManager, ObjAnimCtrl and CardCtrl must
// exist; only the streak bonus may be absent.
void BuildStreakHud(eng::GameObject* hud, eng::SpriteAtlas& atlas) {
    PlayPanel* panel = PlayPanel::GetInstance();
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    const eng::Color dark{0.16f, 0.2f, 0.28f, 0.85f};

    // The streak task, top left.
    auto task = eng::GameObject::Create("hitTaskPanel", hud);
    // The children's x values are relative to this point: the background centred at -360 ends up
    // at -410 in the hud.
    task->GetTransform()->SetLocalPosition({-50, 470, 0});
    auto bg = Block("hitTaskBG", task.Get(), atlas, false, {-360, 0, 0}, {490, 90}, dark, 5);
    auto bar = Block("clickTask", task.Get(), atlas, false, {-475, 0, 0}, {375, 60}, {0.32f, 0.42f, 0.55f, 1}, 6);
    panel->hitTaskBG = bg->GetGameObject();
    panel->clickTask = bar->GetGameObject();
    // Without a streak bonus the panel still gets its background and bar, but no hit markers or
    // award icons.
    if (streak) {
        streak->hitTaskPanel = task;
        // Drops the markers of an earlier build, so the list holds just the six made below.
        streak->hits.Clear();
        for (int i = 0; i < 6; ++i) {
            auto go = eng::GameObject::Create("hit" + std::to_string(i), task);
            // Steps of 62 units leave a gap of 10 between the 52-wide markers; the centres run
            // from -640 to -330.
            go->GetTransform()->SetLocalPosition({-640 + 62.f * static_cast<float>(i), 0, 0});
            auto hit = go->AddComponent<Hit>();
            hit->bg = Block("bg", go.Get(), atlas, false, {0, 0, 0}, {52, 52}, {0.9f, 0.9f, 0.9f, 1}, 7);
            // Alpha 0 keeps the image, and the suit picture below, unseen at first, so only the
            // light background shows.
            hit->image = Block("image", go.Get(), atlas, false, {0, 0, 0}, {46, 46}, eng::Color{1, 1, 1, 0}, 8);
            hit->image->GetTransform()->SetLocalScale({46, 46, 1});
            hit->suitImage = Picture("suitImage", go.Get(), atlas, "连击任务花色-1", {0, 0, 0}, eng::Color{1, 1, 1, 0}, 9);
            // Runs after the marker's three renderers are assigned, so it can work on them.
            hit->Init();
            streak->hits.Add(hit);
        }
        // Safe to index because the loop above has just added the markers.
        streak->currentHit = streak->hits[0];
        streak->awardSprite = {atlas.GetSprite(kAwardMoney), atlas.GetSprite(kAwardHandCard), atlas.GetSprite(kAwardWild)};
        // Both icons start with the coin sprite, 116 units apart, to the right of the last marker.
        for (int i = 0; i < 2; ++i) {
            auto icon = Picture(i == 0 ? "awardImage0" : "awardImage1", task.Get(), atlas, kAwardMoney,
                                {i == 0 ? -174.f : -58.f, 0, 0}, eng::Color::White(), 11);
            icon->GetTransform()->SetLocalScale({0.85f, 0.85f, 0.85f});
            streak->awardImage[static_cast<size_t>(i)] = icon;
        }
    }

    // The score bar, top right: the frame with the score fill, the star marks
    // with their lit stars, then the bonus extension with its fill and icon.
    auto score = eng::GameObject::Create("scoreBar", hud);
    score->GetTransform()->SetLocalPosition({250, 470, 0});
    // The left pivot makes x = 0 of the score object the bar's left end, which the star positions
    // are measured from.
    auto frame = Block("bar", score.Get(), atlas, true, {0, 0, 0}, {ScoreProgressBar::kBarWidth, 50}, dark, 5);
    auto markSlider = frame->GetGameObject()->AddComponent<BarSlider>();
    // The frame's scale applies to this child, so 0.8 gives a height of 0.8 * 50 = 40 units, and a
    // width of 1 would span the whole frame.
    markSlider->fill = Block("markFill", frame->GetGameObject(), atlas, true, {0, 0, 0}, {0, 0.8f},
                             {0.45f, 0.8f, 0.35f, 1}, 6);
    // The slider needs its fill assigned before its value is set.
    markSlider->SetValue(0);
    panel->markSlider = markSlider;

    auto bonus = score->AddComponent<ScoreProgressBar>();
    bonus->scoreAward = ScoreAward::None;
    bonus->bar = frame->GetGameObject();
    for (size_t i = 0; i < 3; ++i) {
        // The marks hang under the score object rather than the frame, whose stretched scale would
        // distort them.
        auto markGo = Picture("starMark", score.Get(), atlas, kStarGrey, {ScoreProgressBar::kStarX[i], 0, 0},
                              eng::Color::White(), 12);
        markGo->GetTransform()->SetLocalScale({0.6f, 0.6f, 1});
        bonus->stars[i] = markGo->GetGameObject();
        // As a child of the grey mark, the lit star takes on its 0.6 scale and covers it exactly,
        // one sorting order higher.
        auto lit = Picture("star", markGo->GetGameObject(), atlas, kStar, {0, 0, 0}, {1, 0.85f, 0.2f, 1}, 13);
        lit->GetGameObject()->SetActive(false);
        panel->stars[i] = lit;
    }
    // Starts with zero width, which also hides the fill beneath it until the extension is widened.
    // Order 4 draws it behind the frame at 5.
    auto ext = Block("upgradeBar", score.Get(), atlas, true, {ScoreProgressBar::kBarWidth - 163, 0, 0}, {0, 64},
                     {0.5f, 0.35f, 0.6f, 0.9f}, 4);
    // Sets the left edge at hud x 250 + 244.74 = 494.74, whatever position Block was given.
    ext->GetTransform()->SetLocalPosition({244.74f, 0, 0});
    bonus->upgradeBar = ext->GetGameObject();
    auto bonusSlider = ext->GetGameObject()->AddComponent<BarSlider>();
    bonusSlider->fill = Block("bonusFill", ext->GetGameObject(), atlas, true, {0, 0, 0}, {0, 0.7f},
                              {0.95f, 0.75f, 0.25f, 1}, 5);
    bonusSlider->SetValue(0);
    bonus->slider = bonusSlider;
    bonus->awardSprite = {atlas.GetSprite(kBonusAdd5), atlas.GetSprite(kBonusWild)};
    bonus->award = Picture("award", score.Get(), atlas, kBonusAdd5, {440, 0, 0}, eng::Color::White(), 14);
    // Zero scale hides the icon while its object stays active, so showing it means scaling it up,
    // not activating it.
    bonus->award->GetTransform()->SetLocalScale({0, 0, 0});
    auto psGo = eng::GameObject::Create("ps", score);
    psGo->GetTransform()->SetLocalPosition({330, 0, 0});
    bonus->ps = psGo->AddComponent<eng::ParticleSystem>();
    bonus->ps->shape = eng::ParticleShape::Star;
    panel->upgradeBar = bonus;

    // The coin counter and the reward level's coin counter, top left corner.
    auto money = Picture("moneyImage", hud, atlas, kCoin, {-880, 470, 0}, eng::Color::White(), 12);
    panel->moneyImage = money->GetGameObject();
    auto rewardCoins = Picture("rewardConisGo", hud, atlas, kCoin, {-880, 400, 0}, eng::Color::White(), 12);
    rewardCoins->GetGameObject()->SetActive(false);
    panel->rewardConisGo = rewardCoins->GetGameObject();

    // The coin templates, the pools' layers and the awarded card's overlay.
    auto templates = eng::GameObject::Create("templates", hud);
    // Switching off the parent hides the templates while each keeps its own active flag.
    templates->SetActive(false);
    ObjAnimCtrl* objs = ObjAnimCtrl::GetInstance();
    objs->preMoney = Picture("preMoney", templates.Get(), atlas, kCoin, {0, 0, 0}, eng::Color::White(), 30)->GetGameObject();
    {
        // The label's number, in a small world canvas so it draws among the sprites.
        auto number = eng::GameObject::Create<eng::RectTransform>("text", objs->preMoney.Get());
        auto canvas = number->AddComponent<eng::Canvas>();
        canvas->renderMode = eng::RenderMode::World;
        // One above the coin's order of 30, so the number is drawn over it.
        canvas->sortingOrder = 31;
        auto rect = number->GetComponent<eng::RectTransform>();
        rect->SetSizeDelta({140, 56});
        rect->SetLocalPosition({85, 0, 0});
        auto text = number->AddComponent<eng::Text>();
        text->fontSize = 40;
        text->alignment = eng::TextAnchor::MiddleCenter;
        text->color = eng::Color::White();
        // Keeps the number from catching clicks meant for what lies under it.
        text->raycastTarget = false;
    }
    // Fully transparent from the start, so whoever shows a copy has to raise its alpha.
    auto big = Picture("preMoney2", templates.Get(), atlas, kCoin, {0, 0, 0}, eng::Color{1, 1, 1, 0}, 30);
    objs->preMoney2 = big->GetGameObject();
    panel->moneyPool = eng::GameObject::Create("moneyPool", hud);
    objs->bigMoneyPool = eng::GameObject::Create("bigMoneyPool", hud);
    // The same spot as moneyImage, so local zero in this pool is the coin counter.
    objs->bigMoneyPool->GetTransform()->SetLocalPosition({-880, 470, 0});
    // Order 40 puts the overlay above the coin templates at 30 and their number at 31.
    // AddStreakSprites does not paint "card/blank", so the atlas has to get it elsewhere.
    auto mask = Picture("awardMask", templates.Get(), atlas, "card/blank", {0, 0, 0}, eng::Color::White(), 40);
    CardCtrl::GetInstance()->awardMask = mask->GetGameObject();
}

}  // namespace game
