/*
 * Draws the stamp card and the pack-opening screen in code, as trees of rects, pictures and
 * captions whose parts are stored straight into the fields of the components they belong to.
 * Register puts the two builders in the engine's template table; each then builds under the parent
 * given by its context. Both builders keep their root inactive until the last part is in place.
 * Named pictures are looked up in the album controller's atlas at the moment of building, so the
 * atlas has to be loaded before a template is built.
 */
#include "game/collections/AlbumTemplates.h"
#include "game/collections/AlbumTemplateParts.h"

#include <string>

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "game/collections/AlbumCtrl.h"
#include "game/collections/AlbumPackOpenPanel.h"
#include "game/collections/StampCard.h"
#include "game/collections/StampPack.h"
#include "game/core/localization/LocalizationText.h"
#include "game/ui/TemplateParts.h"

namespace game::AlbumTemplates {

using eng::Color;
using eng::Ref;
using eng::Vector2;
using templateparts::Rect;

// The controller and its atlas can each be absent, and either case ends in an empty sprite.
// Picture asks only once, while building, so an image made too early does not receive its sprite
// from here later.
eng::SpritePtr AlbumSprite(const std::string& name) {
    auto* ctrl = AlbumCtrl::Instance();
    auto atlas = ctrl ? ctrl->AlbumAtlas() : eng::Ref<eng::SpriteAtlas>();
    return atlas ? atlas->GetSprite(name) : eng::SpritePtr();
}

// White leaves the sprite's own colours unchanged. A caller that wants taps must turn
// raycastTarget back on after the call, as the card's frame and the pack's icon do.
Ref<eng::Image> Picture(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size,
                        const std::string& sprite, Color color) {
    auto image = Rect(name, parent, at, size)->AddComponent<eng::Image>();
    if (!sprite.empty()) image->sprite = AlbumSprite(sprite);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

Ref<eng::RichText> Caption(const std::string& name, eng::ParentArg parent, Vector2 at, Vector2 size, float fontSize,
                           Color color, const std::string& key) {
    auto go = Rect(name, parent, at, size);
    auto text = go->AddComponent<eng::RichText>();
    text->fontSize = fontSize;
    text->color = color;
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    // Without a key the text is left for its owner to fill, as with the pack's counters.
    if (!key.empty()) templateparts::Localized(text, key);
    return text;
}

namespace {
using templateparts::kPopupOrder;
using templateparts::RectOf;
using templateparts::Rect;
using templateparts::Stretch;

using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::RectTransform;
using eng::Vector2;

// A label on its own canvas group, so that it can fade by itself.
Ref<eng::Text> GroupLabel(const std::string& name, eng::ParentArg parent, Vector2 at, Ref<eng::CanvasGroup>& group) {
    auto text = Caption(name, parent, at, {120, 56}, 40, Color::White());
    // The group goes back through the reference, so one call fills both the label field and its
    // group field, such as m_PackCount and m_PackCountCG.
    group = text->GetGameObject()->AddComponent<eng::CanvasGroup>();
    group->blocksRaycasts = false;
    return text;
}

// Frame, picture, sweep light, caption, new badge and five stars; the stars'
// parent sits at the card's bottom edge. Built inactive so that the card
// wakes with its parts in place.
Ref<GameObject> BuildStampCard(eng::BuildContext& ctx) {
    auto root = Rect("StampCard", ctx.parent, {}, {280, 380});
    root->SetActive(false);
    root->AddComponent<eng::CanvasGroup>();
    auto card = root->AddComponent<StampCard>();
    card->m_Background = Picture("frame", root, {}, {280, 380}, "");
    // Picture turned taps off. Only the frame gets them back, since it is the button's target; the
    // picture, sweep and badge above it let taps through.
    card->m_Background->raycastTarget = true;
    card->m_CardImg = Picture("picture", root, {0, 10}, {260, 360}, "");
    // The sweep program draws nothing until a sweep runs its copy of the material.
    card->m_SweepLightImg = Picture("sweep", root, {0, 10}, {260, 360}, "扫光");
    // With the default material the sweep sprite would show all the time.
    card->m_SweepLightImg->material = card->m_SweepLightMat;
    card->m_CardNameText = Caption("caption", root, {0, -150}, {250, 48}, 30, Color::Black());
    card->m_NewSign = Picture("new", root, {110, 165}, {72, 40}, "新标")->GetGameObject();
    auto stars = Rect("stars", root, {0, -200}, {260, 48});
    // Star centres run from -104 to 104 in steps of 52, so the 48-wide stars leave gaps of 4 and
    // the row takes 256 of its parent's 260. m_Stars is filled from left to right, so index 2 is
    // the middle star at x 0.
    for (int i = 0; i < 5; ++i)
        card->m_Stars.push_back(
            Picture("star" + std::to_string(i + 1), stars, {-104.f + 52.f * static_cast<float>(i), 0}, {48, 48}, "星星")
                ->GetGameObject());
    auto button = root->AddComponent<eng::Button>();
    button->targetGraphic = card->m_Background;
    card->m_ClickButton = button;
    // Fetches the group added to the root before the card component.
    card->m_CanvasGroup = root->GetComponent<eng::CanvasGroup>();
    root->SetActive(true);
    return root;
}

// The dimmed layer with the title and two prompts, five stands in a row,
// six card places in two rows of three, the opened point and the two
// outside points the texts slide from.
Ref<GameObject> BuildPackOpen(eng::BuildContext& ctx) {
    auto root = GameObject::Create<RectTransform>("AlbumPackOpenPanel", ctx.parent);
    // Inactive while building: the panel and its packs should wake with every field below already
    // set, which the SetActive(true) at the end brings about.
    root->SetActive(false);
    Stretch(root);
    auto canvas = root->AddComponent<eng::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kPopupOrder;
    root->AddComponent<eng::GraphicRaycaster>();
    auto group = root->AddComponent<eng::CanvasGroup>();
    auto animation = root->AddComponent<eng::PanelAnimation>();
    animation->style = eng::PanelAnimation::Style::Fade;
    auto panel = root->AddComponent<AlbumPackOpenPanel>();
    // The panel gets both the fade animation and the group on the same root, so both act on the
    // whole screen.
    panel->albumPackOpenPanel = animation;
    panel->m_CanvasGroup = group;

    auto bg = Rect("background", root, {}, {});
    Stretch(bg);
    panel->m_Background = bg->AddComponent<eng::Image>();
    // Starts fully transparent, so the layer dims nothing until its alpha is raised.
    panel->m_Background->color = {0, 0, 0, 0};
    panel->m_BackgroundButton = bg->AddComponent<eng::Button>();
    panel->m_BackgroundButton->targetGraphic = panel->m_Background;

    // Everything below is placed from the centre of a 1920 by 1080 area, so its top and bottom
    // edges are at 540 and -540.
    auto view = Rect("view", root, {}, {1920, 1080});
    panel->m_ViewRoot = view->GetTransform();
    panel->m_Title = Caption("title", view, {0, 420}, {1200, 90}, 64, Color::White(), "Open your stamp packs!");
    panel->m_ClickTips = Caption("clickTips", view, {0, -330}, {1000, 64}, 44, Color::White(), "Tap a pack to open it");
    panel->m_SkipTips = Caption("skipTips", view, {0, -480}, {1000, 60}, 40, Color::White(), "Tap to speed up");
    // At 700 and -700 the two points lie 160 units beyond the edges of the view, so a text placed
    // there is out of sight in a view of that height.
    panel->m_TopOutsidePoint = Rect("topOutside", view, {0, 700}, {10, 10})->GetTransform();
    panel->m_BottomOutsidePoint = Rect("bottomOutside", view, {0, -700}, {10, 10})->GetTransform();

    auto packs = Rect("packs", view, {0, 40}, {1800, 400});
    // This group fades the whole row at once; each pack also gets a group of its own below, so it
    // can fade apart from the others.
    panel->m_PacksCanvasGroup = packs->AddComponent<eng::CanvasGroup>();
    for (int i = 0; i < 5; ++i) {
        // Grades count from 1 while m_StampPacks counts from 0, so grade g is at index g - 1. For
        // i = 3 the pack is grade 4 at x = -640 + 960 = 320, and the grade also picks its icon.
        const int grade = i + 1;
        auto stand = Rect("pack" + std::to_string(grade), packs, {-640.f + 320.f * static_cast<float>(i), 0}, {220, 300});
        auto pack = stand->AddComponent<StampPack>();
        pack->m_PackImg = Picture("icon", stand, {0, 20}, {160, 200}, "卡包图标" + std::to_string(grade));
        pack->m_PackImg->raycastTarget = true;
        pack->m_PackClick = stand->AddComponent<eng::Button>();
        // The icon is smaller than the stand, 160 by 200 against 220 by 300, and it alone takes
        // the taps for the button.
        pack->m_PackClick->targetGraphic = pack->m_PackImg;
        pack->m_CanvasGroup = stand->AddComponent<eng::CanvasGroup>();
        pack->m_PackCount = GroupLabel("count", stand, {0, -120}, pack->m_PackCountCG);
        pack->m_CardRemain = GroupLabel("cardsLeft", stand, {90, 110}, pack->m_CardRemainCG);
        // The count of cards left starts hidden through its object, not its group, so raising the
        // group's alpha alone does not show it.
        pack->m_CardRemain->GetGameObject()->SetActive(false);
        panel->m_StampPacks.push_back(pack);
    }
    auto cards = Rect("cards", view, {}, {1920, 1080});
    panel->m_StampCardRoot = cards->GetTransform();
    // The points are stored row by row, so index 5 is row 1, column 2, at (420, -190). Rows are
    // 420 apart and a card is 380 high with stars reaching 34 below its edge, so full-size cards
    // centred on these points keep 6 units between the upper stars and the lower card.
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 3; ++col)
            panel->m_StampCardPoints.push_back(
                Rect("cardPoint" + std::to_string(row * 3 + col), view,
                     {-420.f + 420.f * static_cast<float>(col), row == 0 ? 230.f : -190.f}, {10, 10})
                    ->GetTransform());
    panel->m_StampPackOpenedPoint = Rect("openedPoint", view, {0, -420}, {10, 10})->GetTransform();
    root->SetActive(true);
    return root;
}

}  // namespace

// A name that is already registered keeps its builder, so another builder can take the place of
// one of these by registering first, and a second call leaves both entries as they were.
void Register() {
    const std::pair<const char*, eng::Templates::Builder> builders[] = {
        {"Album/StampCard", BuildStampCard},
        {"Album/AlbumPackOpenPanel", BuildPackOpen},
    };
    for (const auto& [name, build] : builders)
        if (!eng::Templates::Has(name)) eng::Templates::Register(name, build);
    RegisterPanels();
}

}  // namespace game::AlbumTemplates
