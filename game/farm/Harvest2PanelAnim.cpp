// The harvest collection's animations: the plants shed their ripe pictures
// and regrow, one crop icon and one coin icon fly from each plant to the coin
// counter (other maps' crops from the screen's edges), and a column of
// floating lines rises beside the harvest button.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/DelayManager.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/services/ANAManager.h"
#include "game/farm/CropManager.h"
#include "game/farm/Harvest2Panel.h"
#include "game/play/board/Model.h"
#include "game/play/flow/MyGameManager.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

MainPanel* Hub() {
    auto ui = MyUIManager::GetInstance();
    return ui ? ui->mainPanel.Get() : nullptr;
}

// Line j starts at j * 0.1 s and lives 1 s, so about ten lines are in the air at once. kLineWindow
// is that life divided by the delay and has to follow if either changes.
constexpr float kLineDelay = 0.1f, kLineLife = 1, kLineRise = 500;
constexpr int kLineWindow = 10;

}  // namespace

// The play screen's counter is preferred, then the hub's. With neither, the icons fly to the world
// origin.
eng::Vector3 Harvest2Panel::CoinTarget() {
    if (PlayPanel* hud = PlayPanel::GetInstance(); hud && hud->moneyImage) return hud->moneyImage->GetTransform()->Position();
    if (MainPanel* hub = Hub(); hub && hub->moneyImage) return hub->moneyImage->GetTransform()->Position();
    return {};
}

// Works in two passes over the shown map's open crops: the first shrinks the ripe pictures, the
// second lets the plants grow back, all on one sequence. The plants counted on the way go to
// OtherMapCropHarvest, which runs with 0 when no map layer exists.
void Harvest2Panel::HarvestAnim() {
    ANAManager::GetInstance()->PlayNativeCtrlAudio(11);  // the coins
    CropManager* cropsCtrl = CropManager::GetInstance();
    int n = 0;
    if (auto* layer = cropsCtrl->MapCropMgr.Get()) {
        auto seq = eng::Tweens::NewSequence();
        for (auto& list : layer->cropLists) {
            if (!list || !cropsCtrl->IsOpen(list->ID)) continue;
            // Restarted for each crop list, so the staggered flight times of every crop begin at
            // the short end again.
            tempTimer = 1.5f;
            tempTimerLeftCrop = 2;
            for (auto& plant : list->crops) {
                if (!plant) continue;
                cropsCtrl->Generate(plant.Get());
                if (eng::Image* ripe = plant->complete.Get()) {
                    // The callback runs a second later, so it holds a reference it can test in
                    // case the plant is gone by then.
                    eng::Ref<Crop> p = plant;
                    seq.Insert(0, eng::Tweens::Scale(ripe->GetTransform(), 0, 1).OnComplete([p] {
                        if (p) p->SetCompleteCropActive(false);
                    }));
                }
                ++n;
            }
        }
        for (auto& list : layer->cropLists) {
            if (!list || !cropsCtrl->IsOpen(list->ID)) continue;
            int index = 0;
            for (auto& plant : list->crops) {
                // Counted before the skip below, so an empty slot still takes up its delay and the
                // wave follows the plants' positions.
                const int i = index++;
                if (!plant || !plant->grow) continue;
                eng::Transform* grow = plant->grow->GetTransform();
                plant->grow->GetGameObject()->SetActive(true);
                // Shrunk at once and not by the tween, which begins 0.5 s later at the earliest;
                // until then the plant would stand at full size.
                grow->SetLocalScale({0, 0, 0});
                const eng::Vector3 rest = plant->preScale[0];
                // The plant at index 10 starts at 0.7 s. The overshoot grows with the resting
                // size: a scale of 1 gives 4.
                seq.Insert(0.5f + 0.02f * static_cast<float>(i),
                           eng::Tweens::Scale(grow, rest, 1).SetEase(eng::Ease::OutBack, rest.x + 3));
            }
        }
        seq.OnComplete([] {
            MyGameManager* flow = MyGameManager::GetInstance();
            // The Licensing state is left as it is; any other state becomes Selecting when the
            // last plant has grown.
            if (flow->gameState != GameState::Licensing) flow->TurnGameState(GameState::Selecting);
        });
    }
    cropsCtrl->OtherMapCropHarvest(n);
}

// The crop's x position picks one of three flights: from the plant itself when it is inside the
// screen's width, else from a point at the left or right edge. Each flight moves x and y with
// separate tweens of equal length but different easing, which bends the path while both end
// together. Landed icons fade for 0.3 s and then go back to their pools.
void Harvest2Panel::GetHarvestAnim(eng::Image* crop, eng::Image* money) {
    CropManager* cropsCtrl = CropManager::GetInstance();
    if (!crop || !money) return;
    const eng::Vector3 target = CoinTarget();
    InterfaceCtrl* frame = InterfaceCtrl::GetInstance();
    const float centre = frame && frame->canvas ? frame->canvas->GetTransform()->Position().x : 0;
    // Half the canvas width at 100 canvas units to one world unit: 1920 / 200 = 9.6, so with the
    // centre at 0 the band runs from -9.6 to 9.6.
    const float half = (frame ? frame->canvasSize.x : 1920) / 200;
    const float x = crop->GetTransform()->Position().x;
    eng::Transform* c = crop->GetTransform();
    eng::Transform* m = money->GetTransform();

    // The tweens outlive this call, so their callbacks hold references and test them before use.
    eng::Ref<Harvest2Panel> self(this);
    eng::Ref<eng::Image> cropRef(crop), moneyRef(money);
    auto coinLanded = [self, moneyRef] {
        if (moneyRef)
            eng::Tweens::Fade(moneyRef, 0, 0.3f).OnComplete([moneyRef] {
                if (moneyRef) CropManager::GetInstance()->PushPreMoney(moneyRef.Get());
            });
        // A fallback: CollectBtnClick normally credits the coins before an icon lands, and the
        // flag then keeps this from paying twice. It does not depend on the coin icon still
        // existing.
        if (self && !self->isHarvestingMoney) {
            self->GetHarvestMoney();
            self->isHarvestingMoney = true;
        }
    };
    auto cropLanded = [cropRef] {
        if (!cropRef) return;
        eng::Tweens::Fade(cropRef, 0, 0.3f).OnComplete([cropRef] {
            if (cropRef) CropManager::GetInstance()->PushPreHarvest(cropRef.Get());
        });
    };
    // Each flight takes 0.05 s longer than the one before, so icons arrive in a stream: 1.5, 1.55,
    // 1.6 and on towards 3, then from 1.5 again. The plain this is fine here because the lambda is
    // used only within this call.
    auto nextTimer = [this] {
        tempTimer += 0.05f;
        if (tempTimer >= 3) tempTimer = 1.5f;
    };

    if (x > centre - half && x < centre + half) {
        const float T = tempTimer;
        eng::Tweens::MoveX(m, target.x, T).SetEase(eng::Ease::Linear);
        eng::Tweens::MoveY(m, target.y, T).SetEase(eng::Ease::InCubic).OnComplete(coinLanded);
        // A full turn ends at the angle it began with, so FastBeyond360 is needed for the crop to
        // spin at all.
        eng::Tweens::Rotate(c, {0, 0, 360}, T, eng::RotateMode::FastBeyond360).SetEase(eng::Ease::Linear);
        eng::Tweens::MoveX(c, target.x, T).SetEase(eng::Ease::Linear);
        eng::Tweens::MoveY(c, target.y, T).SetEase(eng::Ease::InCubic).OnComplete(cropLanded);
        nextTimer();
    } else if (x < centre - half) {
        if (!cropsCtrl->cropAnimPoint[0]) return;
        const eng::Vector3 a = cropsCtrl->cropAnimPoint[0]->Position();
        for (eng::Transform* t : {c, m}) {
            // Drawn once per icon, so the crop and its coin start apart. The same offset goes to x
            // and y, which scatters them along a diagonal.
            const float r = eng::Random::Range(-1.f, 1.f);
            t->SetPosition({a.x + r, a.y + r, a.z});
        }
        const float T = tempTimerLeftCrop;
        eng::Tweens::Rotate(c, {0, 0, 90}, T).SetEase(eng::Ease::InQuint);
        // The large overshoot carries the icon well past the counter in x before it swings back
        // onto it.
        eng::Tweens::MoveX(c, target.x, T).SetEase(eng::Ease::OutBack, 17);
        eng::Tweens::MoveY(c, target.y, T).SetEase(eng::Ease::InSine).OnComplete(cropLanded);
        eng::Tweens::MoveX(m, target.x, T).SetEase(eng::Ease::OutBack, 17);
        eng::Tweens::MoveY(m, target.y, T).SetEase(eng::Ease::InSine).OnComplete(coinLanded);
        // Flights from the left have a counter of their own, running from 2 s towards 4 s, so they
        // do not disturb the stagger of the others.
        tempTimerLeftCrop += 0.05f;
        if (tempTimerLeftCrop >= 4) tempTimerLeftCrop = 2;
    } else if (x > centre + half) {
        if (!cropsCtrl->cropAnimPoint[0] || !cropsCtrl->cropAnimPoint[1]) return;
        const eng::Vector3 a0 = cropsCtrl->cropAnimPoint[0]->Position();
        const eng::Vector3 a1 = cropsCtrl->cropAnimPoint[1]->Position();
        for (eng::Transform* t : {c, m}) {
            const float r = eng::Random::Range(-1.f, 1.f);
            // The start point is put together from two markers: x from the second, height and
            // depth from the first.
            t->SetPosition({a1.x + r, a0.y + r, a0.z});
        }
        const float T = tempTimer;
        eng::Tweens::MoveX(m, target.x, T).SetEase(eng::Ease::InSine);
        eng::Tweens::MoveY(m, target.y, T).SetEase(eng::Ease::InQuint).OnComplete(coinLanded);
        eng::Tweens::Rotate(c, {0, 0, 90}, T).SetEase(eng::Ease::InQuint);
        eng::Tweens::MoveX(c, target.x, T).SetEase(eng::Ease::InSine);
        eng::Tweens::MoveY(c, target.y, T).SetEase(eng::Ease::InQuint).OnComplete(cropLanded);
        nextTimer();
    } else {
        // Exactly on the band's edge: no flight; the icons go straight back to their pools.
        cropsCtrl->PushPreHarvest(crop);
        cropsCtrl->PushPreMoney(money);
    }
}

// Takes a line from the pool if it can, else copies the hub's prefab, else builds a plain one. The
// caller gets it active and fully visible, but still with its old text and position.
HarvestMoneyText* Harvest2Panel::GetHarvestMoneyText() {
    eng::Ref<HarvestMoneyText> line;
    // Pooled lines can have been destroyed since they were put back; those are dropped and the
    // next one is tried.
    while (!harvestMoneyTextPool.empty() && !line) {
        line = harvestMoneyTextPool.back();
        harvestMoneyTextPool.pop_back();
    }
    if (!line) {
        MainPanel* hub = Hub();
        eng::Transform* field = hub && hub->harvestField ? hub->harvestField->GetTransform() : nullptr;
        eng::Ref<eng::GameObject> go;
        if (hub && hub->preHarvestMoneyText) {
            go = eng::Instantiate(hub->preHarvestMoneyText, field);
        } else {
            // A plain line: the name over the amount.
            go = eng::GameObject::Create<eng::RectTransform>("HarvestMoneyText", field);
            dynamic_cast<eng::RectTransform*>(go->GetTransform())->SetSizeDelta({420, 60});
            auto made = go->AddComponent<HarvestMoneyText>();
            for (int i = 0; i < 2; ++i) {
                auto t = eng::GameObject::Create<eng::RectTransform>(i == 0 ? "harvestName" : "money", go);
                auto* rt = dynamic_cast<eng::RectTransform*>(t->GetTransform());
                rt->SetSizeDelta({200, 60});
                // With a width of 200, the name ends at -5 and the amount begins at 5. The
                // alignments push both texts towards that gap of 10.
                rt->SetAnchoredPosition({i == 0 ? -105.f : 105.f, 0});
                auto text = t->AddComponent<eng::Text>();
                text->fontSize = 40;
                text->alignment = i == 0 ? eng::TextAnchor::MiddleRight : eng::TextAnchor::MiddleLeft;
                text->raycastTarget = false;
                (i == 0 ? made->harvestName : made->money) = text;
            }
        }
        line = go->GetComponent<HarvestMoneyText>();
        if (!line) line = go->AddComponent<HarvestMoneyText>();
    }
    line->GetGameObject()->SetActive(true);
    // A retired line goes into the pool with alpha 0, so it has to be made visible again.
    if (auto* group = line->Cg()) group->alpha = 1;
    return line.Get();
}

void Harvest2Panel::HarvestMoneyTextAni() {
    const int n = CropManager::GetInstance()->CropOpenCount();
    const float total = kLineDelay * static_cast<float>(n) + kLineLife;
    // The base point: 1.1 units left of the harvest button, in the harvest field's space.
    eng::Vector3 base{};
    if (MainPanel* hub = Hub(); hub && hub->harvestField && hub->harvestBtn) {
        const eng::Vector3 at = hub->harvestBtn->GetTransform()->Position() - eng::Vector3{1.1f, 0, 0};
        base = hub->harvestField->GetTransform()->InverseTransformPoint(at);
    }
    const bool upgraded = PlayerInfo::GetInstance()->isHarvestUpgrade;
    // Shared because the frame callback keeps using it after this method returns. Crops with equal
    // coins reuse one formatted text.
    auto amounts = std::make_shared<std::map<int, std::string>>();  // "N0" texts, per amount
    eng::Ref<Harvest2Panel> self(this);
    // Here a is the line's age in seconds and also its share of the rise, which works because
    // kLineLife is 1. It stays opaque until 0.8; at 0.9 the fade is half through, but InQuint
    // gives only 0.03, so the line vanishes mostly at the very end.
    auto place = [base](HarvestMoneyText* line, float a) {
        line->GetTransform()->SetLocalPosition({base.x, base.y + std::clamp(a, 0.f, 1.f) * kLineRise, base.z});
        if (auto* group = line->Cg())
            group->alpha = a < 0.8f ? 1 : 1 - eng::Eases::Evaluate(eng::Ease::InQuint, std::clamp((a - 0.8f) / 0.2f, 0.f, 1.f));
    };
    // Takes the line out of both harvestMoneyTextRuner and keys, which have to list the same
    // numbers. A line already destroyed is removed without going to the pool.
    auto retire = [](Harvest2Panel* panel, int j) {
        auto it = panel->harvestMoneyTextRuner.find(j);
        if (it == panel->harvestMoneyTextRuner.end()) return;
        if (HarvestMoneyText* line = it->second.Get()) {
            if (auto* group = line->Cg()) group->alpha = 0;
            panel->harvestMoneyTextPool.push_back(it->second);
        }
        panel->harvestMoneyTextRuner.erase(it);
        std::erase(panel->keys, j);
    };
    DelayManager::UpdateCallBack([self, n, total, upgraded, amounts, place, retire](float t, bool done) {
        Harvest2Panel* panel = self.Get();
        // Returning true ends the callback; it stops here when the panel has gone.
        if (!panel) return true;
        // Loops over a copy, because retire erases from keys.
        for (int j : std::vector<int>(panel->keys)) {
            const float a = t - kLineDelay * static_cast<float>(j);
            if (a >= kLineLife || done) {
                retire(panel, j);
                continue;
            }
            if (HarvestMoneyText* line = panel->harvestMoneyTextRuner[j].Get()) place(line, a);
        }
        if (done || t >= total) return true;
        const int s = static_cast<int>(std::floor(t / kLineDelay));
        for (int j = s; j > s - kLineWindow; --j) {
            if (j < 0 || j > n || panel->harvestMoneyTextRuner.count(j)) continue;
            // A line whose life is already over is not raised again.
            if (t - kLineDelay * static_cast<float>(j) >= kLineLife) continue;
            HarvestMoneyText* line = panel->GetHarvestMoneyText();
            if (j == 0) {
                line->SetNameMoney(LocalizationManager::GetInstance()->GetValue("农场"), upgraded ? "3000" : "2,000");
            } else {
                // A crop without a stored amount shows 0; the key is tested before it is read.
                const int coins = panel->harversMoney.ContainsKey(j - 1) ? panel->harversMoney[j - 1] : 0;
                auto& text = (*amounts)[coins];
                if (text.empty()) text = Model::numberHandle(std::to_string(coins));
                line->SetNameMoney(CropManager::GetCropName(j - 1), text);
            }
            panel->harvestMoneyTextRuner[j] = eng::Ref<HarvestMoneyText>(line);
            panel->keys.push_back(j);
            // Placed in the same frame, so a reused line does not flash at the spot where it last
            // ended.
            place(line, t - kLineDelay * static_cast<float>(j));
        }
        return false;
    });
}

}  // namespace game
