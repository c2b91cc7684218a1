/*
 * Gives a card a random face, size, tilt and pivot, then runs two endless tweens of the same
 * length: a four-step turn with colour flashes, and a linear fall. RotateCardInit can be called
 * again, since it kills both tweens before it builds new ones, and OnDestroy kills them as well.
 */
#include "game/ui/RotateCard.h"

#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/play/board/Model.h"

namespace game {

RotateCard::Face RotateCard::FaceOf(int suit, int rank) {
    // FaceOf(3, 12) gives "s3", "r12" and "sr12", as suit 3 is odd.
    const std::string colour = suit % 2 == 1 ? "r" : "b";
    return {"s" + std::to_string(suit), colour + std::to_string(rank), "s" + colour + std::to_string(rank)};
}

void RotateCard::RotateCardInit() {
    scale = eng::Random::Range(0.7f, 1.f);
    if (imageBG) imageBG->GetTransform()->SetLocalScale({scale, scale, 1});
    // The integer Range leaves out its upper end, so these give 1 to 4 and 1 to 13.
    suit = eng::Random::Range(1, 5);
    rank = eng::Random::Range(1, 14);
    const Face face = FaceOf(suit, rank);
    const Model* model = Model::GetInstance();
    if (suit_) suit_->sprite = model->GetPlayPanelSprite(face.suit);
    if (rank_big) rank_big->sprite = model->GetPlayPanelSprite(face.big);
    if (rank_small) rank_small->sprite = model->GetPlayPanelSprite(face.small);

    // Both tweens loop without end, so a second call would otherwise leave the old pair moving the
    // card too.
    s.Kill();
    fall.Kill();
    s = eng::Tweens::NewSequence();
    auto* card = GetTransform();
    card->SetLocalEulerAngles({static_cast<float>(eng::Random::Range(-15, 15)), 0, 0});
    if (auto* rect = dynamic_cast<eng::RectTransform*>(card)) rect->SetPivot({0.5f, eng::Random::Range(0.f, 1.f)});

    const float T = time;
    eng::Ref<RotateCard> self(this);
    for (int k = 0; k < 4; ++k) {
        const float at = T / 4 * static_cast<float>(k);
        s.Insert(at, eng::Tweens::LocalRotate(card, {5, 180.f * static_cast<float>(direction), 20}, T / 4,
                                              eng::RotateMode::LocalAxisAdd)
                         .SetEase(eng::Ease::Linear)
                         .OnComplete([self] {
                             // The image is toggled after each half turn. Four toggles a cycle
                             // bring it back to the state it began in, so the loop can restart
                             // cleanly.
                             if (self && self->image) self->image->GetGameObject()->SetActive(!self->image->GetGameObject()->ActiveSelf());
                         }));
        // The face flashes at 0 and T/2, the back at T/4 and 3T/4.
        const auto& tinted = k % 2 == 0 ? image : imageBG;
        // T / 8 to white and T / 8 back fill one step: with a time of 8, a second each way.
        if (tinted)
            s.Insert(at, eng::Tweens::Color(tinted.Get(), eng::Color::White(), T / 8)
                             .SetEase(eng::Ease::Linear)
                             .SetLoops(2, eng::LoopType::Yoyo));
    }
    s.SetLoops(-1, eng::LoopType::Restart);
    // With a time of 8 the card moves to local y -350, with 6 to -600, and then starts again from
    // its first height.
    fall = eng::Tweens::LocalMoveY(card, -FallOf(T), T).SetEase(eng::Ease::Linear).SetLoops(-1, eng::LoopType::Restart);
}

void RotateCard::OnDestroy() {
    s.Kill();
    fall.Kill();
}

}  // namespace game
