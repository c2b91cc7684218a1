/*
 * Keeps a card's overlays, stored position and dimming in step with its state. SetFaceUp records
 * the side and switches the overlays that fit the card's type, passing the bomb countdown to
 * ShowTheBoomCtrl, which fades it in a routine. IsHide only works out cg and isHide and draws
 * nothing itself.
 */
#include "game/play/board/Card.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Num.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/play/board/CardType.h"
#include "game/play/board/LevelModel.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/Boom.h"
#include "game/play/rules/CordLock.h"
#include "game/play/rules/Frame.h"
#include "game/play/rules/Ice.h"
#include "game/play/rules/Mirror.h"
#include "game/play/rules/ObstacleCardCtrl.h"

namespace game {

void Card::SetFaceUp(int value) {
    if (value == 1) isOpened = true;
    faceUp = value;
    // Off the board the side is stored but the overlays stay as they are, so a card entering the
    // board needs its tokenFactor set before this call.
    if (tokenFactor != TokenFactor::Covered && tokenFactor != TokenFactor::Free) return;
    const bool show = value == 1;
    if (boomObj && (type == CardType::BoomCard ||
                    ObstacleCardCtrl::ReturnRandomCardType(*this, game::RandomCardType::BoomCard)))
        ShowTheBoomCtrl(show);
    if (frame && (type == CardType::NumericalCard ||
                  ObstacleCardCtrl::ReturnRandomCardType(*this, game::RandomCardType::NumericalCard)))
        frame->PlayPS(show);
    if (type == CardType::IceCard && ice && ice->icesObj) ice->icesObj->SetActive(show);
    if (type == CardType::MirrorCard && mirror) mirror->Show(show);
}

namespace {

eng::Routine FadeTo(eng::Ref<eng::GameObject> target, float alpha, float seconds) {
    auto renderers = target->GetComponentsInChildren<eng::SpriteRenderer>(true);
    std::vector<float> from;
    // Each renderer fades from its own current alpha, so a fade begun midway does not jump: from
    // 0.4 to 1, half the time gives 0.7.
    for (auto& r : renderers) from.push_back(r ? r->color.a : alpha);
    for (float t = 0; t < seconds;) {
        co_await eng::NextFrame();
        t += static_cast<float>(eng::Time::DeltaTime());
        float k = eng::Mathf::Clamp01(t / seconds);
        for (size_t i = 0; i < renderers.size(); ++i)
            if (renderers[i]) renderers[i]->color.a = from[i] + (alpha - from[i]) * k;
    }
}

}  // namespace

void Card::ShowTheBoomCtrl(bool show) {
    if (!boomObj) return;
    // Two fades running together would both write the same alpha values, so the earlier one ends
    // first.
    StopRoutine(boomFade);
    if (show) boomObj->SetActive(true);
    boomFade = StartRoutine(FadeTo(boomObj, show ? 1.f : 0.f, 1.f));
    if (!show) boomObj->SetActive(false);
}

void Card::UpDateCardInfo() {
    eng::Vector3 p = GetTransform()->LocalPosition();
    // Truncation goes toward zero: 12.9 becomes 12 and -12.9 becomes -12.
    x = eng::num::TruncToInt(p.x);
    y = eng::num::TruncToInt(p.y);
}

void Card::IsHide() {
    if (MyGameManager::GetInstance()->gameState != GameState::Gaming) return;
    LevelModel mode = LevelManager::getinstance()->levelModel;
    // On other level modes, as outside play, cg and isHide keep their last values.
    if (mode != LevelModel::Roll && mode != LevelModel::RollLock) return;
    bool hide = isLock;
    InterfaceCtrl* layout = InterfaceCtrl::GetInstance();
    // A locked card is dimmed wherever it lies; the marker is consulted only for unlocked cards,
    // and not while isLockNoMove is set.
    if (!hide && !layout->isLockNoMove && layout->tree) {
        float limit = layout->tree->GetTransform()->Position().x;
        // Outside the 3:4 layout the limit lies 0.75 world units further left, so a marker at x 5
        // dims cards beyond 4.25.
        if (!layout->is3_4resolution) limit -= 0.75f;
        hide = GetTransform()->Position().x > limit;
    }
    cg = hide ? 0.5f : 1.f;
    isHide = hide;
}

std::array<eng::Vector3, 4> Card::WorldCorners() const {
    const eng::Transform* t = GetTransform();
    // Transforming each corner separately carries the card's rotation and scale along, so a turned
    // card yields its real outline and not an upright box.
    return {t->TransformPoint({-HalfWidth, -HalfHeight, 0}), t->TransformPoint({-HalfWidth, HalfHeight, 0}),
            t->TransformPoint({HalfWidth, HalfHeight, 0}), t->TransformPoint({HalfWidth, -HalfHeight, 0})};
}

void Card::VisitRefs(eng::RefVisitor& v) {
    // Covers each Ref the card holds; a new Ref field belongs here too.
    for (auto& c : upCardList) v(c);
    for (auto& c : downCardList) v(c);
    for (auto& im : cardImages) v(im);
    v(cardBg);
    v(addNNumsImage);
    v(boom);
    v(ice);
    v(frame);
    v(mirror);
    v(cordLock);
    v(boomObj);
    v(cardContianer);
    v(doublePoint);
    v(suitGo);
    v(rewardIm);
}

}  // namespace game
