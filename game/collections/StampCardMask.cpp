/*
 * A card tap arrives as an event carrying a copy of the card. The overlay takes that copy over,
 * moves it under itself and enlarges it while the dimmer darkens, then reveals the caption. A tap
 * on the overlay runs the values back and afterwards destroys the copy and deactivates the object.
 * The tweens carry this component as their target, so a single KillTarget stops whatever is
 * running before either direction starts.
 */
#include "game/collections/StampCardMask.h"

#include "engine/tween/Tweens.h"
#include "game/collections/AlbumMaterials.h"
#include "engine/ui/UiTweens.h"
#include "game/core/events/EventManager.h"
#include "game/core/localization/LocalizationManager.h"

namespace game {

namespace {

// A float of a material, tweened while the material lives.
eng::Tween MaterialFloat(const eng::Object* target, const std::shared_ptr<eng::Material>& material,
                         const std::string& name, float end, float duration) {
    // The tween holds the material weakly, so it does not prolong the life of a dropped copy:
    // reads then give 0 and writes are skipped.
    std::weak_ptr<eng::Material> weak = material;
    return eng::Tweens::To(
        target, [weak, name] { auto m = weak.lock(); return m ? m->GetFloat(name) : 0.f; },
        [weak, name](float v) {
            if (auto m = weak.lock()) m->SetFloat(name, v);
        },
        end, duration, "_ScaleConversion");
}

}  // namespace

void StampCardMask::Awake() {
    if (!m_StampCardMask) m_StampCardMask = GetComponent<eng::Image>();
    if (!m_MaskButton) m_MaskButton = GetComponent<eng::Button>();
}

void StampCardMask::Start() {
    if (m_MaskButton && !m_Bound) {
        m_Bound = true;
        m_MaskButton->onClick.Add(eng::Ref<StampCardMask>(this), &StampCardMask::HideStampMask);
    }
    stampCardClick = Event::EventManager::AddListener<Event::StampCardClickEvent>(this, &StampCardMask::ShowStampMask);
    // Hiding comes after the registration, because ShowStampMask, reached through that listener,
    // is what activates the object again.
    GetGameObject()->SetActive(false);
}

void StampCardMask::OnDestroy() {
    eng::Tweens::KillTarget(this);
    AlbumMaterials::Drop(m_TempMaterial);
}

// Both callers inside the show and hide paths reach this with the show's tweens killed, so none of
// them is left driving the destroyed transform.
void StampCardMask::DropCopy() {
    if (m_TempStampCardTransform) eng::Destroy(m_TempStampCardTransform);
    m_TempStampCardTransform.Reset();
    AlbumMaterials::Drop(m_TempMaterial);
}

void StampCardMask::ShowStampMask(Event::StampCardClickEvent& args) {
    // A copy still shown from an earlier tap goes first.
    m_Sequence.Kill();
    eng::Tweens::KillTarget(this);
    DropCopy();
    GetGameObject()->SetActive(true);
    if (m_MaskButton) m_MaskButton->interactable = true;
    // A hide that was cut short can leave the dimmer partly dark, so the fade is made to start
    // from fully transparent.
    if (m_StampCardMask) m_StampCardMask->color = {0, 0, 0, 0};
    if (m_CardNameText) {
        m_CardNameText->text = LocalizationManager::GetInstance()->GetValue(args.cardName);
        m_CardNameText->color.a = 0;
    }
    // The event's reference is cleared once taken: the copy now belongs to the overlay, and
    // DropCopy destroys it.
    m_TempStampCardTransform = args.stampCard;
    args.stampCard.Reset();
    if (!m_TempStampCardTransform) return;
    auto* clone = m_TempStampCardTransform->GetTransform();
    // Read before SetParent, which puts the copy under a different parent. The position is in
    // world space, so HideStampMask returns the copy with Move, while the show uses LocalMove
    // inside the overlay.
    m_CardOriginPosition = clone->Position();
    m_CardOriginScale = clone->LocalScale();
    clone->SetParent(GetTransform());
    auto image = m_TempStampCardTransform->GetComponent<eng::Image>();
    // A grey card gets a material of its own, so animating its scale conversion does not alter
    // other images that use the shared one. The starting value is kept for the way back.
    if (image && image->material == "GrayWhite") {
        m_TempMaterial = AlbumMaterials::Copy("GrayWhite");
        image->material = m_TempMaterial->Name();
        m_OriginScaleConversion = m_TempMaterial->GetFloat(ScaleConversion);
    }
    eng::Ref<eng::RichText> caption = m_CardNameText;
    m_Sequence = eng::Tweens::NewSequence();
    m_Sequence.SetTarget(this);
    // The joined scale and move share the dimmer's 0.3 s; the appended callback follows them, so
    // the caption turns white only at the end.
    if (m_StampCardMask) m_Sequence.Append(eng::Tweens::Color(m_StampCardMask.Get(), {0, 0, 0, 0.7f}, 0.3f));
    m_Sequence.Join(eng::Tweens::Scale(clone, 1.f, 0.3f));
    m_Sequence.Join(eng::Tweens::LocalMove(clone, {1, 1, 1}, 0.3f));
    m_Sequence.AppendCallback([caption] {
        if (caption) caption->color = eng::Color::White();
    });
    if (m_TempMaterial) MaterialFloat(this, m_TempMaterial, ScaleConversion, 1.f, 0.3f);
}

void StampCardMask::HideStampMask() {
    // A second tap during the closing would restart it, so the button stays off until the next
    // show enables it.
    if (m_MaskButton) m_MaskButton->interactable = false;
    m_Sequence.Kill();
    eng::Tweens::KillTarget(this);
    if (m_CardNameText) m_CardNameText->color.a = 0;
    if (m_TempStampCardTransform) {
        auto* clone = m_TempStampCardTransform->GetTransform();
        eng::Tweens::Scale(clone, m_CardOriginScale, 0.3f).SetTarget(this);
        eng::Tweens::Move(clone, m_CardOriginPosition, 0.3f).SetTarget(this);
    }
    if (m_TempMaterial) MaterialFloat(this, m_TempMaterial, ScaleConversion, m_OriginScaleConversion, 0.3f);
    eng::Ref<StampCardMask> self(this);
    auto done = [self] {
        if (!self) return;
        self->DropCopy();
        self->GetGameObject()->SetActive(false);
    };
    // The clean-up hangs on the dimmer's fade or, without a dimmer, on a timer of the same 0.3 s,
    // so it waits for the copy to travel back in both cases.
    if (m_StampCardMask)
        eng::Tweens::Color(m_StampCardMask.Get(), {0, 0, 0, 0}, 0.3f).SetTarget(this).OnComplete(done);
    else
        eng::Tweens::Timer(0.3f).SetTarget(this).OnComplete(done);
}

}  // namespace game
