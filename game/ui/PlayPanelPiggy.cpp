// The HUD's piggy-bank display after a win: the counter shows the bank, ten
// big coins burst from a star of the bonus bar into the pig, the pig pulses,
// the lights turn and the counter counts up.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/events/PiggyBank.h"
#include "game/services/ANAManager.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

// Tweens only the alpha and leaves the other color channels alone. The graphic itself is the
// tween's target, which lets SetAlpha stop the fade by KillTarget. Callers check for null first.
template <class G>
eng::Tween FadeTo(const eng::Ref<G>& g, float alpha, float time) {
    return eng::Tweens::To(
        g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, time, "color.a");
}

template <class G>
void SetAlpha(const eng::Ref<G>& g, float alpha) {
    if (!g) return;
    // A fade still running would overwrite the alpha set on the next line.
    eng::Tweens::KillTarget(g);
    g->color.a = alpha;
}

}  // namespace

void PlayPanel::ShowPiggyBank() {
    if (!piggyBank) return;
    piggyBank->SetActive(true);
    if (piggyBankTexts) piggyBankTexts->SetActive(true);
    // Shows the bank's stored amount; PiggyBankAni later sets the counter back to its own start
    // value and counts up from there.
    piggyBankShown = PiggyBank::amount;
    if (piggyBankText) piggyBankText->text = std::to_string(piggyBankShown);
    // HidePiggyBank leaves both at alpha 0, so they must be made opaque again, and a fade still
    // running is stopped.
    SetAlpha(piggyBankPig, 1);
    SetAlpha(piggyBankText, 1);
}

// Builds one sequence: the coins burst until 0.5 s, fly to the pig and arrive from 1.5 s on, while
// sound, pulse, lights and counter start together at 1.15 s. For start 100 and end 130 the label
// reads "+30".
void PlayPanel::PiggyBankAni(eng::Vector3 coinPos, int start, int end) {
    eng::Ref<PlayPanel> self(this);
    if (piggyBankAddText) piggyBankAddText->text = "+" + std::to_string(end - start);
    SetAlpha(piggyBankAddText, 0);
    if (piggyBankAdd)
        if (auto r = piggyBankAdd->GetComponent<eng::SpriteRenderer>()) SetAlpha(r, 0);
    SetAlpha(piggyBankLight, 0);
    if (piggyBankLight2) piggyBankLight2->GetTransform()->SetLocalScale({0, 0, 0});

    eng::Sequence seq = eng::Tweens::NewSequence();
    piggyBankAniSeq = seq;
    // The flight's goal in world space, read once before the pulse; without a pig the coins return
    // to where they burst.
    const eng::Vector3 home = piggyBankPig ? piggyBankPig->GetTransform()->Position() : coinPos;
    ObjAnimCtrl* objs = ObjAnimCtrl::GetInstance();
    float t = 0.5f;
    // Flights start 0.01 s apart, from 0.5 s for the first coin to 0.59 s for the tenth. A coin
    // that cannot be had is skipped, but its time slot stays.
    for (int k = 0; k < 10; ++k, t += 0.01f) {
        eng::Ref<eng::SpriteRenderer> coin(objs->TakeBigMoney());
        if (!coin) continue;
        eng::Transform* ct = coin->GetTransform();
        // A coin may still carry tweens from earlier use; its movement runs on the transform and
        // its fade on the renderer, so both are cleared.
        eng::Tweens::KillTarget(ct);
        eng::Tweens::KillTarget(coin);
        coin->GetGameObject()->SetActive(true);
        coin->color = eng::Color::White();
        ct->SetPosition(coinPos);
        // Read after the world position is set, because the burst offsets are added in the
        // parent's local units.
        const eng::Vector3 local = ct->LocalPosition();
        const float dx = static_cast<float>(eng::Random::Range(-50, 50));
        const float dy = static_cast<float>(eng::Random::Range(-80, 50));
        seq.Insert(0, eng::Tweens::LocalMove(ct, {local.x + dx, local.y + dy, local.z}, 0.5f));
        seq.Insert(t, eng::Tweens::Move(ct, home, 1.f).OnComplete([coin, home] {
            if (coin) coin->GetTransform()->SetPosition(home);
        }));
        // The fade fills the last 0.05 s of the 1 s flight: the first coin fades from 1.45 s to
        // 1.5 s, just as it reaches the pig.
        seq.Insert(t + 0.95f, FadeTo(coin, 0, 0.05f).SetEase(eng::Ease::InCubic));
    }
    seq.InsertCallback(1.15f, [self] {
        ANAManager::GetInstance()->PlayNativeHitsTaskAudio(4);
        if (self && self->piggyBankPS) self->piggyBankPS->Play();
    });
    if (piggyBankAddText) seq.Insert(1.15f, FadeTo(piggyBankAddText, 1, 0.3f));
    if (piggyBankAdd)
        if (auto r = piggyBankAdd->GetComponent<eng::SpriteRenderer>()) seq.Insert(1.15f, FadeTo(r, 1, 0.3f));
    if (piggyBankLight) {
        seq.Insert(1.15f, FadeTo(piggyBankLight, 1, 1.f));
        // Adds 144 degrees over 2 s, matching the 1 s fade in and 1 s fade out, so the light turns
        // for as long as it can be seen.
        seq.Insert(1.15f, eng::Tweens::LocalRotate(piggyBankLight->GetTransform(), {0, 0, 144}, 2.f,
                                                   eng::RotateMode::LocalAxisAdd)
                              .SetEase(eng::Ease::Linear));
        seq.Insert(2.15f, FadeTo(piggyBankLight, 0, 1.f));
    }
    if (piggyBankLight2)
        seq.Insert(1.15f, eng::Tweens::Scale(piggyBankLight2->GetTransform(), 1.f, 1.f).SetEase(eng::Ease::OutBack));
    if (piggyBankPig) {
        // The pig swells to 1.15 by 1.3 s and is back at 1 by 1.45 s.
        seq.Insert(1.15f, eng::Tweens::Scale(piggyBankPig->GetTransform(), 1.15f, 0.15f));
        seq.Insert(1.3f, eng::Tweens::Scale(piggyBankPig->GetTransform(), 1.f, 0.15f));
    }
    // Set before the counting tween is made, as its getter reads this value for the starting
    // point.
    piggyBankShown = start;
    seq.Insert(1.15f, eng::Tweens::To(
                          self, [self] { return self->piggyBankShown; },
                          [self](int v) {
                              self->piggyBankShown = v;
                              if (self->piggyBankText) self->piggyBankText->text = std::to_string(v);
                          },
                          end, 1.f, "piggyBankShown"));
    seq.OnComplete([self] {
        if (self) self->piggyBankAniSeq = eng::Sequence();
    });
    // Comes last so that the skip covers the whole sequence, including the final counter value and
    // the OnComplete above.
    if (CardAnimCtrl::GetInstance()->AniSkip) seq.Complete();
}

void PlayPanel::HidePiggyBank() {
    if (!piggyBank) return;
    // When animations are skipped everything is hidden at once, and SetAlpha also stops any fade
    // in progress.
    if (CardAnimCtrl::GetInstance()->AniSkip) {
        SetAlpha(piggyBankPig, 0);
        SetAlpha(piggyBankText, 0);
        piggyBank->SetActive(false);
        if (piggyBankTexts) piggyBankTexts->SetActive(false);
        return;
    }
    // The callback keeps its own references, so it does not need the panel; the objects go off
    // only after the pig's 1 s fade.
    eng::Ref<eng::GameObject> go = piggyBank, texts = piggyBankTexts;
    if (piggyBankText) FadeTo(piggyBankText, 0, 1.f);
    if (piggyBankPig)
        FadeTo(piggyBankPig, 0, 1.f).OnComplete([go, texts] {
            if (go) go->SetActive(false);
            if (texts) texts->SetActive(false);
        });
}

}  // namespace game
