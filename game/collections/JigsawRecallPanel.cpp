/*
 * Shows one jigsaw chapter and turns a spent gift box into a booster, coins or a new piece.
 * GiftBtnClick draws the result, spends the box and grants the reward; OpenBox then plays the lid
 * and hands over to PorpAni, CoinAni or JigsawRecallAni. Those steps are chained by timed delays
 * that must match the tween lengths, and opening stays set until the last one calls
 * BlockInput(false). index and level name the chapter and picture on screen, and the piece
 * animation reads them, so they have to be right before the box opens. Ways out of the screen go
 * through PANEL_ACTIVE_Hide, whose callback opens the next panel or moves the event queue on.
 */
#include "game/collections/JigsawRecallPanel.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/collections/AlbumCtrl.h"
#include "game/collections/AlbumPackOpenPanel.h"
#include "game/collections/JigsawRecall.h"
#include "game/collections/JigsawRecallBuyPanel.h"
#include "game/collections/JigsawRecallCompletePanel.h"
#include "game/collections/JigsawRecallPreviewPanel.h"
#include "game/core/DelayManager.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/TopCanvas.h"

namespace game {

namespace {

std::string Localized(const std::string& key) { return LocalizationManager::GetInstance()->GetValue(key); }

void SetAlpha(const eng::Ref<eng::CanvasGroup>& g, float a) {
    if (g) g->alpha = a;
}

void SetActive(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// Opens a jigsaw panel of the bundle; without its template the queue goes on, as after a close.
template <class T>
void OpenOther(const std::function<void(T&)>& show, const char* name) {
    // The queue counts as busy while one of its popups is open. A missing panel could never be
    // closed by the player, so the Dequeue below stands in for that close.
    if (auto panel = MyUIManager::GetInstance()->GetPanel<T>()) {
        show(*panel);
        return;
    }
    eng::Log::Info(std::string("JigsawRecallPanel: ") + name + " is not there");
    EventQueue::Dequeue();
}

}  // namespace

// Used both for laying out the reward dialog and for granting the third picture, so the pack is
// handed out under the same test that displays it.
bool JigsawRecallPanel::AlbumItemShown() {
    return LoadAssetBundle::GetInstance()->albumAB && AlbumCtrl::IsAlbumEntranceEnabled();
}

// The results split into bands: 0 to 5 booster, 6 to 8 coins, 9 and above a piece. A range of 9
// therefore rules out pieces, leaving 6 in 9 for boosters and 3 in 9 for coins; a range of 18
// gives 6, 3 and 9 in 18.
int JigsawRecallPanel::DrawRange() {
    return JigsawRecall::UnCompleteIndex() == -1 ? 9 : (JigsawRecall::Active() ? 18 : 9);
}

// The numbering has to match the first three entries of rewardSps, since PorpAni uses the same
// prop to pick the icon. Any value other than 0 or 1 counts as a wild card.
void JigsawRecallPanel::GrantBooster(int prop) {
    PlayerInfo* player = PlayerInfo::GetInstance();
    switch (prop) {
        case 0: player->Add5Count(player->Add5Count() + 1); break;
        case 1: player->WildFallCount(player->WildFallCount() + 1); break;
        default: player->WildCardCount(player->WildCardCount() + 1); break;
    }
}

// Runs once per picture, at the tap that adds its last piece and before any animation. The later
// FlyRewardIcons call is for show and grants nothing.
void JigsawRecallPanel::GrantPicture(int chapter, int picture) {
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (picture == 0) {
        // Credited and saved now; the routine only counts the HUD up.
        player->StartRoutine(player->GetMoney(JigsawRecall::GetRewardCoins(chapter), player->Money(), true, true, false,
                                              1.8f, false));
    } else if (picture == 1) {
        player->RevokeCount(player->RevokeCount() + 2);
        player->Add5Count(player->Add5Count() + 2);
    } else {
        if (AlbumItemShown()) {
            if (AlbumCtrl* album = AlbumCtrl::Instance()) {
                album->AddPacksCount(5, 1);
                // Put at the front of the queue rather than opened now, because this screen is
                // still up. The pack opens at the next Dequeue, ahead of whatever was already
                // waiting.
                EventQueue::AddFirst([] {
                    OpenOther<AlbumPackOpenPanel>([](AlbumPackOpenPanel& p) { p.AlbumPackOpen_PANEL_ACTIVE(true); },
                                                  "AlbumPackOpenPanel");
                });
            }
        }
        // These boosters come with the third picture whether or not the album pack could be given.
        player->WildCardCount(player->WildCardCount() + 1);
        player->Add5Count(player->Add5Count() + 4);
    }
}

// Pictures fill in order, so the later one is tested first: with 0 and 1 complete the answer is 2,
// with only 0 complete it is 1. A full chapter also gives 2, so callers need a chapter that still
// has room.
int JigsawRecallPanel::PictureForPiece(int chapter) {
    if (JigsawRecall::IsComplete(chapter, 1)) return 2;
    if (JigsawRecall::IsComplete(chapter, 0)) return 1;
    return 0;
}

// Returns the member list itself, not a copy, so colour changes made through it reach the screen.
// Values other than 0 and 1 give the third list.
std::vector<eng::Ref<eng::Image>>& JigsawRecallPanel::Masks(int picture) {
    return picture == 0 ? masks0 : picture == 1 ? masks1 : masks2;
}

void JigsawRecallPanel::Update() {
    // The countdown rests while the screen is hidden, and also while the info page is up, since
    // ShowInfo sets mainCg's alpha to 0.
    if (!GetGameObject()->ActiveInHierarchy() || (mainCg && mainCg->alpha <= 0)) return;
    timer += static_cast<float>(eng::Time::DeltaTime());
    if (timer >= 1) {
        // Subtracting keeps the remainder, so a frame that ends at 1.02 starts the next second at
        // 0.02 and the ticks do not drift.
        timer -= 1;
        UpdateTimeText();
    }
}

// Everything is filled in before setPanelActive, so the opening animation already shows the right
// chapter. The overload without an argument reopens the last index.
void JigsawRecallPanel::PANEL_ACTIVE_Show(int chapter) {
    const bool album = AlbumItemShown();
    SetActive(rewardAlbumGo, album);
    if (rewardDialogRt) rewardDialogRt->SetSizeDelta({album ? 245.f : 218.f, rewardDialogRt->SizeDelta().y});
    // Row 0 holds the x places of the two other reward icons without the album item, row 1 those
    // with it, where they shift right to make room. Only x changes; each icon keeps its own y.
    const float xs[2][2] = {{-45, 33}, {-2, 65}};
    for (size_t k = 0; k < rewardOtherRt.size() && k < 2; ++k)
        if (rewardOtherRt[k])
            rewardOtherRt[k]->SetAnchoredPosition({xs[album ? 1 : 0][k], rewardOtherRt[k]->AnchoredPosition().y});
    if (titleText) titleText->text = Localized("Story Jigsaw");
    UpdateTimeText();
    if (giftCountText) giftCountText->text = "×" + std::to_string(JigsawRecall::Box());
    SetIndex(chapter);
    isShowing = true;
    setPanelActive(uiElement, true, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(true);
}

// The callback runs at once, in the same call, and does not wait for the hide animation. isShowing
// is cleared first, so a second close tap during that animation does nothing and the queue moves
// on only once.
void JigsawRecallPanel::PANEL_ACTIVE_Hide(std::function<void()> aniEnd) {
    isShowing = false;
    setPanelActive(uiElement, false, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(false);
    if (aniEnd) aniEnd();
}

// Selects a chapter and then, through SetLevel, its first unfinished picture; a complete chapter
// opens on picture 0.
void JigsawRecallPanel::SetIndex(int chapter) {
    index = chapter;
    if (rewardCoinsText) rewardCoinsText->text = std::to_string(JigsawRecall::GetRewardCoins(chapter));
    if (jigsawRecallTitleText) jigsawRecallTitleText->text = JigsawRecall::GetTileStr(chapter);
    for (int k = 0; k < 3 && k < static_cast<int>(progressGos.size()); ++k)
        SetActive(progressGos[static_cast<size_t>(k)], JigsawRecall::IsComplete(chapter, k));
    const bool c0 = JigsawRecall::IsComplete(chapter, 0), c1 = JigsawRecall::IsComplete(chapter, 1),
               c2 = JigsawRecall::IsComplete(chapter, 2);
    // Each picture fills one third of the bar, so a piece is worth 1/27, 1/48 or 1/75, which is
    // three times 9, 16 or 25. With the first picture done and 4 pieces of the second, the bar
    // stands at 4/48 + 1/3, about 0.42.
    int picture = 0;
    float bar = 0;
    if (c0 && c1 && c2) {
        bar = 1;
    } else if (c0 && c1) {
        picture = 2, bar = static_cast<float>(JigsawRecall::GetJigsaw(chapter, 2)) / 75.f + 2.f / 3.f;
    } else if (c0) {
        picture = 1, bar = static_cast<float>(JigsawRecall::GetJigsaw(chapter, 1)) / 48.f + 1.f / 3.f;
    } else {
        bar = static_cast<float>(JigsawRecall::GetJigsaw(chapter, 0)) / 27.f;
    }
    if (progressIm) progressIm->SetFillAmount(bar);
    SetLevel(picture);
}

// Redraws one picture of the current chapter from the saved piece count. It reads index, so
// SetIndex must have stored the chapter first.
void JigsawRecallPanel::SetLevel(int picture) {
    level = picture;
    auto sprite = JigsawRecall::GetJigsawSp(index, picture);
    if (jigsawRecallIm) jigsawRecallIm->sprite = sprite;
    if (jigsawRecallGrayIm) jigsawRecallGrayIm->sprite = sprite;
    const int pieces = JigsawRecall::GetJigsaw(index, picture);
    // A full picture needs no masks: they are switched off together with pictureMask, and the
    // picture shows whole without its grid.
    const bool full = pieces >= PiecesIn[picture];
    for (int k = 0; k < 3; ++k)
        for (auto& m : Masks(k))
            if (m) m->GetGameObject()->SetActive(k == picture && !full);
    if (pictureMask) {
        // The list still holds the masks of the picture shown before; left in, they would uncover
        // parts of this one.
        pictureMask->masks.clear();
        pictureMask->SetEnabled(!full);
    }
    auto& masks = Masks(picture);
    for (size_t i = 0; i < masks.size(); ++i) {
        if (!masks[i]) continue;
        // Pieces fill the masks in list order. With 4 pieces, masks 0 to 3 are opaque and the rest
        // clear, so the next piece belongs to mask 4.
        const float alpha = static_cast<int>(i) < pieces ? 1.f : 0.f;
        masks[i]->color.a = alpha;
        if (pictureMask && !full && alpha > 0) pictureMask->AddMask(masks[i], alpha);
    }
    if (meshIm) {
        if (static_cast<size_t>(picture) < meshSps.size()) meshIm->sprite = meshSps[static_cast<size_t>(picture)];
        // Without a grid picture the overlay would cover the picture: it stays clear.
        meshIm->color = full || !meshIm->sprite ? eng::Color{1, 1, 1, 0} : eng::Color::White();
    }
}

void JigsawRecallPanel::UpdateTimeText() {
    if (timeText) timeText->text = JigsawRecall::EndCountdown();
}

void JigsawRecallPanel::ShowInfo(bool show) {
    if (mainCg) mainCg->interactable = !show, mainCg->alpha = show ? 0.f : 1.f;
    if (infoCg) infoCg->alpha = show ? 1.f : 0.f;
    SetActive(infoCg ? infoCg->GetGameObject() : eng::Ref<eng::GameObject>(), show);
    // Opening and closing both schedule this step, but it acts only for an opening, when the info
    // page begins to take input 0.3 s after it appears.
    DelayManager::DelayCallBack(0.3f, [this, show] {
        if (show && infoCg) infoCg->interactable = true;
    }, eng::Ref<eng::Object>(this));
}

// Every true needs a matching false at the end of a reward animation; otherwise the top mask stays
// up and further gift taps are ignored.
void JigsawRecallPanel::BlockInput(bool on) {
    opening = on;
    if (auto top = TopCanvas::Instance) top->ActiveMask(on);
}

void JigsawRecallPanel::GiftBtnClick() {
    if (opening) return;
    if (JigsawRecall::Box() <= 0) {
        // With no box left, the tap leads to the buy panel instead of opening anything.
        PANEL_ACTIVE_Hide([] {
            OpenOther<JigsawRecallBuyPanel>([](JigsawRecallBuyPanel& p) { p.PANEL_ACTIVE_Show(true); },
                                            "JigsawRecallBuyPanel");
        });
        return;
    }
    // The chapter that receives pieces may differ from the one on screen, as the player can open
    // an older chapter from the list.
    const int running = JigsawRecall::UnCompleteIndex();
    const int r = eng::Random::Range(0, DrawRange());
    // The box and its reward are saved together, before any animation.
    JigsawRecall::Box(JigsawRecall::Box() - 1);
    if (r < 6) {
        GrantBooster(r % 3);
        OpenBox([this, prop = r % 3] { PorpAni(prop); });
    } else if (r < 9) {
        const float u = eng::Random::Range(0.5f, 0.75f);
        // The draw between 0.5 and 0.75 scales the ticket price and drops the fraction, so a price
        // of 1000 gives from 500 to 750 coins.
        const int coins = BoxCoins(StreakBonus::TicketPriceJudgeTemp(LevelDate::GetInstance()->OpenLevelCount()), u);
        PlayerInfo* player = PlayerInfo::GetInstance();
        player->StartRoutine(player->GetMoney(coins, player->Money(), true, true, false, 1.8f, false));
        OpenBox([this, coins] { CoinAni(coins); });
    } else {
        const int picture = PictureForPiece(running);
        // The screen turns to the picture that gets the piece before AddJigsaw runs. Done
        // afterwards, the redraw would count the new piece and show it before it has flown in.
        if (running != index) SetIndex(running);
        else if (picture != level) SetLevel(picture);
        // Read before the piece is added, this count is also the list position of the mask the new
        // piece fills.
        const int before = JigsawRecall::GetJigsaw(running, picture);
        JigsawRecall::AddJigsaw(running);
        // In the 9-piece picture, a count of 8 beforehand makes 9 and completes it; a count of 7
        // does not.
        const bool completes = before + 1 >= PiecesIn[picture];
        if (completes) GrantPicture(running, picture);
        OpenBox([this, before, completes] { JigsawRecallAni(before, completes); });
    }
}

// Plays the opening shared by the three kinds of reward. The caller must already have spent the
// box, as the count shown here is read afresh, and rewardAni must end with BlockInput(false).
void JigsawRecallPanel::OpenBox(std::function<void()> rewardAni) {
    BlockInput(true);
    if (maskCg) maskCg->alpha = 1;
    if (giftCountText) {
        giftCountText->text = "×" + std::to_string(JigsawRecall::Box());
        giftCountText->GetGameObject()->SetActive(false);
    }
    if (rewardCg) rewardCg->GetTransform()->SetLocalPosition({0, 150, 0});
    // The box moves to the centre (0.5 s), squashes and stretches (0.8 s), and the lid lifts
    // while the light comes up (0.3 s). The steps below run on the same clock.
    if (boxRt) {
        // Taken only at the first opening, while the box is still in its resting place; later
        // openings reuse it.
        if (!boxHome) boxHome = eng::Ref<eng::Transform>(boxRt->GetTransform()->Parent()), boxX = boxRt->AnchoredPosition().x;
        // Keeping the world position lets the box start its move from where the player sees it,
        // though its parent changes.
        if (maskCg) boxRt->GetTransform()->SetParent(maskCg->GetTransform(), true);
        eng::Transform* box = boxRt->GetTransform();
        eng::Sequence seq = eng::Tweens::NewSequence();
        seq.SetTarget(boxRt);
        seq.Append(eng::Tweens::AnchorPos(boxRt.Get(), {0, 0}, 0.5f));
        seq.Append(eng::Tweens::Scale(box, eng::Vector3{0.9f, 1.2f, 1}, 0.2f));
        seq.Append(eng::Tweens::Scale(box, eng::Vector3{1.1f, 0.9f, 1}, 0.2f));
        seq.Append(eng::Tweens::Scale(box, eng::Vector3{0.9f, 1.1f, 1}, 0.2f));
        seq.Append(eng::Tweens::Scale(box, 1.f, 0.2f));
        if (boxTopRt) seq.Append(eng::Tweens::AnchorPosY(boxTopRt.Get(), 300, 0.3f));
        if (boxTopCg) seq.Join(eng::Tweens::Fade(boxTopCg, 0, 0.3f));
        if (rewardLightCg) seq.Join(eng::Tweens::Fade(rewardLightCg, 1, 0.3f));
    }
    // The delay equals the sequence, 0.5 + 4 × 0.2 + 0.3 = 1.6 s. The end state is set outright as
    // well, since the two run separately and parts of the sequence may be absent.
    DelayManager::DelayCallBack(1.6f, [this, rewardAni] {
        if (boxTopRt) boxTopRt->SetAnchoredPosition({boxTopRt->AnchoredPosition().x, 300});
        SetAlpha(boxTopCg, 0);
        SetAlpha(rewardLightCg, 1);
        if (rewardTx) rewardTx->text = Localized("Here is your reward!");
        if (rewardAni) rewardAni();
        // The box goes back 1 s into the reward animation, while a booster or piece is still
        // waiting to fly. Restore therefore leaves rewardCg and the input block alone.
        DelayManager::DelayCallBack(1.f, [this] { Restore(); }, eng::Ref<eng::Object>(this));
    }, eng::Ref<eng::Object>(this));
}

void JigsawRecallPanel::Restore() {
    if (giftCountText) giftCountText->GetGameObject()->SetActive(true);
    if (maskCg) maskCg->alpha = 0;
    if (rewardTx) rewardTx->text.clear();
    if (boxTopRt) boxTopRt->SetAnchoredPosition({boxTopRt->AnchoredPosition().x, 70});
    SetAlpha(boxTopCg, 1);
    SetAlpha(rewardLightCg, 0);
    if (boxRt) {
        // Running tweens are stopped before the box is put back, or they would go on moving and
        // scaling it in its old parent.
        eng::Tweens::KillTarget(boxRt);
        // The world position is not kept here: scale and place are set afresh just below, relative
        // to the old parent.
        if (boxHome) boxRt->GetTransform()->SetParent(boxHome.Get(), false);
        boxRt->GetTransform()->SetLocalScale({1, 1, 1});
        boxRt->SetAnchoredPosition({boxX, 135});
    }
}

// Falls back step by step to the panel's own centre point, so a flight has somewhere to land even
// when neither HUD is loaded.
eng::Vector3 JigsawRecallPanel::CoinTarget(bool inLevel) {
    auto ui = MyUIManager::GetInstance();
    eng::Ref<eng::GameObject> target;
    // The first picture's coins fly to the level HUD's coin image, which the map keeps
    // inactive: the flight only uses its place.
    if (inLevel && ui->playPanel) target = ui->playPanel->moneyImage;
    if (!target && ui->mainPanel) target = ui->mainPanel->addMoneyBtn;
    if (!target && ui->mainPanel) target = ui->mainPanel->moneyImage;
    return target ? target->GetTransform()->Position() : GetTransform()->Position();
}

// Expects a prop from 0 to 2 that GrantBooster has already credited.
void JigsawRecallPanel::PorpAni(int prop) {
    if (rewardIm && static_cast<size_t>(prop) < rewardSps.size()) rewardIm->sprite = rewardSps[static_cast<size_t>(prop)];
    // Fades in (0.2 s), waits 1 s, flies to the coin button (0.6 s) and fades out (0.2 s).
    if (rewardCg) {
        rewardCg->alpha = 0;
        eng::Transform* t = rewardCg->GetTransform();
        eng::Sequence seq = eng::Tweens::NewSequence();
        seq.SetTarget(rewardCg);
        seq.Append(eng::Tweens::Fade(rewardCg, 1, 0.2f));
        seq.AppendInterval(1.f);
        seq.Append(eng::Tweens::Move(t, CoinTarget(false), 0.6f));
        seq.Append(eng::Tweens::Fade(rewardCg, 0, 0.2f));
    }
    // The delay is the sum of the four steps, 0.2 + 1 + 0.6 + 0.2 = 2 s. The icon returns to its
    // start place for the next box, and only then can the player tap again.
    DelayManager::DelayCallBack(2.f, [this] {
        SetAlpha(rewardCg, 0);
        if (rewardCg) rewardCg->GetTransform()->SetLocalPosition({0, 150, 0});
        BlockInput(false);
    }, eng::Ref<eng::Object>(this));
}

// The amount shows for 1 s, then the shop's effect gets 2 s before input returns, so a coin box
// blocks for 3 s after the lid opens.
void JigsawRecallPanel::CoinAni(int coins) {
    if (coinTx) coinTx->text = std::to_string(coins);
    SetActive(coinTxGo, true);
    DelayManager::DelayCallBack(1.f, [this] {
        SetActive(coinTxGo, false);
        if (PurchasePanel* shop = PurchasePanel::GetInstance()) shop->PurchaseButtonClick(rewardIm, false);
        DelayManager::DelayCallBack(2.f, [this] { BlockInput(false); }, eng::Ref<eng::Object>(this));
    }, eng::Ref<eng::Object>(this));
}

// Returns 0 when the picture has no icon holder. The originals stay in place, and only the copies
// move.
int JigsawRecallPanel::FlyRewardIcons(int picture) {
    if (static_cast<size_t>(picture) >= rewardTs.size() || !rewardTs[static_cast<size_t>(picture)]) return 0;
    eng::Transform* holder = rewardTs[static_cast<size_t>(picture)].Get();
    const eng::Vector3 target = CoinTarget(picture == 0);
    int flown = 0;
    for (int k = 0; k < holder->ChildCount(); ++k) {
        eng::GameObject* icon = holder->GetChild(k)->GetGameObject();
        // Inactive children are passed over, such as an album icon that is switched off. The delay
        // counts flown copies rather than children, so a skipped one leaves no gap.
        if (!icon->ActiveInHierarchy() || !icon->GetComponent<eng::Image>()) continue;
        // A copy at the icon's place flies for 1 s, the k-th starting 0.1 k s after the first.
        eng::Ref<eng::GameObject> copy = eng::Instantiate(eng::Ref<eng::GameObject>(icon), GetTransform(), false);
        // The copy is made under the panel without keeping its place, so the icon's world position
        // has to be set by hand.
        copy->GetTransform()->SetPosition(icon->GetTransform()->Position());
        eng::Tweens::Move(copy->GetTransform(), target, 1.f)
            .SetDelay(0.1f * static_cast<float>(flown))
            .OnComplete([copy] {
                if (copy) eng::Destroy(copy);
            });
        ++flown;
    }
    return flown;
}

// Works on the picture in level, which GiftBtnClick has already turned to the one receiving the
// piece. The argument before is the piece count without the new piece.
void JigsawRecallPanel::JigsawRecallAni(int before, bool completes) {
    if (rewardIm && rewardSps.size() > 3) rewardIm->sprite = rewardSps[3];
    auto& target = Masks(level);
    eng::Ref<eng::Image> mask =
        static_cast<size_t>(before) < target.size() ? target[static_cast<size_t>(before)] : eng::Ref<eng::Image>();
    // Fades in (0.2 s), waits 1 s, flies onto mask `before` (0.6 s) and fades out (0.2 s).
    if (rewardCg) {
        rewardCg->alpha = 0;
        eng::Sequence seq = eng::Tweens::NewSequence();
        seq.SetTarget(rewardCg);
        seq.Append(eng::Tweens::Fade(rewardCg, 1, 0.2f));
        seq.AppendInterval(1.f);
        // Without a mask to aim at, a pause of equal length keeps the fade in step with the 2 s
        // delay below.
        if (mask) seq.Append(eng::Tweens::Move(rewardCg->GetTransform(), mask->GetTransform()->Position(), 0.6f));
        else seq.AppendInterval(0.6f);
        seq.Append(eng::Tweens::Fade(rewardCg, 0, 0.2f));
    }
    // The mask turns opaque as the reward fades, and the bar grows by one piece.
    DelayManager::DelayCallBack(2.f, [this, before, completes] {
        SetAlpha(rewardCg, 0);
        if (rewardCg) rewardCg->GetTransform()->SetLocalPosition({0, 150, 0});
        auto& masks = Masks(level);
        if (static_cast<size_t>(before) < masks.size() && masks[static_cast<size_t>(before)]) {
            masks[static_cast<size_t>(before)]->color.a = 1;
            // The mask was left out when SetLevel drew the picture without this piece, so it has
            // to be added for the colour to show through.
            if (pictureMask) pictureMask->AddMask(masks[static_cast<size_t>(before)], 1);
        }
        const float steps[3] = {27, 48, 75};
        // Adds the same share per piece as SetIndex uses, so the bar ends where a fresh SetIndex
        // would put it: the ninth piece of the first picture takes it from 8/27 to 1/3.
        if (progressIm) eng::Tweens::FillAmount(progressIm.Get(), progressIm->FillAmount() + 1.f / steps[level], 0.2f);
        if (!completes) {
            BlockInput(false);
            return;
        }
        if (static_cast<size_t>(level) < progressGos.size()) SetActive(progressGos[static_cast<size_t>(level)], true);
        // The grid fades (1 s), then the light sweeps across (1 s); then the picture shows
        // whole and its reward icons fly to the coin counter, the k-th at 2 + 0.1 k s, 1 s each.
        if (meshIm) eng::Tweens::Fade(meshIm, 0, 1.f);
        if (lightRt) {
            lightRt->SetAnchoredPosition({-800, lightRt->AnchoredPosition().y});
            eng::Tweens::AnchorPosX(lightRt.Get(), 800, 1.f).SetDelay(1.f);
        }
        const int icons = static_cast<size_t>(level) < rewardTs.size() && rewardTs[static_cast<size_t>(level)]
                              ? static_cast<int>(rewardTs[static_cast<size_t>(level)]->ChildCount())
                              : 0;
        // The last icon starts 0.1 s × (icons − 1) after the first, flies for 1 s and gets 0.2 s
        // to spare. Three icons give 2 + 0.2 + 1 + 0.2 = 3.4 s. Hidden children are counted too,
        // which can only lengthen the wait.
        const float end = 2.f + 0.1f * static_cast<float>(icons > 0 ? icons - 1 : 0) + 1.f + 0.2f;
        DelayManager::DelayCallBack(2.f, [this] {
            // The saved count is now full, so this redraw drops the masks and grid and shows the
            // picture whole.
            SetLevel(level);
            FlyRewardIcons(level);
        }, eng::Ref<eng::Object>(this));
        DelayManager::DelayCallBack(end, [this] {
            BlockInput(false);
            // The third picture ends the chapter and hands over to the completion notice; after
            // the first or second, the next picture comes up for the coming pieces.
            if (level >= 2) {
                const int chapter = index;
                PANEL_ACTIVE_Hide([chapter] {
                    OpenOther<JigsawRecallCompletePanel>(
                        [chapter](JigsawRecallCompletePanel& p) { p.PANEL_ACTIVE_Show(chapter); },
                        "JigsawRecallCompletePanel");
                });
            } else {
                SetLevel(level + 1);
            }
        }, eng::Ref<eng::Object>(this));
    }, eng::Ref<eng::Object>(this));
}

void JigsawRecallPanel::CloseBtnClick() {
    // An opening box holds the screen, as its delayed steps still work on it. The isShowing test
    // keeps a repeated tap from taking a second entry off the queue.
    if (opening || !isShowing) return;
    PANEL_ACTIVE_Hide([] { EventQueue::Dequeue(); });
}

void JigsawRecallPanel::PreviewBtnClick() {
    // The queue is not moved on here, because the chapter list takes this screen's place and its
    // own close does that.
    PANEL_ACTIVE_Hide([] {
        OpenOther<JigsawRecallPreviewPanel>([](JigsawRecallPreviewPanel& p) { p.PANEL_ACTIVE_Show(); },
                                            "JigsawRecallPreviewPanel");
    });
}

void JigsawRecallPanel::SaleBtnClick() {
    PANEL_ACTIVE_Hide([] {
        // Passes false where the empty gift button passes true, so the buy panel can tell the two
        // ways in apart.
        OpenOther<JigsawRecallBuyPanel>([](JigsawRecallBuyPanel& p) { p.PANEL_ACTIVE_Show(false); },
                                        "JigsawRecallBuyPanel");
    });
}

void JigsawRecallPanel::UpBtnClick() {
    if (level > 0) SetLevel(level - 1);
}

void JigsawRecallPanel::DownBtnClick() {
    if (level < 2) SetLevel(level + 1);
}

}  // namespace game
