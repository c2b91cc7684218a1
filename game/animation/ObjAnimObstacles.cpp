// The board obstacles' objects: the bomb countdown, its warning glow and the
// explosion that loses the level, and the ice layers breaking.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/Boom.h"
#include "game/play/rules/CardCtrl.h"
#include "game/play/rules/Ice.h"
#include "game/play/rules/ObstacleCardCtrl.h"
#include "game/services/ANAManager.h"
#include "game/ui/BoomPanel.h"
#include "game/ui/LosePanel.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

// Runs the bomb countdown and the breaking of ice as tweens that change the game's state when they
// finish. BoomNumAnim lowers a bomb's number, hands over to BoomBoomAnim at zero and otherwise
// lets BoomTipsAnim pick a glow that quickens as the number falls; RevokeBoomNumAnim undoes a
// step. The card's four tipsTween flags remember which glow stages have started. IceAnim plays one
// hit on the ice and clears isIceTweening when it ends. The fades of both go through this helper,
// which changes a sprite's alpha only.
eng::Tween Fade(const eng::Ref<eng::SpriteRenderer>& r, float alpha, float time) {
    return eng::Tweens::To(
        r, [r] { return r->color.a; }, [r](float a) { r->color.a = a; }, alpha, time, "color.a");
}

// A missing object gives an empty reference, which callers test before use.
eng::Ref<eng::SpriteRenderer> RendererOf(const eng::Ref<eng::GameObject>& go) {
    return go ? go->GetComponent<eng::SpriteRenderer>() : eng::Ref<eng::SpriteRenderer>();
}

}  // namespace

void Ice::Start() {
    eng::Ref<Card> card;
    // Climbs from the ice's own object through its parents to the nearest card. The ice stays
    // visible only on a face-up card whose tokenFactor is above Stock; with no card found it is
    // hidden.
    for (eng::Transform* t = GetTransform(); t && !card; t = t->Parent()) card = t->GetGameObject()->GetComponent<Card>();
    if (icesObj && !(card && card->faceUp == 1 && card->tokenFactor > TokenFactor::Stock)) icesObj->SetActive(false);
}

void ObjAnimCtrl::BoomNumAnim(Card* card, int num) {
    if (!card || !card->boom) return;
    Boom& b = *card->boom;
    // The number drops only if GetRemoveFieldLastCard gives a card: 5 with num 1 becomes 4, and
    // without such a card stays 5.
    if (b.BoomNum() > 0) b.BoomNum(b.BoomNum() - (CardCtrl::GetInstance()->GetRemoveFieldLastCard() ? num : 0));
    // isBoom keeps a bomb that already stands at 0 from exploding again on the next play.
    if (b.BoomNum() == 0 && !b.isBoom) BoomBoomAnim(card);
    BoomTipsAnim(card);
}

void ObjAnimCtrl::BoomBoomAnim(Card* card) {
    MyGameManager* flow = MyGameManager::GetInstance();
    // A second bomb reaching 0 in the same play finds the level lost already.
    if (!card || !card->boom || flow->gameState == GameState::Lose) return;
    eng::Ref<Boom> boom = card->boom;
    boom->isBoom = true;
    PlayPanel* panel = PlayPanel::GetInstance();
    // The bomb leaves its card for the play panel but keeps its place in the world, so the move
    // below starts from where the player saw it.
    boom->GetTransform()->SetParent(panel->GetTransform(), true);
    ObstacleCardCtrl::GetInstance()->boom = boom;
    // Set before the animation starts, so that the guard at the top already stops another bomb in
    // the same play.
    flow->gameState = GameState::Lose;
    LosePanel::GetInstance()->isLockOrBoomLose = true;

    eng::Transform* t = boom->GetTransform();
    eng::Sequence seq = eng::Tweens::NewSequence();
    seq.SetTarget(boom.Get());
    // The bomb moves and grows to scale 5 together in the first second. The glow then fades and
    // the other objects are hidden while it shakes for a second, and at two seconds it fades and
    // BoomPanel takes over.
    seq.Insert(0, eng::Tweens::Move(t, {0, -0.5f, t->Position().z}, 1.f));
    seq.Insert(0, eng::Tweens::Scale(t, 5.f, 1.f));
    seq.AppendCallback([boom] {
        if (!boom) return;
        ANAManager::GetInstance()->PlayNativeCtrlAudio(9);
        if (eng::Ref<eng::SpriteRenderer> glow = boom->boomTipsImage) {
            // The endless glow pulse must stop first, or it would go on writing the same alpha as
            // the fade.
            eng::Tweens::KillTarget(glow);
            Fade(glow, 0, 0.5f).OnComplete([glow] {
                if (glow) eng::Destroy(glow->GetGameObject());
            });
        }
        LosePanel::GetInstance()->LoseHideObject();
    });
    seq.Append(eng::Tweens::ShakeRotation(t, 1.f, 45, 10, 90, true));
    seq.AppendCallback([boom] {
        if (boom) {
            for (auto& r : boom->GetGameObject()->GetComponentsInChildren<eng::SpriteRenderer>(false)) {
                eng::Ref<eng::SpriteRenderer> image(r);
                eng::Tweens::KillTarget(image);
                Fade(image, 0, 0.5f).OnComplete([image] {
                    if (image) eng::Destroy(image->GetGameObject());
                });
            }
        }
        // Outside the test above, so the panel comes even if the bomb's object has gone by then.
        BoomPanel::GetInstance()->BOOM();
    });
}

void ObjAnimCtrl::BoomTipsAnim(Card* card) {
    if (!card || !card->boom) return;
    Boom& b = *card->boom;
    const int n = b.BoomNum();
    if (b.isBoom || n >= 16) return;
    bool* flag;
    float alpha = 0.5f, time;
    // The stages by number left: 15 to 10 pulse in 1 second, 9 to 5 in 0.6, 4 to 2 in 0.3, and
    // below 2 in 0.15 from a brighter start. At 16 or more there is no glow.
    if (n >= 10)
        flag = &card->tipsTween1, time = 1.f;
    else if (n >= 5)
        flag = &card->tipsTween2, time = 0.6f;
    else if (n >= 2)
        flag = &card->tipsTween3, time = 0.3f;
    else
        flag = &card->tipsTween4, time = 0.15f, alpha = 0.7f;
    // Each stage starts its pulse once: a countdown of 12, 11, 10 sets tipsTween1 at 12 and
    // returns here for the other two.
    if (*flag) return;
    *flag = true;
    eng::Ref<eng::SpriteRenderer> glow = b.boomTipsImage;
    if (!glow) return;
    glow->color.a = alpha;
    Fade(glow, 1, time).SetEase(eng::Ease::Linear).SetLoops(-1, eng::LoopType::Yoyo);
}

void ObjAnimCtrl::RevokeBoomNumAnim(Card* card, int num) {
    if (!card || !card->boom) return;
    Boom& b = *card->boom;
    if (b.BoomNum() > 15 || b.BoomNum() == b.BOOM_MAX_NUM) return;
    // The number is subtracted here too, so a negative num raises the count.
    b.BoomNum(b.BoomNum() - num);
    // Coming back up to a stage's lower limit rearms that stage and the one below. Going from 4 to
    // 5 clears tipsTween2 and tipsTween3, so the 0.6 second pulse can start now and the 0.3 second
    // one when the number next falls to 4.
    if (b.BoomNum() == 10) card->tipsTween1 = card->tipsTween2 = false;
    if (b.BoomNum() == 5) card->tipsTween2 = card->tipsTween3 = false;
    if (b.BoomNum() == 2) card->tipsTween3 = card->tipsTween4 = false;
}

// Expects iceCount to be the layers left after the hit, since it selects the pieces that break
// off.
void ObjAnimCtrl::IceAnim(Card* cardPtr) {
    if (!cardPtr || !cardPtr->ice) return;
    eng::Ref<Card> card(cardPtr);
    eng::Ref<Ice> ice = card->ice;
    // The chips fly off and fade; the last one brings them back, or, with
    // no layer left, ends the ice and leaves a normal card.
    for (size_t i = 0; i < ice->iceChips.size() && i < 15; ++i) {
        eng::Ref<eng::SpriteRenderer> chip = RendererOf(ice->iceChips[i]);
        if (!chip) continue;
        // Full white also restores the alpha of chips that faded out in an earlier hit.
        chip->color = eng::Color::White();
        // The chip at index 14 has its own end point; the others use iceChipsMovePos, or the local
        // origin where that list is too short.
        const eng::Vector3 to = i == 14 ? eng::Vector3{117, 328, 0}
                                        : (i < ice->iceChipsMovePos.size() ? ice->iceChipsMovePos[i] : eng::Vector3{});
        eng::Tweens::LocalMove(chip->GetTransform(), to, 1.f);
        Fade(chip, 0, 1.f).SetEase(eng::Ease::Linear);
    }
    // Lasts as long as the chips' flight, so they are put back only once they are invisible.
    // iceCount is read when the timer ends, not when the hit starts.
    eng::Tweens::Timer(1.f).SetTarget(ice.Get()).OnComplete([card, ice] {
        if (!card || !ice) return;
        if (card->iceCount > 0) {
            for (size_t i = 0; i < ice->iceChips.size() && i < ice->iceChipsPrePos.size(); ++i)
                if (ice->iceChips[i]) ice->iceChips[i]->GetTransform()->SetLocalPosition(ice->iceChipsPrePos[i]);
        } else {
            eng::Destroy(ice->GetGameObject());
            card->ice.Reset();
            card->type = CardType::NormalCard;
        }
    });

    // The layer's pieces: the outer ones with two layers left, the inner ones with one.
    struct Piece {
        size_t index;
        eng::Vector3 to;
    };
    std::vector<Piece> pieces;
    if (card->iceCount == 2)
        pieces = {{0, {-4, 70, 0}}, {1, {-50, 17, 0}}, {2, {45, 41, 0}}};
    else if (card->iceCount == 1)
        pieces = {{3, {-40, -35, 0}}, {4, {59, 6, 0}}, {5, {17, -49, 0}}};
    bool clears = false;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const Piece& p = pieces[k];
        // A missing piece is skipped. If that is the layer's last one, clears stays false and the
        // timer below ends the hit instead.
        if (p.index >= ice->ices.size() || !ice->ices[p.index]) continue;
        eng::Ref<eng::GameObject> piece = ice->ices[p.index];
        const bool last = k + 1 == pieces.size();
        clears = clears || last;
        eng::Tweens::LocalMove(piece->GetTransform(), p.to, 0.5f).OnComplete([piece, ice, last] {
            // Only the last piece clears the flag, so one hit ends it once, after half a second.
            if (last && ice) ice->isIceTweening = false;
            if (piece) eng::Destroy(piece.Get());
        });
        if (eng::Ref<eng::SpriteRenderer> r = RendererOf(piece)) Fade(r, 0, 0.5f).SetEase(eng::Ease::Linear);
    }
    // No piece of this layer to move (more layers than the template holds, or
    // a template without them): the hit ends when a layer's pieces would have arrived.
    if (!clears)
        eng::Tweens::Timer(0.5f).SetTarget(ice.Get()).OnComplete([ice] {
            if (ice) ice->isIceTweening = false;
        });
}

}  // namespace game
