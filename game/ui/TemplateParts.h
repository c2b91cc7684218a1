#pragma once
// The building blocks every panel template made in code shares: centred
// rectangles, coloured boxes, the paper card, the handler binding and the
// popup palette.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {
class LocalizationText;
}

namespace game::templateparts {

// Popups draw above the dim layer (order 6).
constexpr int kPopupOrder = 7;

inline const eng::Color kPaper{0.98f, 0.94f, 0.83f, 1};
inline const eng::Color kFrame{0.45f, 0.27f, 0.12f, 1};
inline const eng::Color kInk{0.30f, 0.18f, 0.08f, 1};
inline const eng::Color kGreen{0.30f, 0.68f, 0.25f, 1};
inline const eng::Color kRed{0.80f, 0.30f, 0.22f, 1};

eng::RectTransform* RectOf(const eng::Ref<eng::GameObject>& go);
// A rectangle of the given size, anchored at its parent's centre and placed at `at`.
eng::Ref<eng::GameObject> Rect(const std::string& name, eng::ParentArg parent, eng::Vector2 at, eng::Vector2 size);
// Fills the parent.
void Stretch(const eng::Ref<eng::GameObject>& go);
// A one-colour box.
eng::Ref<eng::Image> Box(const std::string& name, eng::ParentArg parent, eng::Vector2 at, eng::Vector2 size,
                         eng::Color color);
// A picture that takes no taps, showing `sprite` when one is given.
eng::Ref<eng::Image> Picture(const std::string& name, eng::ParentArg parent, eng::Vector2 at, eng::Vector2 size,
                             const eng::SpritePtr& sprite = {}, eng::Color color = eng::Color::White());
// Names the panel handler the object's event calls.
void Bind(const eng::Ref<eng::GameObject>& go, const std::string& method, const std::string& event = "onClick");
// The panel's root: full screen, on its own canvas layer, with its canvas
// group and its show and hide animation.
eng::Ref<eng::GameObject> Root(eng::BuildContext& ctx, const std::string& name, int order = kPopupOrder,
                               eng::PanelAnimation::Style style = eng::PanelAnimation::Style::ScalePop);
// A paper card in the middle of the root, with a frame.
eng::Ref<eng::GameObject> Card(const eng::Ref<eng::GameObject>& root, eng::Vector2 size);
// A centred text that takes no taps.
eng::Ref<eng::Text> PlainText(const std::string& name, eng::ParentArg parent, eng::Vector2 at, eng::Vector2 size,
                              float fontSize, eng::Color color, const std::string& text = "");
// The same with the text first: a plain text, and one under the localization of `key`.
eng::Ref<eng::Text> Plain(const std::string& name, eng::ParentArg parent, eng::Vector2 at, eng::Vector2 size,
                          const std::string& text, float fontSize, eng::Color color);
eng::Ref<eng::Text> Label(const std::string& name, eng::ParentArg parent, eng::Vector2 at, eng::Vector2 size,
                          const std::string& key, float fontSize, eng::Color color);
// Puts the text under the localization of `key`.
eng::Ref<LocalizationText> Localized(const eng::Ref<eng::Text>& text, const std::string& key);
// A button on the image, drawn by it.
eng::Ref<eng::Button> ButtonOf(const eng::Ref<eng::Image>& image);
// The red "X" close button of a card, named `name`; a named handler, if given, is bound to its click.
eng::Ref<eng::Button> CloseButton(eng::ParentArg parent, eng::Vector2 at, const std::string& handler = "",
                                  const std::string& name = "closeBtn");
// A coloured button with a localized caption; a named handler is bound to its click.
eng::Ref<eng::Button> KeyButton(const std::string& name, eng::ParentArg parent, eng::Vector2 at, eng::Vector2 size,
                                eng::Color color, const std::string& key, const std::string& handler);
// A coloured button whose click runs `click` on the panel while the panel lives.
template <class P, class F>
eng::Ref<eng::GameObject> ClickButton(const std::string& name, eng::ParentArg parent, eng::Vector2 at,
                                      eng::Vector2 size, eng::Color color, const eng::Ref<P>& panel, F click) {
    auto image = Box(name, parent, at, size, color);
    image->raycastTarget = true;
    eng::Ref<P> self = panel;
    image->GetGameObject()->template AddComponent<eng::Button>()->onClick.Add([self, click] {
        if (P* p = self.Get()) click(*p);
    });
    return image->GetGameObject();
}

}  // namespace game::templateparts
