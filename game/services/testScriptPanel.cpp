// The debug panel's template: a closed sheet over the main scene's UI with
// one button or field per operation, the three group labels and the time-out.
// Captions are plain text, not localization keys. Debug-tool builds only.
#if QB_DEBUG_TOOLS
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/play/flow/MyGameManager.h"
#include "game/services/testScript.h"
#include "game/ui/TemplateParts.h"

namespace game {

namespace {

using eng::Color;
using eng::Vector2;
using templateparts::Box;
using templateparts::ClickButton;
using templateparts::PlainText;
using templateparts::Rect;
using templateparts::Stretch;

// Above every panel and the top canvas.
constexpr int kDebugOrder = 200;
// The size of one grid cell. Buttons, labels and fields are drawn 8 smaller each way, 188 by 38,
// which leaves a gap between neighbours.
constexpr float kColumnWidth = 196, kRowHeight = 46;
const Color kSheet{0.05f, 0.05f, 0.08f, 0.88f};
const Color kKey{0.22f, 0.36f, 0.58f, 1};
const Color kField{0.92f, 0.92f, 0.92f, 1};

// Makes a box with an input field on it. The typed text and the hint are two children of the same
// size in the same place, in black and grey.
eng::Ref<eng::InputField> Field(const std::string& name, const eng::Ref<eng::GameObject>& parent, Vector2 at,
                                const std::string& hint) {
    auto box = Box(name, parent, at, {kColumnWidth - 8, kRowHeight - 8}, kField);
    // Lets the box take the press that puts the cursor in the field.
    box->raycastTarget = true;
    auto field = box->GetGameObject()->AddComponent<eng::InputField>();
    field->targetGraphic = box;
    field->textComponent = PlainText("Text", box->GetGameObject(), {}, {kColumnWidth - 16, kRowHeight - 8}, 22,
                                     Color::Black());
    auto placeholder = PlainText("Placeholder", box->GetGameObject(), {}, {kColumnWidth - 16, kRowHeight - 8}, 22,
                                 Color{0.4f, 0.4f, 0.4f, 1}, hint);
    field->placeholder = placeholder;
    return field;
}

}  // namespace

// Creates the root, its canvas and the component first, because the buttons made later are bound
// to the component. The caller gets a plain pointer to a component that belongs to the root object
// under the given canvas.
testScript* testScript::Build(eng::GameObject& canvas) {
    auto root = eng::GameObject::Create<eng::RectTransform>("testScript", &canvas);
    Stretch(root);
    auto layer = root->AddComponent<eng::Canvas>();
    // Gives the layer its own sorting, so that kDebugOrder counts instead of the parent canvas's
    // order. The raycaster added below serves presses on this layer.
    layer->overrideSorting = true;
    layer->sortingOrder = kDebugOrder;
    root->AddComponent<eng::GraphicRaycaster>();
    eng::Ref<testScript> panel = root->AddComponent<testScript>();

    // Three columns by sixteen rows plus 24 each way: 612 by 760, a margin of 12 on every side.
    auto sheet = Box("obj", root, {}, {3 * kColumnWidth + 24, 16 * kRowHeight + 24}, kSheet)->GetGameObject();
    panel->obj = sheet;
    // The centre of row 0: half of the sixteen rows is 368, less half a row of 23, which gives
    // 345.
    const float top = 8 * kRowHeight - kRowHeight / 2;
    // Maps a running index to a cell centre, left to right and then down. Index 7 is column 1, row
    // 2: x = 0, y = 345 - 92 = 253.
    auto cell = [&](int index) {
        const int column = index % 3, row = index / 3;
        return Vector2{(static_cast<float>(column) - 1) * kColumnWidth, top - static_cast<float>(row) * kRowHeight};
    };

    // Row 0: the three group labels; row 1: the two fields and the time-out.
    auto label = [&](const std::string& name, int index) {
        return PlainText(name, sheet, cell(index), {kColumnWidth - 8, kRowHeight - 8}, 22, Color::White());
    };
    panel->CAGD22600Text = label("CAGD22600Text", 0);
    panel->Exp_inter21Text = label("Exp_inter21Text", 1);
    panel->RubyRushText = label("RubyRushText", 2);
    // Shared by two operations: OpenLevel reads it as a level number and FFAdd1 as a field number.
    panel->input = Field("input", sheet, cell(3), "level / n");
    panel->inputCHangeMap = Field("inputCHangeMap", sheet, cell(4), "map");
    panel->timeOutText = label("timeOutText", 5);

    using Op = std::pair<const char*, std::function<void(testScript&)>>;
    // Wraps a MyGameManager method without arguments as an operation. The instance is looked up at
    // each press, not while the panel is being built.
    auto manager = [](void (MyGameManager::*cheat)()) {
        return [cheat](testScript&) { (MyGameManager::GetInstance()->*cheat)(); };
    };
    // The order here is the order on the sheet. The 40 entries take cells 6 to 45, so the last
    // sits alone in row 15, the bottom one. Two more fit; a further one would need another row in
    // the sheet's height and in top.
    const std::vector<Op> ops = {
        {"AutoPlay on/off", [](testScript& p) { p.isAutoPlay = !p.isAutoPlay; }},
        {"AutoOk", [](testScript& p) { p.AutoOkBtn(); }},
        {"AutoNext", [](testScript& p) { p.AutoNextBtn(); }},
        {"Auto step", manager(&MyGameManager::a)},
        {"FastPass", manager(&MyGameManager::FastPass)},
        {"Undo", [](testScript& p) { p.test(); }},
        {"OpenLevel", [](testScript& p) { p.InputOpenLevel(); }},
        {"Close 5 levels", manager(&MyGameManager::Levelclose5)},
        {"ChangeMap", [](testScript& p) { p.ChangeToAimMap(); }},
        {"FFAdd1", [](testScript& p) { p.FFAdd1(); }},
        {"FF levels open", manager(&MyGameManager::OpenFertileFieldLevel)},
        {"FF challenge", manager(&MyGameManager::CompleteChallenge)},
        {"Harvest", [](testScript& p) { p.Harvest(); }},
        {"GetMoney", [](testScript& p) { p.GetMoney(); }},
        {"Boosters 10", manager(&MyGameManager::AddDaoJu10)},
        {"Pass +5", [](testScript& p) { p.PassUpgrade(); }},
        {"Missions done", manager(&MyGameManager::CompleteAllMission)},
        {"Pass awards reset", manager(&MyGameManager::RefreshMissionAward)},
        {"Ticket discount", manager(&MyGameManager::ticketDiscount)},
        {"Stars +300", [](testScript& p) { p.AddStars(); }},
        {"Jigsaw box +100", [](testScript& p) { p.AddJigsawBox(); }},
        {"Complete pack", [](testScript& p) { p.CompleteAPack(); }},
        {"Clear album", [](testScript& p) { p.ClearAlbumData(); }},
        {"Clear upgrades", [](testScript& p) { p.ClearUpgradeData(); }},
        {"CAGD22600", [](testScript& p) { p.ChangeCAGD22600Group(); }},
        {"Exp_inter21", [](testScript& p) { p.ChangeExp_inter21Group(); }},
        {"RubyRush", [](testScript& p) { p.ChangeRubyRushGroup(); }},
        {"TimeOut", [](testScript& p) { p.ChangeTimeOut(); }},
        {"NetWorkType", [](testScript& p) { p.ChangeNetWorkType(); }},
        {"Gift code", [](testScript& p) { p.RefreshGiftCode(); }},
        {"Reset first pur", [](testScript& p) { p.ResetFirstPur(); }},
        {"Reset 50/80", [](testScript& p) { p.ResetFiftySale(); }},
        {"TestForFirstPur", [](testScript& p) { p.TestForFirstPur(); }},
        {"Event toast", [](testScript& p) { p.EnableEventToast(); }},
        {"Event log", [](testScript& p) { p.EnableEventLog(); }},
        {"Cheat log", [](testScript& p) { p.EnableCheatLog(); }},
        {"Notification", [](testScript& p) { p.AddNotification(); }},
        {"Test audio", [](testScript& p) { p.PlayTestAudio(); }},
        {"Slot tip", [](testScript& p) { p.texttest(); }},
        {"Ad state", [](testScript& p) { p.test2(); }},
    };
    // Cells 0 to 5 hold the labels and fields placed above, so the buttons start in row 2.
    int index = 6;
    for (const auto& [caption, run] : ops) {
        // The click handler takes its own copy of the function, because ops is a local list that
        // is gone once Build returns, long before a press. The panel is handed in as p at the
        // press.
        auto button = ClickButton(caption, sheet, cell(index++), {kColumnWidth - 8, kRowHeight - 8}, kKey, panel,
                                  [run = run](testScript& p) { run(p); });
        PlainText("Text", button, {}, {kColumnWidth - 12, kRowHeight - 8}, 20, Color::White(), caption);
        // Keeps the first button made, the auto-play switch.
        if (!panel->button) panel->button = button;
    }
    // Only the sheet is closed; the root stays active, so the component can go on watching for the
    // key that opens it.
    sheet->SetActive(false);
    return panel.Get();
}

}  // namespace game
#endif
