/*
 * Builds the jigsaw screen's object tree in code and hands its parts to the JigsawRecallPanel
 * component through that component's fields. Register puts the builder under its template name.
 * When it runs, BuildPanel makes the root, then the main page, the opening layer and the
 * information page, with Label and Button for the repeated shapes. Parts needed only at later
 * moments are made here too, but start transparent or inactive.
 */
#include "game/collections/JigsawTemplates.h"

#include <string>

#include "engine/content/AssetBundle.h"
#include "engine/core/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SoftMask.h"
#include "engine/ui/Text.h"
#include "game/collections/JigsawRecallPanel.h"
#include "game/core/localization/LocalizationText.h"
#include "game/ui/TemplateParts.h"

namespace game::JigsawTemplates {

namespace {
using namespace templateparts;
using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::Vector2;

// The label ignores raycasts, so a tap on a caption reaches the button it lies on. A non-empty key
// adds a LocalizationText that is given this text and the key; without one the caller sets the
// text.
Ref<eng::Text> Label(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, float fontSize,
                     const std::string& key = {}) {
    auto go = Rect(name, parent, at, size);
    auto text = go->AddComponent<eng::Text>();
    text->fontSize = fontSize;
    text->color = kInk;
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    if (!key.empty()) {
        auto localized = go->AddComponent<LocalizationText>();
        localized->text = text;
        localized->key = key;
    }
    return text;
}

// The handler is passed to Bind as a string, so a method renamed in the panel has to be renamed
// here too; a mismatch still builds. An empty caption makes no label at all, which lets the gift
// button carry its own count label.
Ref<eng::Button> Button(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, Color color,
                        const std::string& method, const std::string& caption) {
    auto image = Box(name, parent, at, size, color);
    image->raycastTarget = true;
    auto button = image->GetGameObject()->AddComponent<eng::Button>();
    button->targetGraphic = image;
    Bind(image->GetGameObject(), method);
    if (!caption.empty()) Label("label", image->GetGameObject(), {}, size, 30)->text = caption;
    return button;
}

// Title, time left, box with its count, the picture (grey beneath, coloured
// above through its masks, the grid over both), the bar with its markers,
// the reward strip, the navigation and the information page.
Ref<GameObject> BuildPanel(eng::BuildContext& ctx) {
    auto* bundle = static_cast<eng::AssetBundle*>(ctx.bundle);
    // Without a bundle each lookup gives an empty sprite, so the panel can still be built.
    auto sprite = [bundle](const std::string& name) {
        return bundle ? bundle->LoadAsset<eng::Sprite>(name) : eng::SpritePtr();
    };
    auto root = Root(ctx, "JigsawRecallPanel");
    auto panel = root->AddComponent<JigsawRecallPanel>();
    panel->uiElement = root->GetComponent<eng::PanelAnimation>();
    auto main = Rect("main", root, {}, {1400, 1000});
    panel->mainCg = main->AddComponent<eng::CanvasGroup>();
    panel->aniCgs.push_back(panel->mainCg);
    Box("card", main, {}, {1400, 1000}, kPaper);
    // The last argument is a localization key, not the text itself.
    panel->titleText = Label("title", main, {0, 440}, {900, 80}, 56, "Story Jigsaw");
    panel->jigsawRecallTitleText = Label("chapterTitle", main, {0, 370}, {900, 56}, 38);
    panel->timeText = Label("time", main, {450, 440}, {300, 56}, 34);
    panel->closeButton = Button("close", main, {650, 460}, {80, 80}, kRed, "CloseBtnClick", "X");
    panel->infoButton = Button("info", main, {-650, 460}, {80, 80}, kFrame, "InfoBtnClick", "?");

    // The picture: 600 x 450 at the left.
    auto picture = Rect("picture", main, {-200, 20}, {600, 450});
    panel->jigsawRecallGrayIm = Box("gray", picture, {}, {600, 450}, {0.55f, 0.55f, 0.55f, 1});
    auto anchor = Rect("anchor", picture, {}, {600, 450});
    // All three entries are the same transform, and the coloured image hangs from it, so moving
    // any entry moves that image.
    for (int k = 0; k < 3; ++k) panel->jigsawPos.push_back(anchor->GetTransform());
    panel->jigsawRecallIm = Box("colour", anchor, {}, {600, 450}, Color::White());
    panel->pictureMask = panel->jigsawRecallIm->GetGameObject()->AddComponent<eng::SoftMask>();
    // The masks: one grid cell per piece, drawn invisibly; only their shapes count.
    auto masks = Rect("masks", picture, {}, {600, 450});
    masks->AddComponent<eng::CanvasGroup>()->alpha = 0;
    // The grids are 3 x 3, 4 x 4 and 5 x 5, so the lists hold 9, 16 and 25 masks.
    for (int k = 0; k < 3; ++k) {
        const int n = k + 3;
        auto group = Rect("masks" + std::to_string(k), masks, {}, {600, 450});
        auto& list = k == 0 ? panel->masks0 : k == 1 ? panel->masks1 : panel->masks2;
        const float w = 600.f / static_cast<float>(n), h = 450.f / static_cast<float>(n);
        for (int i = 0; i < n * n; ++i) {
            // Cells run row by row from the top left, and the 0.5 gives a cell's centre. With n =
            // 3 a cell is 200 x 150; i = 5 is column 2, row 1, so it lands at (200, 0). A mask's
            // place in its list is its cell number, so this order must hold.
            const float x = -300 + w * (static_cast<float>(i % n) + 0.5f), y = 225 - h * (static_cast<float>(i / n) + 0.5f);
            list.push_back(Box("mask" + std::to_string(i), group, {x, y}, {w, h}, Color::White()));
        }
    }
    panel->meshIm = Box("grid", picture, {}, {600, 450}, Color::White());
    panel->meshIm->color = {1, 1, 1, 0};
    // Starts left of the picture, whose edge is at -300, and with alpha 0.
    panel->lightRt = eng::Ref<eng::RectTransform>(RectOf(Box("light", picture, {-800, 0}, {80, 450}, {1, 1, 1, 0})->GetGameObject()));
    panel->upBtn = Button("up", main, {-200, 290}, {120, 50}, kFrame, "UpBtnClick", "^");
    panel->downBtn = Button("down", main, {-200, -250}, {120, 50}, kFrame, "DownBtnClick", "v");

    // The bar over the chapter with a marker per picture.
    auto bar = Rect("bar", main, {-200, -320}, {600, 36});
    Box("back", bar, {}, {600, 36}, kFrame);
    panel->progressIm = Box("fill", bar, {}, {600, 36}, kGreen);
    panel->progressIm->type = eng::Image::Type::Filled;
    panel->progressIm->fillMethod = eng::Image::FillMethod::Horizontal;
    // The bar runs from -300 to 300, so the markers at -100, 100 and 300 stand at one third, two
    // thirds and the end.
    for (int k = 0; k < 3; ++k)
        panel->progressGos.push_back(Box("marker" + std::to_string(k), bar, {-100.f + 200.f * static_cast<float>(k), 0},
                                         {28, 28}, {1, 0.85f, 0.2f, 1})->GetGameObject());

    // The reward strip.
    auto strip = Box("rewards", main, {-200, -400}, {245, 80}, kPaper);
    panel->rewardDialogRt = eng::Ref<eng::RectTransform>(RectOf(strip->GetGameObject()));
    panel->rewardCoinsText = Label("coins", strip->GetGameObject(), {-170, 0}, {100, 40}, 28);
    for (int k = 0; k < 2; ++k)
        panel->rewardOtherRt.push_back(eng::Ref<eng::RectTransform>(
            RectOf(Box("item" + std::to_string(k), strip->GetGameObject(), {-2.f + 67.f * static_cast<float>(k), 0},
                       {50, 50}, kGreen)->GetGameObject())));
    panel->rewardAlbumGo = Box("album", strip->GetGameObject(), {100, 0}, {50, 50}, kRed)->GetGameObject();
    // The three entries are one and the same strip, so a change through one shows in all of them.
    for (int k = 0; k < 3; ++k) panel->rewardTs.push_back(strip->GetGameObject()->GetTransform());

    // The box at the right with its count.
    auto boxImage = Box("box", main, {400, 135}, {220, 180}, {0.75f, 0.45f, 0.2f, 1});
    panel->boxRt = eng::Ref<eng::RectTransform>(RectOf(boxImage->GetGameObject()));
    // The lid is a child of the box and so moves with it, yet has its own canvas group to fade
    // alone.
    auto lid = Box("lid", boxImage->GetGameObject(), {0, 70}, {240, 60}, kFrame);
    panel->boxTopRt = eng::Ref<eng::RectTransform>(RectOf(lid->GetGameObject()));
    panel->boxTopCg = lid->GetGameObject()->AddComponent<eng::CanvasGroup>();
    panel->giftButton = Button("open", main, {400, -60}, {220, 80}, kGreen, "GiftBtnClick", "");
    panel->giftCountText = Label("count", panel->giftButton->GetGameObject(), {}, {220, 80}, 44);
    panel->previewButton = Button("preview", main, {400, -200}, {220, 70}, kFrame, "PreviewBtnClick", "");
    panel->saleButton = Button("sale", main, {400, -300}, {220, 70}, kRed, "SaleBtnClick", "");

    // The opening layer: the dark cover, the reward, its caption and the coins.
    auto dark = Box("dark", root, {}, {1400, 1000}, {0, 0, 0, 0.6f});
    panel->maskCg = dark->GetGameObject()->AddComponent<eng::CanvasGroup>();
    panel->maskCg->alpha = 0;
    // The cover spans the whole main page even at alpha 0; if it took raycasts, the buttons
    // beneath could not be tapped.
    panel->maskCg->blocksRaycasts = false;
    auto light = Box("rewardLight", root, {0, 150}, {400, 400}, {1, 1, 0.7f, 0.5f});
    panel->rewardLightCg = light->GetGameObject()->AddComponent<eng::CanvasGroup>();
    panel->rewardLightCg->alpha = 0;
    panel->rewardIm = Box("reward", root, {0, 150}, {160, 160}, Color::White());
    panel->rewardCg = panel->rewardIm->GetGameObject()->AddComponent<eng::CanvasGroup>();
    panel->rewardCg->alpha = 0;
    panel->rewardTx = Label("caption", root, {0, 320}, {900, 60}, 44);
    panel->coinTx = Label("coinsWon", root, {0, 40}, {400, 60}, 48);
    panel->coinTxGo = panel->coinTx->GetGameObject();
    panel->coinTxGo->SetActive(false);
    // The order fixes the indices 0 to 3, with the piece icon last; a missing bundle leaves empty
    // entries but keeps the count at four.
    for (const char* name : {"Add5", "WildFall", "WildCard"}) panel->rewardSps.push_back(sprite(name));
    panel->rewardSps.push_back(sprite("JigsawIconPiece"));

    // The information page.
    auto info = Box("info", root, {}, {1000, 700}, kPaper);
    panel->infoCg = info->GetGameObject()->AddComponent<eng::CanvasGroup>();
    panel->infoCg->alpha = 0;
    panel->infoCg->interactable = false;
    panel->infoCloseButton = Button("infoClose", info->GetGameObject(), {450, 300}, {80, 80}, kRed, "InfoCloseBtnClick", "X");
    // Three settings hold the page back: alpha 0, no interaction and an inactive object. Showing
    // it for use means changing all three.
    info->GetGameObject()->SetActive(false);
    return root;
}

}  // namespace

// The Has test keeps a builder that is already there, so a second call does not replace it.
// RegisterPanels runs on every call.
void Register() {
    if (!eng::Templates::Has("Jigsaw/JigsawRecallPanel")) eng::Templates::Register("Jigsaw/JigsawRecallPanel", BuildPanel);
    RegisterPanels();
}

}  // namespace game::JigsawTemplates
