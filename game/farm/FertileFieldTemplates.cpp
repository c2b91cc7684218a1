/*
 * Builds the fertile-field screens as object trees and hands their parts to the components that
 * run them. BuildPage makes one page and calls BuildButton for each level, bottom row first, so a
 * button's place in FFLevels equals its levelIndex. BuildPanel places two such pages side by side
 * under one content object, and BuildPanel2 makes the notice card. Clicks are wired in two ways:
 * level buttons hold a direct method pointer, while the panels' buttons are bound by method name,
 * so those strings have to match the names the panels declare.
 */
#include "game/farm/FertileFieldTemplates.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/farm/FFLevel.h"
#include "game/farm/FertileFieldObjectTemplates.h"
#include "game/farm/FertileFieldPanel.h"
#include "game/farm/FertileFieldPanel2.h"
#include "game/ui/TemplateParts.h"

namespace game::FertileFieldTemplates {

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::Vector2;
using namespace templateparts;

namespace {

// A Box that ignores taps. Pictures lie over buttons here, and with raycastTarget left on they
// could take the tap meant for the button underneath.
Ref<eng::Image> Picture(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, Color color) {
    auto image = Box(name, parent, at, size, color);
    image->raycastTarget = false;
    return image;
}

// The row heights of the pyramid, bottom row (grade 5) first.
constexpr float kRowY[] = {-330, -160, 10, 180, 350};

// Every button is created at its row's origin, so the row's position and not this function decides
// where it starts. The object name counts from 1 while levelIndex counts from 0: index 0 is named
// FFLevel1.
Ref<FFLevel> BuildButton(const Ref<GameObject>& rowRoot, int levelIndex) {
    auto go = Rect("FFLevel" + std::to_string(levelIndex + 1), rowRoot, {0, 0}, {312, 150});
    auto level = go->AddComponent<FFLevel>();
    level->levelIndex = levelIndex;
    // The grade is worked out from the index and not passed in by BuildPage, so GradeOf and the
    // row loop there have to agree on which indices share a row.
    level->grade = FertileField::GradeOf(levelIndex);
    level->Bg = Box("Bg", go, {}, {312, 150}, {0.55f, 0.42f, 0.25f, 1});
    // The background is both the picture and the tap area, and btn refers to that same object, so
    // switching btn off hides the background too.
    auto button = level->Bg->GetGameObject()->AddComponent<eng::Button>();
    button->targetGraphic = level->Bg;
    level->btn = level->Bg->GetGameObject();
    button->onClick.Add(level, &FFLevel::LoadLevel);
    level->tipsContainer = Rect("tipsContainer", go, {0, -20}, {300, 80});
    level->unlockObj = Rect("unlockObj", go, {}, {312, 150});
    // An open button's light sweep.
    FertileFieldObjectTemplates::Register();
    // The template is found by its name, so Register has to come first. It runs again for every
    // button, 30 times for a panel with two pages, and so must bear being repeated.
    eng::Templates::Instantiate("ffLevelFlash", level->unlockObj);
    level->challengeNumImage = Picture("challengeNum", level->unlockObj, {-120, 50}, {44, 44}, kGreen);
    level->levelImage = Picture("LEVEL", level->unlockObj, {0, 50}, {120, 30}, {1, 1, 1, 0.9f});
    level->completeObj = Rect("completeObj", go, {}, {312, 150});
    level->completeImage = Picture("tick", level->completeObj, {120, 50}, {40, 34}, kGreen);
    // The stars sit at x -50, 0 and 50 with alpha 0, so they stay invisible until their colour is
    // changed. They hang on the button itself, so switching unlockObj or completeObj does not
    // affect them.
    for (int s = 0; s < 3; ++s)
        level->stars[static_cast<size_t>(s)] =
            Picture("star" + std::to_string(s + 1), go, {-50.f + 50.f * static_cast<float>(s), 62}, {40, 40},
                    {1.f, 0.85f, 0.2f, 0});
    return level;
}

}  // namespace

Ref<FertileField> BuildPage(eng::ParentArg parent) {
    auto root = Rect("FertileField", parent, {0, 0}, {1920, 1080});
    auto page = root->AddComponent<FertileField>();
    // The big star with its fill and the light marker that rises with it.
    auto star = Rect("star", root, {-720, 0}, {300, 400});
    // Index 0 is the grey backdrop and index 1 the gold star over exactly the same area. Only the
    // gold one is of the Filled type, so its fill amount sets how much of the grey stays covered.
    page->stars[0] = Picture("bigStarGrey", star, {0, 0}, {260, 260}, {0.5f, 0.5f, 0.5f, 1});
    page->stars[1] = Picture("bigStar", star, {0, 0}, {260, 260}, {1.f, 0.85f, 0.2f, 1});
    page->stars[1]->type = eng::Image::Type::Filled;
    page->starMask = Picture("starMask", star, {0, 0}, {260, 260}, {0, 0, 0, 0});
    page->starLight = Picture("starLight", star, {140, 0}, {40, 12}, {1, 1, 1, 0.8f});
    page->starCountText = PlainText("starCount", star, {0, -180}, {200, 60}, 48, kInk);
    page->multipleImage = Picture("multiple", star, {100, 120}, {90, 60}, kRed);
    page->cropName = PlainText("cropName", root, {0, 470}, {800, 70}, 52, kInk);
    // Both texts take the same rectangle and differ only in colour, so they would cover each other
    // if both had words at once.
    page->text1 = PlainText("text1", root, {-720, -300}, {360, 120}, 28, kInk);
    page->text2 = PlainText("text2", root, {-720, -300}, {360, 120}, 28, kGreen);
    int index = 0;
    // The grades run downwards while index runs upwards: grade 5 takes indices 0 to 4, grade 4
    // takes 5 to 8, and so on to the single grade 1 button at 14.
    for (int grade = 5; grade >= 1; --grade) {
        // Each row is centred; its buttons are laid out from its right end.
        auto row = Rect("row" + std::to_string(grade), root, {0, kRowY[5 - grade]}, {1600, 150});
        const float half = static_cast<float>(grade) * 312.f / 2.f;
        // This replaces the x of 0 given to Rect above. For grade 5, half is 780 and the row goes
        // to x 468; for grade 1, half is 156 and the row goes to x -156.
        row->GetTransform()->SetLocalPosition({half - 312.f, kRowY[5 - grade], 0});
        for (int i = 0; i < grade; ++i) page->FFLevels.Add(BuildButton(row, index++));
    }
    return page;
}

Ref<GameObject> BuildPanel(eng::BuildContext& ctx) {
    auto root = Root(ctx, "FertileFieldPanel", 5, eng::PanelAnimation::Style::Fade);
    auto panel = root->AddComponent<FertileFieldPanel>();
    // The animation component is expected on the object Root returns; it is only fetched here, not
    // added.
    panel->panel = root->GetComponent<eng::PanelAnimation>();
    Bind(root, "InAnimComplete", "onShowFinished");
    panel->bg = Box("bg", root, {}, {}, {0.62f, 0.78f, 0.45f, 1});
    Stretch(panel->bg->GetGameObject());
    auto content = Rect("content", root, {}, {1920, 1080});
    panel->content = content->AddComponent<eng::CanvasGroup>();
    panel->allFields = Rect("AllFertileField", content, {}, {1920, 1080});
    panel->fertileField1 = BuildPage(panel->allFields);
    panel->fertileField2 = BuildPage(panel->allFields);
    // One page width to the right, so the second page starts just outside the 1920 wide content
    // while the first fills it.
    panel->fertileField2->GetTransform()->SetLocalPosition({1920, 0, 0});
    panel->ffTitle = Picture("title", content, {0, 470}, {420, 90}, {0, 0, 0, 0});
    auto back = Box("backUpBtn", content, {-840, 470}, {180, 80}, kGreen);
    back->GetGameObject()->AddComponent<eng::Button>()->targetGraphic = back;
    Bind(back->GetGameObject(), "BackUpBtnClick");
    panel->backUpBtn = back->GetGameObject();
    panel->backTextImage = Picture("backText", back->GetGameObject(), {}, {120, 40}, {1, 1, 1, 0});
    auto pre = Box("preMapBtn", content, {-880, 0}, {80, 120}, kFrame);
    pre->GetGameObject()->AddComponent<eng::Button>()->targetGraphic = pre;
    Bind(pre->GetGameObject(), "PreMapBtnClick");
    panel->preMapBtn = pre->GetGameObject();
    auto next = Box("nextMapBtn", content, {880, 0}, {80, 120}, kFrame);
    next->GetGameObject()->AddComponent<eng::Button>()->targetGraphic = next;
    // The negative x scale mirrors the button, so it faces the opposite way to preMapBtn with the
    // same box.
    next->GetTransform()->SetLocalScale({-1, 1, 1});
    Bind(next->GetGameObject(), "NextMapBtnClick");
    panel->nextMapBtn = next->GetGameObject();
    for (const char* name : {"tipBtn", "tip1Btn"}) {
        // The fourth character tells the two names apart: '1' in tip1Btn gives x 860, 'B' in
        // tipBtn gives x -600. Both buttons open the same tips.
        auto tip = Box(name, content, {name[3] == '1' ? 860.f : -600.f, -440}, {70, 70}, kFrame);
        tip->GetGameObject()->AddComponent<eng::Button>()->targetGraphic = tip;
        Bind(tip->GetGameObject(), "ShowStarTips");
        (name[3] == '1' ? panel->tip1Btn : panel->tipBtn) = tip->GetGameObject();
    }
    // The six parts that fade in one after another.
    const Ref<GameObject> parts[] = {panel->bg->GetGameObject(), panel->ffTitle->GetGameObject(),
                                     panel->fertileField1->GetGameObject(), panel->fertileField2->GetGameObject(),
                                     panel->backUpBtn, panel->nextMapBtn};
    // The order of parts fixes which index of canvasGroups belongs to which part, and the bound 6
    // has to follow the array's length. The group on content is a separate one and does not cover
    // bg, which is a child of root.
    for (size_t i = 0; i < 6; ++i) panel->canvasGroups[i] = parts[i]->AddComponent<eng::CanvasGroup>();
    return root;
}

// The notice has three texts and one button. smallText and coinText overlap in the middle of the
// card, so a notice needs to leave one of them empty or hidden.
Ref<GameObject> BuildPanel2(eng::BuildContext& ctx) {
    auto root = Root(ctx, "FertileFieldPanel2");
    auto panel = root->AddComponent<FertileFieldPanel2>();
    panel->panel = root->GetComponent<eng::PanelAnimation>();
    auto card = templateparts::Card(root, {760, 520});
    panel->bigText = PlainText("bigText", card, {-7, 144}, {700, 90}, 56, kInk);
    panel->smallText = PlainText("smallText", card, {-3, -25}, {680, 200}, 34, kInk);
    panel->coinText = PlainText("coinText", card, {0, -60}, {400, 80}, 52, kGreen);
    auto ok = Box("okBtn", card, {0, -200}, {260, 90}, kGreen);
    ok->GetGameObject()->AddComponent<eng::Button>()->targetGraphic = ok;
    Bind(ok->GetGameObject(), "OKBtnClick");
    panel->okBtn = ok->GetGameObject();
    return root;
}

}  // namespace game::FertileFieldTemplates
