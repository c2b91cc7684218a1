#pragma once
// A text field. A click focuses it; while focused it takes typed text,
// Backspace deletes the last character, Return ends the edit (as does a press
// elsewhere). SetText fires onValueChanged when the text changes; ending the
// edit fires onEndEdit. The text component shows the text, the placeholder
// shows while it is empty.
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace eng {

class InputField : public Selectable, public IPointerClickHandler {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    // Code points kept at most (0: no limit).
    int characterLimit = 0;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text; }
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    bool IsFocused() const { return focused; }
    void ActivateInputField();
    // Ends the edit (fires onEndEdit) when focused.
    void DeactivateInputField();

    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& e) override;
    void VisitRefs(RefVisitor& v) override {
        Selectable::VisitRefs(v);
        v(textComponent);
        v(placeholder);
        onValueChanged.VisitRefs(v);
        onEndEdit.VisitRefs(v);
    }

private:
    std::string Limited(const std::string& value) const;
    void Show();
    std::string text;
    bool focused = false;
    int focusFrame = -1;
};

}  // namespace eng
