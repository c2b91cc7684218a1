/*
 * Shows one card from a StampCardData record and plays its animations. Init comes first, since the
 * tap handler and the star count read the record it stores. For the reveal, HideStars shrinks the
 * stars' parent, ShowStars springs it back, and the end of that starts SweepLight. The tweens are
 * tied to this component, so OnDestroy can stop them in one call before it drops the sweep
 * material.
 */
#include "game/collections/StampCard.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/collections/AlbumCtrl.h"
#include "game/collections/AlbumMaterials.h"
#include "game/core/events/EventManager.h"
#include "game/core/events/GameEvents.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

void StampCard::Awake() {
    if (!m_ClickButton) m_ClickButton = GetComponent<eng::Button>();
    if (!m_CanvasGroup) m_CanvasGroup = GetComponent<eng::CanvasGroup>();
}

void StampCard::Start() {
    // m_Bound keeps the handler from being added twice, which would send two events for one tap.
    if (m_ClickButton && !m_Bound) {
        m_Bound = true;
        m_ClickButton->onClick.Add(eng::Ref<StampCard>(this), &StampCard::StampCardOnClick);
    }
}

void StampCard::OnDestroy() {
    eng::Tweens::KillTarget(this);
    DropSweepCopy();
}

void StampCard::DropSweepCopy() {
    if (!m_SweepCopy) return;
    AlbumMaterials::Drop(m_SweepCopy);
}

void StampCard::Init(const StampCardData& stampCardData) {
    m_StampCardData = stampCardData;
    const auto& d = m_StampCardData;
    auto* ctrl = AlbumCtrl::Instance();
    if (m_CardNameText) m_CardNameText->text = LocalizationManager::GetInstance()->GetValue(d.cardName);
    if (m_CardImg) {
        m_CardImg->sprite = d.sprite;
        m_CardImg->SetNativeSize();
    }
    if (m_Background && ctrl) m_Background->sprite = ctrl->GetStampCardBackground(d.level);
    if (m_NewSign) m_NewSign->SetActive(d.isNewlyCollected);
    // Star i is on when i < level: level 3 shows stars 0, 1 and 2.
    for (size_t i = 0; i < m_Stars.size(); ++i)
        if (m_Stars[i]) m_Stars[i]->SetActive(static_cast<int>(i) < d.level);
    if (m_ClickButton) m_ClickButton->interactable = d.isClickable;
    // Only a catalogue card shows whether it is collected.
    if (!d.isClickable) return;
    const std::string look = d.isCollected ? std::string() : m_GreyWhiteMat;
    if (m_CardImg) m_CardImg->material = look;
    if (m_Background) m_Background->material = look;
    for (auto& star : m_Stars)
        if (star)
            if (auto image = star->GetComponent<eng::Image>()) image->material = look;
    if (m_CardNameText && ctrl) {
        const auto& mat = d.isCollected ? ctrl->TextBlackOutlineMat() : ctrl->TextGreyOutlineMat();
        m_CardNameText->fontMaterial = mat ? mat->Name() : std::string();
    }
}

void StampCard::StampCardOnClick() {
    HideNewSign();
    if (auto* ctrl = AlbumCtrl::Instance())
        ctrl->RemoveStampCardNewCollected(m_StampCardData.packName, m_StampCardData.cardName);
    // The event object is shared and reused, so both fields are written on every tap; otherwise
    // values of an earlier tap would go out again.
    auto& e = Event::GameEvents::StampCardClickEvent;
    e.stampCard = m_CardImg ? eng::Instantiate(m_CardImg->GetGameObject(), GetTransform()) : eng::Ref<eng::GameObject>();
    e.cardName = m_StampCardData.cardName;
    Event::EventManager::Broadcast(e);
}

eng::Transform* StampCard::StarsRoot() const {
    for (const auto& s : m_Stars)
        if (s) return s->GetTransform()->Parent();
    return nullptr;
}

// Scales from the present size, so HideStars has to run first for a pop to be seen. Without stars
// the sweep starts at once.
void StampCard::ShowStars() {
    auto* root = StarsRoot();
    if (!root) {
        SweepLight();
        return;
    }
    eng::Ref<StampCard> self(this);
    eng::Tweens::Scale(root, 1.f, 0.3f)
        .SetEase(eng::Ease::OutBack, 2.5f)
        .SetTarget(this)
        .OnComplete([self] {
            if (self) self->SweepLight();
        });
}

void StampCard::SweepLight() {
    if (!m_SweepLightImg) return;
    DropSweepCopy();
    // Each card animates its own copy, so the light on one card does not move on the others.
    m_SweepCopy = AlbumMaterials::Copy(m_SweepLightMat);
    m_SweepLightImg->sprite = {};
    m_SweepLightImg->material = m_SweepCopy->Name();
    m_SweepCopy->SetFloat(SweepProgress, 0.f);
    // The tween holds the material weakly: once the copy is gone, the getter reports the end value
    // 1 and the setter does nothing.
    std::weak_ptr<eng::Material> mat = m_SweepCopy;
    eng::Tweens::To(
        this, [mat] { auto m = mat.lock(); return m ? m->GetFloat(SweepProgress) : 1.f; },
        [mat](float v) {
            if (auto m = mat.lock()) m->SetFloat(SweepProgress, v);
        },
        1.f, 1.2f, "sweep");
}

void StampCard::HideStars() {
    if (auto* root = StarsRoot()) root->SetLocalScale({0, 0, 0});
}

// Bounded by both the level and the list: level 5 with three stars gives three. Unset entries are
// returned too, so callers have to check each one.
std::vector<eng::Ref<eng::GameObject>> StampCard::GetActiveStars() const {
    std::vector<eng::Ref<eng::GameObject>> stars;
    for (int i = 0; i < Level() && i < static_cast<int>(m_Stars.size()); ++i) stars.push_back(m_Stars[static_cast<size_t>(i)]);
    return stars;
}

void StampCard::HideNewSign() {
    if (m_NewSign) m_NewSign->SetActive(false);
}

// Without a canvas group there is nothing to fade, so the object goes at once.
void StampCard::HideAndDestroy() {
    eng::Ref<eng::GameObject> go(GetGameObject());
    if (!m_CanvasGroup) {
        eng::Destroy(go);
        return;
    }
    eng::Tweens::Fade(m_CanvasGroup.Get(), 0.f, 0.5f).SetTarget(this).OnComplete([go] {
        if (go) eng::Destroy(go);
    });
}

}  // namespace game
