#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/text/Utf8.h"
#include "engine/ui/EventSystem.h"

namespace eng {

std::string InputField::Limited(const std::string& value) const {
    if (characterLimit <= 0 || text::Length(value) <= characterLimit) return value;
    return text::Substring(value, 0, characterLimit);
}

void InputField::SetText(const std::string& value) {
    std::string next = Limited(value);
    if (next == text) return;
    text = next;
    Show();
    onValueChanged.Invoke(text);
}

void InputField::SetTextWithoutNotify(const std::string& value) {
    text = Limited(value);
    Show();
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused = true;
    focusFrame = Time::FrameCount();
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    focused = false;
    onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !pressedInteractable) return;
    ActivateInputField();
}

void InputField::Update() {
    if (!focused) return;
    // A press that began elsewhere after focusing ends the edit.
    if (Input::PointerDown() && Time::FrameCount() != focusFrame) {
        EventSystem* es = EventSystem::Current();
        GameObject* hit = es ? es->LastPressHit().Get() : nullptr;
        if (!hit || !hit->GetTransform()->IsChildOf(GetTransform())) {
            DeactivateInputField();
            return;
        }
    }
    const std::string& typed = Input::InputString();
    if (!typed.empty()) {
        std::string next;
        for (size_t i = 0; i < typed.size();) {
            auto d = text::utf8::DecodeAt(typed, i);
            if (d.codePoint >= 0x20 && d.codePoint != 0x7F) next.append(typed, i, d.bytes);
            i += d.bytes;
        }
        if (!next.empty()) SetText(text + next);
    }
    if (Input::KeyDown(Key::Backspace) && !text.empty()) SetText(text::DropLastChar(text));
    if (Input::KeyDown(Key::Return)) DeactivateInputField();
}

void InputField::Show() {
    if (Text* t = textComponent.Get()) t->text = text;
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty());
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    Show();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

}  // namespace eng
