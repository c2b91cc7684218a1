/*
 * Matches cards against challenge targets and draws each target with its tick. A card reaches
 * CheckTip through FertileFieldCtrl; a match goes on to Complete, and a miss resets the chain and
 * tries the card once more on the first target. Each path through CheckTip leaves one entry on
 * playPanelTipsStack, the number of targets done after that card, which PopOutStack relies on for
 * undo.
 */
#include "game/farm/FFTip.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"

namespace game {

namespace {

const char* const kSuitNames[] = {"方块", "草花", "红桃", "黑桃", "红牌", "黑牌"};

std::string RankName(int rank) {
    switch (rank) {
        case 1: return "A";
        case 11: return "J";
        case 12: return "Q";
        case 13: return "K";
        default: return std::to_string(rank);
    }
}

void SetSprite(const eng::Ref<eng::Image>& image, const std::string& name) {
    FertileFieldCtrl* ctrl = FertileFieldCtrl::GetInstance();
    // An empty name leaves the old sprite in place, so the caller has to hide the image itself.
    if (!image || !ctrl->ffAtlas || name.empty()) return;
    image->sprite = ctrl->ffAtlas->GetSprite(name);
}

void Show(const eng::Ref<eng::Image>& image, bool b) {
    if (image) image->GetGameObject()->SetActive(b);
}

}  // namespace

bool FFTip::Matches(int cardRank, int cardSuit, int r, int s) {
    if (r == 0 && s == 0) return cardSuit == 0;
    // Card 307 gives 7 from the remainder and 3 from the division, so it meets either rank. A
    // plain 7 gives 7 and 0, and the 0 can't match because r is not 0 here.
    if (r != 0 && r != cardRank % 100 && r != cardRank / 100) return false;
    if (s >= 1 && s <= 4 && cardSuit != s) return false;
    // Odd suits are red and even ones black, the same parity as 5 and 6. Suit 0 is turned away
    // first, or it would pass as black.
    if (s >= 5 && (cardSuit < 1 || cardSuit % 2 != s % 2)) return false;
    return true;
}

std::string FFTip::MainSpriteName(int rank, int suit) {
    if (suit == 0) return "white-" + RankName(rank);
    if (rank == 0) return suit >= 1 && suit <= 6 ? kSuitNames[suit - 1] : "";
    return std::string(suit % 2 == 1 ? "red-" : "black-") + RankName(rank);
}

std::string FFTip::SuitSpriteName(int rank, int suit) {
    // An icon is needed only when rank and suit are both fixed: rank 7 with suit 3 is "red-7" plus
    // the hearts icon, while suit 5 is "red-7" alone.
    if (rank == 0 || suit < 1 || suit > 4) return "";
    return kSuitNames[suit - 1];
}

void FFTip::Init() {
    SetSprite(mainImage, MainSpriteName(rank, suit));
    if (mainImage && mainImage->sprite) mainImage->SetNativeSize();
    const std::string icon = SuitSpriteName(rank, suit);
    SetSprite(tip2, icon);
    Show(tip2, !icon.empty());
}

void FFTip::CheckTip(const Card& card, int r, int s, bool isAdditionCheck) {
    FertileFieldCtrl* ctrl = FertileFieldCtrl::GetInstance();
    // A draw breaks the chain.
    if (card.tokenFactor == TokenFactor::Stock && !isAdditionCheck) {
        ctrl->RefreshPlayPanelTips();
        return;
    }
    if (Matches(card.rank, card.suit, r, s)) {
        // The reset's entry makes way for this target's count.
        if (isAdditionCheck && !ctrl->playPanelTipsStack.empty()) ctrl->playPanelTipsStack.pop_back();
        Complete();
        return;
    }
    if (isAdditionCheck) return;
    // A card that breaks the chain may start a new one.
    ctrl->RefreshPlayPanelTips();
    // The retry can't loop, since a miss with isAdditionCheck set returns above. With targets 7,
    // 8, 9 and 8 current, another 7 resets the chain, meets the first target and leaves 1 on the
    // stack.
    ctrl->CheckTip(card, true);
}

void FFTip::Complete() {
    FertileFieldCtrl* ctrl = FertileFieldCtrl::GetInstance();
    isComplete = true;
    if (gou) {
        // The fade runs on the image and the scale on its transform, so both need stopping.
        eng::Tweens::KillTarget(gou.Get());
        eng::Tweens::KillTarget(gou->GetTransform());
        gou->GetTransform()->SetLocalScale({3, 3, 0});
        eng::Tweens::Fade(gou.Get(), 1.f, 0.3f);
        eng::Tweens::Scale(gou->GetTransform(), eng::Vector3{1, 1, 0}, 0.3f).SetEase(eng::Ease::InQuint);
    }
    if (index < ctrl->theLastIndex)
        ctrl->SetCurrentTip(index + 1);
    else
        ctrl->ChallengeComplete();
    // For the last target this still pushes index + 1; PopOutStack uses it to find the tile to
    // untick.
    ctrl->playPanelTipsStack.push_back(index + 1);
}

void FFTip::Refresh() {
    isComplete = false;
    if (!gou) return;
    // A fade left running would bring the tick back after the reset.
    eng::Tweens::KillTarget(gou.Get());
    eng::Tweens::KillTarget(gou->GetTransform());
    gou->color = eng::Color{1, 1, 1, 0};
}

void FFTip::CompleteState() {
    isComplete = true;
    if (!gou) return;
    eng::Tweens::KillTarget(gou.Get());
    eng::Tweens::KillTarget(gou->GetTransform());
    // A stopped Complete may have left the tick at a scale between 3 and 1.
    gou->GetTransform()->SetLocalScale({1, 1, 0});
    gou->color = eng::Color{1, 1, 1, 1};
}

FFTip* CurrentTip::getTip() const {
    const auto& list = FertileFieldCtrl::GetInstance()->challengeTipsList;
    if (index < 0 || index >= list.Count()) return nullptr;
    return list[index].Get();
}

}  // namespace game
