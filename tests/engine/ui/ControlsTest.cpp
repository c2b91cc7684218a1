/*
 * Drives a toggle, a slider and an input field both from code and through simulated taps, typing
 * and keys. Each test records the control's notifications in a vector and compares the whole list,
 * so an extra or missing call fails as well as a wrong value. The controls are built by hand on
 * the fixture's canvas and get a world step before they are used.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace eng;
using namespace uitest;

class ControlsTest : public UiTest {};

TEST_F(ControlsTest, ToggleNotifiesOnlyOnChange) {
    auto go = MakeImage("Sound", canvasGo, {0, 0}, {100, 100});
    auto mark = MakeImage("Mark", go, {0, 0}, {50, 50});
    auto toggle = go->AddComponent<Toggle>();
    toggle->graphic = mark->GetComponent<Image>();
    std::vector<bool> changes;
    toggle->onValueChanged.Add([&](bool v) { changes.push_back(v); });
    world.Step();

    // A new toggle starts on, so this call changes nothing and must stay silent.
    toggle->SetIsOn(true);  // already on
    EXPECT_TRUE(changes.empty());
    toggle->SetIsOn(false);
    toggle->SetIsOn(false);
    EXPECT_EQ(changes, (std::vector<bool>{false}));
    // The mark shows the state through its alpha, 0 when off and 1 when on.
    EXPECT_EQ(mark->GetComponent<Image>()->TintColor().a, 0);

    // The state changes but the list stays at one entry. The two taps that follow therefore go
    // from on to off and back, adding false and then true.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(changes.size(), 1u);

    world.Tap("Canvas/Sound");
    EXPECT_FALSE(toggle->IsOn());
    world.Tap("Canvas/Sound");
    EXPECT_EQ(changes, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(mark->GetComponent<Image>()->TintColor().a, 1);
}

TEST_F(ControlsTest, SliderClampsAndNotifiesOnChange) {
    auto go = MakeImage("Volume", canvasGo, {0, 0}, {400, 40});
    auto fill = MakeRect("Fill", go, {0, 0}, {0, 0});
    auto slider = go->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->fillRect = Ref<RectTransform>(RT(fill));
    std::vector<float> changes;
    slider->onValueChanged.Add([&](float v) { changes.push_back(v); });
    world.Step();

    // Values are clamped before they are compared: 12 becomes 10 and notifies, 10 is then no
    // change, and -3 becomes 0 and notifies again.
    slider->SetValue(12);
    slider->SetValue(10);
    slider->SetValue(-3);
    EXPECT_EQ(changes, (std::vector<float>{10, 0}));
    slider->SetValue(2.5f);
    // The fill's right anchor is the value's share of the range: 2.5 of 10 is 0.25.
    EXPECT_FLOAT_EQ(RT(fill)->AnchorMax().x, 0.25f);

    // Pressing three quarters along sets the value there.
    world.TapAt({100, 0});
    // The slider is 400 wide and centred, so x = 100 lies 300 from its left edge, and 300 / 400 of
    // the range is 7.5.
    EXPECT_FLOAT_EQ(slider->Value(), 7.5f);
}

TEST_F(ControlsTest, InputFieldEditsWhileFocusedAndEndsOnReturn) {
    auto go = MakeImage("Name", canvasGo, {0, 0}, {400, 60});
    auto label = MakeRect("Text", go, {0, 0}, {400, 60});
    auto field = go->AddComponent<InputField>();
    field->textComponent = label->AddComponent<Text>();
    // The limit counts characters and not bytes: the two Chinese characters used below take six
    // bytes in UTF-8 but leave room for three more letters.
    field->characterLimit = 5;
    std::vector<std::string> changed, ended;
    field->onValueChanged.Add([&](const std::string& s) { changed.push_back(s); });
    field->onEndEdit.Add([&](const std::string& s) { ended.push_back(s); });
    world.Step();

    // Text typed without focus is dropped, not kept for later: it does not show up after the field
    // has been tapped.
    Input::Push(InputEvent::TextTyped("ab"));
    world.Step();
    EXPECT_EQ(field->GetText(), "");  // not focused yet

    world.Tap("Canvas/Name");
    EXPECT_TRUE(field->IsFocused());
    Input::Push(InputEvent::TextTyped("绿色ab"));
    world.Step();
    // Four characters are already in, so "c" fits and "d" is cut off.
    Input::Push(InputEvent::TextTyped("cd"));
    world.Step();
    EXPECT_EQ(field->GetText(), "绿色abc");
    world.PressKey(Key::Backspace);
    EXPECT_EQ(field->GetText(), "绿色ab");
    EXPECT_EQ(field->textComponent->text, "绿色ab");
    world.PressKey(Key::Return);
    EXPECT_FALSE(field->IsFocused());
    // Text typed in one event gives one notification, however many characters it holds. The
    // Backspace adds the third entry, while Return changes no text and only fires onEndEdit.
    EXPECT_EQ(changed, (std::vector<std::string>{"绿色ab", "绿色abc", "绿色ab"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"绿色ab"}));

    // SetText notifies only on a change.
    field->SetText("绿色ab");
    EXPECT_EQ(changed.size(), 3u);
}
