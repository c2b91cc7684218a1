/*
 * Runs the tutorial overlay: a dark layer with a spotlight hole, a text bubble, a finger and
 * arrows, shown for the tip whose number is in tipsIndex. TipsInstructionsON decides which parts
 * that tip uses, SetTipsObj fades them in, and SwitchTipsIndex places them around the target
 * object from the tip table and the guidance config. A tap ends in TipsOFF, which hides everything
 * and runs the action from the tip's row. The index, the targets and the game state are shared, so
 * they must be set before a tip is displayed.
 */
#include "game/ui/TipsPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UiTweens.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/Jsons.h"
#include "game/play/board/Model.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/TaskDate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/CardCtrl.h"
#include "game/ui/GuidanceEventPenetrate.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/SetPanel.h"
#include "game/shop/PurchasePanel.h"
#include "game/collections/AlbumCtrl.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ui/TipsTable.h"

namespace game {

namespace {

// The current panel. Awake registers it and OnDestroy clears it.
eng::Ref<TipsPanel> tipsInstance;

// Gives null for a missing object as well as for one with a plain transform.
eng::RectTransform* RectOf(const eng::Ref<eng::GameObject>& go) {
    return go ? dynamic_cast<eng::RectTransform*>(go->GetTransform()) : nullptr;
}

template <class T>
void Show(const eng::Ref<T>& c, bool on) {
    if (c) c->GetGameObject()->SetActive(on);
}

// Screen pixels per world unit of the board's camera (1 without a camera).
float UnitPixels() {
    eng::Camera* camera = eng::Camera::Main();
    if (!camera) return 1;
    // Projects two points one world unit apart and measures their horizontal distance: 100 pixels
    // apart gives 100. A distance of zero falls back to 1, so that offsets multiplied by it do not
    // collapse.
    const eng::Vector3 a = camera->WorldToScreenPoint({0, 0, 0}), b = camera->WorldToScreenPoint({1, 0, 0});
    const float d = std::fabs(b.x - a.x);
    return d > 0 ? d : 1;
}

}  // namespace

TipsPanel* TipsPanel::GetInstance() {
    // A panel made this way is a bare component without the parts that Build creates, which is why
    // the other methods test their references before use.
    if (!tipsInstance) tipsInstance = eng::GameObject::Create("TipsPanel")->AddComponent<TipsPanel>();
    return tipsInstance.Get();
}

void TipsPanel::Awake() { tipsInstance = this; }

void TipsPanel::OnDestroy() {
    // A newer panel may have registered itself since, and destroying the older one must not clear
    // it.
    if (tipsInstance == this) tipsInstance.Reset();
}

void TipsPanel::Start() {
    // The setup, including the endless finger tween, must run once.
    if (bound) return;
    bound = true;
    if (tipsTextBG) tipsTextBG->GetGameObject()->SetActive(false);
    Show(tipsFinger, false);
    Show(tipsArrow, false);
    Show(tipsArrow2, false);
    if (tipsFinger)
        eng::Tweens::LocalRotate(tipsFinger->GetTransform(), {0, 0, 20}, 0.5f)
            .SetLoops(-1, eng::LoopType::Yoyo)
            .SetTarget(tipsFinger);
    // Brings back which tips were finished in earlier sessions, so they are not shown again.
    TaskDate* task = TaskDate::GetInstance();
    isRevokeTipsOn = task->IsHaveRevokeTips();
    isTipsHarvestComplete = task->IsTipsHarvestComplete();
    isTipsNextLevelComplete = task->IsTipsNextLevelComplete();
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    // Entry 4 belongs to level 5. If it is open, level 4 is won and TipsON goes on to tip 5
    // instead of 4.
    if (marks.Count() > 4 && marks[4] >= 0) isTipsIndex4Complete = true;
}

void TipsPanel::Update() {}

// ---- showing ----

void TipsPanel::InvokeTipsInstructionsON(float delay) {
    // The tip is delayed, but an open shop or settings panel is closed at once, so neither stands
    // in its way when it appears.
    Invoke("TipsInstructionsON", delay);
    auto ui = MyUIManager::GetInstance();
    if (!ui) return;
    // Existence is checked before the panel is fetched, and a panel that is not active is left
    // alone.
    if (ui->IsExist<PurchasePanel>())
        if (auto shop = ui->GetPanel<PurchasePanel>(); shop && shop->isActiving) shop->PURCHASE_PANEL_ACTIVE(false);
    if (ui->IsExist<SetPanel>())
        if (auto settings = ui->GetPanel<SetPanel>(); settings && settings->isActiving) settings->SET_PANEL_ACTIVE(false);
}

void TipsPanel::TipsInstructionsON() {
    // A direct call replaces a scheduled one; otherwise the same tip would start twice.
    CancelInvoke("TipsInstructionsON");
    // While the undo tip is running, other indices are turned away.
    if (!isTips || (isRevoking && tipsIndex != 6)) return;
    if (auto assist = eng::GameObject::Find("maskImage(assist)")) assist->SetActive(true);
    // The usual tip has text and an arrow but no finger. The cases below change what differs and
    // may also return, which shows no tip at all.
    bool text = true, finger = false, arrowOn = true;
    switch (tipsIndex) {
        case 2:
        case 9:
        case 44: finger = true; break;
        // Read by TipsON to show this tip once.
        case 3: is3levelTipsOn = true; break;
        case 4:
            finger = true;
            CardAnimCtrl::GetInstance()->WildCardTipsAnim();
            break;
        case 5: CardAnimCtrl::GetInstance()->WildCardTipsAnim(); break;
        case 6: {
            // The undo tip appears once. Its flag is saved straight away, and isRevoking then
            // holds back other tips while it runs.
            if (isRevokeTipsOn) return;
            PlayPanel* hud = PlayPanel::GetInstance();
            if (hud->revokeBtn) hud->revokeBtn->SetActive(true);
            hud->ShowRevokeBtn();
            isRevokeTipsOn = true;
            TaskDate::GetInstance()->IsHaveRevokeTips(true);
            isRevoking = true;
            finger = true;
            break;
        }
        case 7:
            if (isTipsIndex7On) return;
            finger = true;
            break;
        case 8:
            text = false;
            finger = true;
            arrowOn = false;
            break;
        case 19: text = finger = arrowOn = false; break;
        case 47: arrowOn = false; break;
        case 1: {
            // The board may have changed since the tip was requested, so the check runs again. If
            // a card can be played now, the advice to flip is dropped.
            Model* model = Model::GetInstance();
            model->CheckCanRemoveCard(CardCtrl::GetInstance()->currentCard.Get(), false);
            if (!CardAnimCtrl::GetInstance()->CanRemoveCardList.Empty()) return;
            finger = true;
            arrowOn = false;
            break;
        }
        default: break;
    }
    SetTipsObj(text, finger, arrowOn);
}

void TipsPanel::Fade(const eng::Ref<eng::Image>& image, float alpha, float delay) {
    if (!image) return;
    // An earlier fade on the same part would fight with the new one over the alpha.
    eng::Tweens::KillTarget(image);
    eng::Tweens::Fade(image, alpha, 1).SetDelay(delay);
}

void TipsPanel::Fade(const eng::Ref<eng::Text>& text, float alpha, float delay) {
    if (!text) return;
    eng::Tweens::KillTarget(text);
    eng::Tweens::Fade(text, alpha, 1).SetDelay(delay);
}

void TipsPanel::SetTipsObj(bool text, bool finger, bool arrowOn) {
    if (tipsPanel) tipsPanel->Show();
    isActiving = true;
    if (BG) {
        BG->SetEnabled(true);
        BG->GetGameObject()->SetActive(true);
        eng::Tweens::KillTarget(BG);
        // Tip 1 leaves the layer fully transparent, so the board stays bright. Other tips darken
        // it to 150 of 255, about 59 percent, within a second.
        if (tipsIndex == 1) {
            BG->color.a = 0;
        } else {
            BG->color.a = 0;
            eng::Tweens::Fade(BG, 150.f / 255.f, 1);
        }
    }
    // Places the parts before they fade in, so they are not seen moving.
    SwitchTipsIndex();
    if (finger) {
        Show(tipsFinger, true);
        // Starts invisible, waits half a second, then fades in over one second.
        if (tipsFinger) tipsFinger->color.a = 0;
        Fade(tipsFinger, 1, 0.5f);
    } else if (tipsFinger) {
        eng::Tweens::KillTarget(tipsFinger);
        tipsFinger->color.a = 0;
    }
    if (arrowOn) {
        Show(tipsArrow, true);
        for (auto* a : {&tipsArrow, &tipsArrow2})
            if (*a) {
                (*a)->color.a = 0;
                Fade(*a, 1, 0.5f);
            }
        // TipsInstructionsOFF does its work when this flag is set.
        isShowTipsInstructions = true;
    } else {
        for (auto* a : {&tipsArrow, &tipsArrow2})
            if (*a) {
                eng::Tweens::KillTarget(*a);
                (*a)->color.a = 0;
            }
    }
    if (text) {
        TipsTextON();
    } else if (tipsTextBG) {
        tipsTextBG->color.a = 0;
        if (tipsText) tipsText->color.a = 0;
    }
    // How long taps are ignored, so that a tip is not dismissed by accident: 1 second for tip 1, 2
    // seconds when a text, finger or arrow is shown, and 1.8 for tip 19, which shows none of them.
    buttonDelay = tipsIndex == 1 ? 1.f : (finger || arrowOn || text) ? 2.f : 1.8f;
    SetButtonsReacting(false);
    eng::Ref<TipsPanel> self(this);
    const float wait = buttonDelay;
    // Panel and delay are passed as parameters, not captured. The lambda is a temporary that is
    // gone by the first resume, and captures would go with it, while parameters are kept in the
    // coroutine.
    StartRoutine([](eng::Ref<TipsPanel> panel, float seconds) -> eng::Routine {
        float left = seconds;
        while (left > 0) {
            co_await eng::NextFrame();
            left -= eng::Time::DeltaTime();
        }
        // The panel may have been destroyed during the wait.
        if (panel) panel->SetButtonsReacting(true);
    }(self, wait));
    if (cgc) cgc->isON = true;
    // Marks the game as being in a tip; TipsOFF sets it back to playing or selecting.
    MyGameManager::GetInstance()->gameState = GameState::Tips;
}

void TipsPanel::SetButtonsReacting(bool on) {
    // Covers both ways to close a tip: the spot and the catcher behind it.
    for (auto* rt : {&checkPointImageRT, &bgCheckPointRT})
        if (*rt)
            if (auto b = (*rt)->GetGameObject()->GetComponent<eng::Button>()) b->interactable = on;
}

void TipsPanel::TipsTextON() {
    if (!tipsTextBG) return;
    tipsTextBG->GetGameObject()->SetActive(true);
    // The bubble is there at once and its text follows after half a second.
    tipsTextBG->color.a = 1;
    if (tipsText) {
        tipsText->color.a = 0;
        Fade(tipsText, 1, 0.5f);
    }
    isShowTipsText = true;
}

void TipsPanel::TipsTextOFF() {
    // Without a shown text there is nothing to fade, and running fades are not restarted.
    if (!isShowTipsText) return;
    Fade(tipsTextBG, 0, 0);
    Fade(tipsText, 0, 0);
    isShowTipsText = false;
}

void TipsPanel::TipsInstructionsOFF() {
    if (!isShowTipsInstructions) return;
    Fade(BG, 0, 0);
    Fade(tipsFinger, 0, 0);
    Fade(tipsArrow, 0, 0);
    Fade(tipsArrow2, 0, 0);
    isShowTipsInstructions = false;
    if (cgc) cgc->isON = false;
    // Gives the HUD its input back along with the fade.
    PlayPanel::GetInstance()->PlayPanelInteractable(true);
}

// ---- placing ----

std::string TipsPanel::Rank2String(int rank) {
    // King and ace have two numbers each, so a rank one below or above still has a name: one below
    // ace is 0, "K", and one above king is 14, "A".
    switch (rank) {
        case 0:
        case 13: return "K";
        case 1:
        case 14: return "A";
        case 11: return "J";
        case 12: return "Q";
        default: return std::to_string(rank);
    }
}

std::string TipsPanel::GetTipsText(int index) {
    LocalizationManager* loc = LocalizationManager::GetInstance();
    // Without a localization manager the key itself is shown.
    auto value = [&](const char* key) { return loc ? loc->GetValue(key) : std::string(key); };
    if (index == 42) {
        std::string text = value("双点数牌引导");
        const int r = tips::pointedRank;
        // Two ranks are packed as first x 100 + second. 1305 gives "K" and "5", then the ranks
        // below, "Q" and "4", then those above, "A" and "6", for the slots {0} to {5}.
        const std::string params[6] = {Rank2String(r / 100),     Rank2String(r % 100),     Rank2String(r / 100 - 1),
                                       Rank2String(r % 100 - 1), Rank2String(r / 100 + 1), Rank2String(r % 100 + 1)};
        for (int i = 0; i < 6; ++i) {
            const std::string slot = "{" + std::to_string(i) + "}";
            // Replaces every occurrence of the slot and continues after the inserted text, so the
            // inserted text is not searched again.
            for (size_t at = text.find(slot); at != std::string::npos; at = text.find(slot, at + params[i].size()))
                text.replace(at, slot.size(), params[i]);
        }
        return text;
    }
    if (index == 31)
        return value("FertileField地图页星星引导") + "\n" + value("FertileField地图页星星引导15星") + "\n" +
               value("FertileField地图页星星引导35星") + "\n" + value("FertileField地图页星星引导45星");
    if (index == 35 || index == 36) {
        // Tips 35 and 36 ask the album for text 1 and 2. Without an album the text is empty.
        if (AlbumCtrl* album = AlbumCtrl::Instance()) return album->GetStampPackTips(index - 34);
        return "";
    }
    const char* key = tips::Row(index) ? tips::Row(index)->key : nullptr;
    return key ? value(key) : "";
}

void TipsPanel::InvokeCheckPointImageRT() {
    if (!checkPointImageRT) return;
    // Spreads the spot over the whole canvas. As it lies above the catcher, a tap anywhere then
    // counts as a tap on the spot.
    const eng::Vector2 size = InterfaceCtrl::GetInstance()->canvasSize;
    checkPointImageRT->SetSizeDelta(size);
    checkPointImageRT->SetLocalPosition({0, 0, 0});
}

void TipsPanel::SwitchTipsIndex() {
    Show(bgCheckPointRT, false);
    const tips::TipRow* row = tips::Row(tipsIndex);
    eng::GameObject* aim = tips::spotTarget.Get();
    // Without a row, a target in it or a live object to aim at, both tap areas stay hidden and the
    // decorations keep their old places. Tip 7 is treated the same once it has been shown.
    if (!row || !row->target || !aim || (tipsIndex == 7 && isTipsIndex7On)) {
        Show(checkPointImageRT, false);
        return;
    }
    const GuidanceConfigs configs = Jsons::GetInstance()->ReadGuidanceConfigJson();
    GuidanceConfig config;
    // An index outside the config list keeps the default values.
    if (tipsIndex >= 0 && tipsIndex < configs.guidanceConfigs.Count()) config = configs.guidanceConfigs[tipsIndex];
    Show(checkPointImageRT, true);
    Show(bgCheckPointRT, true);
    if (!checkPointImageRT) return;
    const float unit = UnitPixels();
    checkPointImageRT->SetPosition(tips::ScreenPosition(aim));
    // Tip 2 aims beside its target. At 100 pixels per unit the spot goes 250 left and 20 up; when
    // Add3Limmit holds, it moves 265 back to the right, 15 past the start.
    if (tipsIndex == 2) {
        const eng::Vector3 p = checkPointImageRT->LocalPosition();
        checkPointImageRT->SetLocalPosition({p.x - 2.5f * unit, p.y + 0.2f * unit, 0});
        if (MyGameManager::GetInstance()->Add3Limmit()) {
            const eng::Vector2 a = checkPointImageRT->AnchoredPosition();
            checkPointImageRT->SetAnchoredPosition({a.x + 265, a.y});
        }
    }
    // Read after the shift for tip 2, so the decorations follow the corrected spot.
    const eng::Vector3 spotLocal = checkPointImageRT->LocalPosition();
    const eng::Vector2 spotAnchored = checkPointImageRT->AnchoredPosition();
    auto spotImage = checkPointImageRT->GetGameObject()->GetComponent<eng::Image>();
    eng::GameObject* second = tips::spotTarget2.Get();
    if (cgc) {
        // With a second target the dark layer gets two holes of the same radius.
        if (second && checkPointImage2) {
            checkPointImage2->GetTransform()->SetPosition(tips::ScreenPosition(second));
            cgc->SetCanvas(spotImage, config.radius, checkPointImage2, config.radius);
        } else {
            cgc->SetCanvas(spotImage, config.radius);
        }
    }

    // Decorations, offset from the spot: world units for the first rows, local units after.
    const auto& ga = config.guidanceArrow;
    const auto& gt = config.guidanceText;
    const auto& gf = config.guidanceFinger;
    // Just the X and Z turns come from the config; Y stays 0.
    const eng::Vector3 configTurn{static_cast<float>(ga.rotateX), 0, static_cast<float>(ga.rotateZ)};
    auto placeWorld = [&](eng::Transform* t, float dx, float dy) {
        // At 100 pixels per unit, dx = -3 puts the part 300 to the left of the spot.
        if (t) t->SetLocalPosition({spotLocal.x + dx * unit, spotLocal.y + dy * unit, 0});
    };
    auto placeLocal = [&](eng::Transform* t, float dx, float dy) {
        if (t) t->SetLocalPosition({spotLocal.x + dx, spotLocal.y + dy, 0});
    };
    eng::Transform* arrowT = tipsArrow ? tipsArrow->GetTransform() : nullptr;
    eng::Transform* bubbleT = tipsTextBG ? tipsTextBG->GetTransform() : nullptr;
    auto turn = [&](eng::Vector3 e) {
        if (arrowT) arrowT->SetLocalEulerAngles(e);
    };
    switch (tipsIndex) {
        case 3:
        case 5:
            placeWorld(arrowT, -3, -0.3f), turn(configTurn), placeWorld(bubbleT, -6, -1.5f);
            break;
        case 12: placeWorld(arrowT, -2, -0.3f), turn(configTurn), placeWorld(bubbleT, -5, -1.5f); break;
        case 16: placeWorld(arrowT, -0.5f, 2.0f), turn({0, 180, 0}), placeWorld(bubbleT, -5.5f, 2.1f); break;
        case 17: placeWorld(arrowT, -0.5f, 2.9f), turn(configTurn), placeWorld(bubbleT, -5.5f, 3); break;
        case 31: placeWorld(arrowT, 2.4f, -1.6f), turn(configTurn), placeWorld(bubbleT, 4, -3.7f); break;
        case 36:
            // Keeps the arrow and bubble on screen: below a spot in the upper half, above one in
            // the lower half.
            if (spotLocal.y > 0)
                placeLocal(arrowT, -175, -170), turn({0, 0, 20}), placeLocal(bubbleT, -230, -325);
            else
                placeLocal(arrowT, 166, 158), turn({0, 0, 200}), placeLocal(bubbleT, 230, 308);
            break;
        case 42:
        case 46:
            // The config describes a spot in the right half. For one on the left the horizontal
            // offsets change sign and the arrow is flipped. With the spot at -300 and ga.x at
            // -200, the arrow lands at -100, towards the middle.
            if (spotAnchored.x >= 0)
                placeLocal(arrowT, ga.x, ga.y), turn(configTurn), placeLocal(bubbleT, gt.x, gt.y);
            else
                placeLocal(arrowT, -ga.x, ga.y), turn({ga.rotateX + 180.f, 0, ga.rotateZ + 180.f}),
                    placeLocal(bubbleT, -gt.x, gt.y);
            break;
        case 47: {
            // The bubble stays centred, 240 below the lower of the two spots: heights of 100 and
            // -50 put it at -290. With no second image the first spot counts alone.
            const float y2 = checkPointImage2 ? checkPointImage2->GetTransform()->LocalPosition().y : spotLocal.y;
            if (bubbleT) bubbleT->SetLocalPosition({0, std::min(spotLocal.y, y2) - 240, 0});
            break;
        }
        default:
            placeLocal(arrowT, ga.x, ga.y), turn(configTurn), placeLocal(bubbleT, gt.x, gt.y);
            // The finger gets a fixed shift to the right and down on top of its config offset.
            if (tipsFinger) placeLocal(tipsFinger->GetTransform(), gf.x + 70, gf.y - 30);
            break;
    }
    if (tipsArrow2) {
        // Tip 45 uses two arrows, the second mirrored across the middle of the panel: an arrow at
        // x = -120 puts its twin at 120. For other tips the twin is switched off.
        const bool mirrored = tipsIndex == 45 && arrowT;
        tipsArrow2->GetGameObject()->SetActive(mirrored);
        if (mirrored) {
            const eng::Vector3 p = arrowT->LocalPosition();
            tipsArrow2->GetTransform()->SetLocalPosition({-p.x, p.y, p.z});
            const eng::Vector3 e = arrowT->LocalEulerAngles();
            tipsArrow2->GetTransform()->SetLocalEulerAngles({e.x + 180, e.y, e.z + 180});
        }
    }
    // Tip 8 has no words. The listed numbers build their text in GetTipsText and so need no key in
    // their row; any other tip without a key keeps the previous text.
    if (tipsText && tipsIndex == 8) tipsText->text.clear();
    else if (tipsText && (row->key || tipsIndex == 31 || tipsIndex == 35 || tipsIndex == 36 || tipsIndex == 42))
        tipsText->text = GetTipsText(tipsIndex);
    if (tipsTextBGrt) tipsTextBGrt->SetSizeDelta({static_cast<float>(gt.width), static_cast<float>(gt.height)});
    if (tipsTextRT) tipsTextRT->SetSizeDelta({static_cast<float>(gt.width), static_cast<float>(gt.height)});
    target = checkPointImageRT;
    // The tap area is one and a half times the radius: a radius of 120 gives 180 x 180.
    checkPointImageRT->SetSizeDelta({1.5f * config.radius, 1.5f * config.radius});
    const int i = tipsIndex;
    // For these tips the whole canvas soon becomes the spot. The change waits until the layout has
    // been shown around the real target, and TipsOFF cancels it if the tip closes first.
    if (i == 3 || i == 5 || (i >= 11 && i <= 18)) Invoke("InvokeCheckPointImageRT", 0.3f);
    else if ((i >= 20 && i <= 23) || i == 30 || i == 31) Invoke("InvokeCheckPointImageRT", 1.5f);
}

// ---- closing ----

void TipsPanel::TipsBackBtnClick() {
    // Hides the tip without running its action and without touching the game state, unlike
    // TipsOFF.
    if (!isTips) return;
    TipsTextOFF();
    TipsInstructionsOFF();
    if (tipsPanel) tipsPanel->Hide();
    isActiving = false;
    Show(checkPointImageRT, false);
    Show(bgCheckPointRT, false);
}

void TipsPanel::TipsOFF(bool ifhandle) {
    if (!isTips) return;
    // Closing the level's HUD calls this whether or not a tip shows; with none
    // shown there is no tip to close and no action to run.
    const bool shown = isActiving;
    TipsTextOFF();
    TipsInstructionsOFF();
    // A late call would blow up the spot of the next tip to full size.
    CancelInvoke("InvokeCheckPointImageRT");
    if (tipsPanel) tipsPanel->Hide();
    isActiving = false;
    Show(checkPointImageRT, false);
    Show(bgCheckPointRT, false);
    if (!shown) return;
    const int closed = tipsIndex;
    bool stop = false;
    // A tap on the spot runs the row's spot action, a tap elsewhere its background action. A row
    // may lack either one, and then closing simply continues.
    if (const tips::TipRow* row = tips::Row(closed)) {
        if (ifhandle && row->spot) stop = row->spot(*this);
        else if (!ifhandle && row->background) stop = row->background(*this);
    }
    // An action that returns true takes over from here, so the game state and the assist mask are
    // left to it.
    if (stop) return;
    MyGameManager* flow = MyGameManager::GetInstance();
    // An active HUD means a level is being played; otherwise the player is still choosing one.
    flow->TurnGameState(PlayPanel::GetInstance()->isActiving ? GameState::Gaming : GameState::Selecting);
    if (auto assist = eng::GameObject::Find("maskImage(assist)")) assist->SetActive(false);
    CardCtrl::GetInstance()->RemoveRandomAddNWild();
}

// ---- the overlay object ----

TipsPanel* TipsPanel::Build(eng::ParentArg parent) {
    // Parts made later lie above earlier ones, so the order below matters: dark layer, catcher,
    // spot, then the bubble and pointers.
    auto root = eng::GameObject::Create<eng::RectTransform>("TipsPanel", parent);
    auto* rootRect = RectOf(root);
    rootRect->SetAnchors({0, 0}, {1, 1});
    rootRect->SetOffsetMin({0, 0});
    rootRect->SetOffsetMax({0, 0});
    auto canvas = root->AddComponent<eng::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = 9;  // above the popups and their dim layer
    root->AddComponent<eng::GraphicRaycaster>();
    auto anim = root->AddComponent<eng::PanelAnimation>();
    // The panel itself has no show animation, as its parts are faded one by one.
    anim->style = eng::PanelAnimation::Style::None;
    auto panel = root->AddComponent<TipsPanel>();
    panel->tipsPanel = anim;

    auto make = [&](const std::string& name, eng::Vector2 size, eng::Color color) {
        auto go = eng::GameObject::Create<eng::RectTransform>(name, root);
        RectOf(go)->SetSizeDelta(size);
        auto image = go->AddComponent<eng::Image>();
        image->color = color;
        return image;
    };
    auto stretch = [](const eng::Ref<eng::GameObject>& go) {
        auto* r = RectOf(go);
        r->SetAnchors({0, 0}, {1, 1});
        r->SetOffsetMin({0, 0});
        r->SetOffsetMax({0, 0});
    };
    // The dark layer carries the spotlight material and the controller that shrinks its holes.
    panel->BG = make("BG", {0, 0}, {0, 0, 0, 0});
    stretch(panel->BG->GetGameObject());
    panel->BG->material = "Spotlight";
    panel->BG->GetGameObject()->AddComponent<GuidanceEventPenetrate>();
    panel->cgc = panel->BG->GetGameObject()->AddComponent<CircleGuidanceController>();
    panel->cgc->canvas = canvas;
    // The catcher closes without the action, the spot with it.
    auto catcher = make("bgCheckPoint", {0, 0}, eng::Color::Clear());
    stretch(catcher->GetGameObject());
    panel->bgCheckPointRT = eng::Ref<eng::RectTransform>(RectOf(catcher->GetGameObject()));
    // Made after the catcher, so it gets the tap where the two overlap.
    auto spot = make("checkPointImage", {180, 180}, eng::Color::Clear());
    panel->checkPointImageRT = eng::Ref<eng::RectTransform>(RectOf(spot->GetGameObject()));
    panel->checkPointImage2 = make("checkPointImage2", {180, 180}, eng::Color::Clear());
    // Marks the second hole and takes no taps of its own.
    panel->checkPointImage2->raycastTarget = false;
    eng::Ref<TipsPanel> self(panel);
    catcher->GetGameObject()->AddComponent<eng::Button>()->onClick.Add([self] {
        if (self) self->TipsOFF(false);
    });
    spot->GetGameObject()->AddComponent<eng::Button>()->onClick.Add([self] {
        if (self) self->TipsOFF(true);
    });
    // The bubble and its text.
    panel->tipsTextBG = make("tipsTextBG", {700, 200}, {0.98f, 0.94f, 0.83f, 1});
    // Taps pass through the bubble, so it cannot block the spot or the catcher.
    panel->tipsTextBG->raycastTarget = false;
    panel->tipsTextBGrt = eng::Ref<eng::RectTransform>(RectOf(panel->tipsTextBG->GetGameObject()));
    auto textGo = eng::GameObject::Create<eng::RectTransform>("tipsText", panel->tipsTextBG->GetGameObject());
    RectOf(textGo)->SetSizeDelta({700, 200});
    panel->tipsTextRT = eng::Ref<eng::RectTransform>(RectOf(textGo));
    panel->tipsText = textGo->AddComponent<eng::Text>();
    panel->tipsText->fontSize = 34;
    panel->tipsText->color = {0.30f, 0.18f, 0.08f, 1};
    panel->tipsText->raycastTarget = false;
    // The finger, the arrow and its mirrored twin.
    panel->tipsFinger = make("tipsFinger", {70, 110}, {1, 0.85f, 0.7f, 1});
    panel->tipsArrow = make("tipsArrow", {60, 120}, {1, 0.8f, 0.1f, 1});
    panel->tipsArrow2 = make("tipsArrow2", {60, 120}, {1, 0.8f, 0.1f, 1});
    panel->doubleMoneyTipsPos = make("doubleMoneyTipsPos", {10, 10}, eng::Color::Clear());
    panel->removeFieldIm = make("removeFieldIm", {10, 10}, eng::Color::Clear());
    for (auto* im : {&panel->tipsFinger, &panel->tipsArrow, &panel->tipsArrow2, &panel->doubleMoneyTipsPos,
                     &panel->removeFieldIm})
        (*im)->raycastTarget = false;
    // Templates of the card hints: the arrow and the flip tip's frame.
    panel->arrow = eng::GameObject::Create<eng::RectTransform>("arrow", root);
    panel->arrow->AddComponent<eng::SpriteRenderer>()->color = {1, 0.8f, 0.1f, 1};
    // Stays inactive as a pattern. FlopTips and TipsCardON copy it and switch the copy on.
    panel->arrow->SetActive(false);
    panel->preTipsFrame = eng::GameObject::Create<eng::RectTransform>("preTipsFrame", root);
    panel->preTipsFrame->AddComponent<eng::SpriteRenderer>()->color = {1, 1, 0.6f, 1};
    panel->preTipsFrame->SetActive(false);
    // The tap areas and the dark layer stay off until a tip needs them, so an idle overlay blocks
    // no input.
    catcher->GetGameObject()->SetActive(false);
    spot->GetGameObject()->SetActive(false);
    panel->BG->GetGameObject()->SetActive(false);
    return panel.Get();
}

}  // namespace game
