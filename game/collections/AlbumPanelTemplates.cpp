// The album's panels drawn in code: the catalogue, the pack pages, the star
// center, the completion rewards and the help pages.
#include <string>

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelAnimation.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SnapScroll.h"
#include "game/collections/AlbumCatalogPanel.h"
#include "game/collections/AlbumCtrl.h"
#include "game/collections/AlbumIntroductionPanel.h"
#include "game/collections/AlbumPackCompletePanel.h"
#include "game/collections/AlbumStarCenterPanel.h"
#include "game/collections/AlbumTemplateParts.h"
#include "game/collections/AlbumTemplates.h"
#include "game/collections/StampPackDetail.h"
#include "game/core/localization/LocalizationText.h"
#include "game/ui/TemplateParts.h"

namespace game::AlbumTemplates {

namespace {
using namespace templateparts;
using eng::Color;
using eng::GameObject;
using eng::Ref;
using eng::Vector2;

// The catalogue builds one thumbnail and the detail view one page per index below this count, so
// changing it resizes both together. The grid positions in BuildCatalog have two rows of five, and
// its last slot is taken by the star controls.
constexpr int kPacks = 9;
constexpr int kCardsPerPage = 9;
// Alpha is 0, so an image in this colour covers its area without showing.
const Color kDim{0, 0, 0, 0};
const Color kArrow{0.95f, 0.75f, 0.25f, 1};

// Puts the button on the image's own object, so the image's rect is the tap area. The image must
// be a raycast target, or taps would pass through it.
Ref<eng::Button> Tappable(const Ref<eng::Image>& image) {
    image->raycastTarget = true;
    auto button = image->GetGameObject()->AddComponent<eng::Button>();
    button->targetGraphic = image;
    return button;
}

// A pack's view: picture, name, progress bar and text, new badge.
Ref<StampThumbnail> Thumbnail(const std::string& name, eng::ParentArg parent, Vector2 at, float scale = 1) {
    // Children are laid out for the full 300 x 340 size, and the root's scale shrinks them
    // together. With a scale of 0.9 the view covers 270 x 306 and no child position needs
    // changing.
    auto root = Rect(name, parent, at, {300, 340});
    root->GetTransform()->SetLocalScale({scale, scale, 1});
    auto bg = Box("bg", root, {}, {300, 340}, kPaper);
    auto thumb = root->AddComponent<StampThumbnail>();
    // The button belongs to the background rather than the root, because the root has no graphic
    // of its own to be tapped.
    thumb->m_StampThumbnailButton = Tappable(bg);
    thumb->m_Thumbnail = Picture("picture", root, {0, 40}, {240, 200}, "");
    thumb->m_StampName = PlainText("name", root, {0, -90}, {280, 40}, 30, kInk);
    Box("barBack", root, {0, -130}, {240, 22}, {0.8f, 0.75f, 0.65f, 1});
    // Has the same place and size as barBack and is created after it, so it covers it. The Filled
    // type lets the fill amount cut the bar while its rect stays the same, which leaves the back
    // visible for the missing part.
    thumb->m_ProgressBar = Box("bar", root, {0, -130}, {240, 22}, kGreen);
    thumb->m_ProgressBar->type = eng::Image::Type::Filled;
    thumb->m_Progress = PlainText("progress", root, {0, -130}, {240, 30}, 22, Color::White());
    thumb->m_NewSign = Picture("new", root, {120, 150}, {72, 40}, "新标")->GetGameObject();
    return thumb;
}

// The glyph is a child of the button's object, so moving or hiding the button takes the glyph with
// it.
Ref<eng::Button> Arrow(const std::string& name, eng::ParentArg parent, Vector2 at, const std::string& glyph) {
    auto button = Tappable(Box(name, parent, at, {90, 120}, kArrow));
    PlainText("glyph", button->GetGameObject(), {}, {90, 120}, 60, Color::White(), glyph);
    return button;
}

// A horizontal snapping scroll view of `pages` pages of `pageSize`; returns the content.
Ref<GameObject> Pages(eng::ParentArg parent, Vector2 at, Vector2 pageSize, int pages, Ref<eng::ScrollRect>& scroll,
                      Ref<eng::SnapScroll>& snap, Ref<GameObject>& view) {
    // The viewport is exactly one page in size and its mask clips the rest, so neighbouring pages
    // show only while scrolling. The scroll, snap and view arguments are outputs filled here.
    view = Rect("scrollView", parent, at, pageSize);
    view->AddComponent<eng::RectMask2D>();
    auto hit = view->AddComponent<eng::Image>();
    hit->color = kDim;
    // All pages lie side by side in one strip: nine pages of 1300 give a width of 11700.
    auto content = Rect("content", view, {}, {pageSize.x * static_cast<float>(pages), pageSize.y});
    // Anchor and pivot both sit at the left middle, so at x = 0 the strip's left edge meets the
    // viewport's and the first page shows. With 1300-wide pages, x = -1300 shows the second. A
    // centred pivot would start in the middle of the strip.
    RectOf(content)->SetAnchors({0, 0.5f}, {0, 0.5f});
    RectOf(content)->SetPivot({0, 0.5f});
    scroll = view->AddComponent<eng::ScrollRect>();
    scroll->content = Ref<eng::RectTransform>(RectOf(content));
    scroll->vertical = false;
    snap = view->AddComponent<eng::SnapScroll>();
    snap->scrollRect = scroll;
    return content;
}

Ref<GameObject> Page(const Ref<GameObject>& content, int i, Vector2 size) {
    // The position is the page's centre measured from the strip's left edge, hence the added half:
    // with a width of 1300, page 0 is at 650 and page 1 at 1950. The left anchor set below is what
    // makes this measure hold.
    auto page = Rect("page" + std::to_string(i + 1), content, {size.x * (0.5f + static_cast<float>(i)), 0}, size);
    RectOf(page)->SetAnchors({0, 0.5f}, {0, 0.5f});
    return page;
}

// ---------------------------------------------------------------- catalogue

Ref<GameObject> BuildCatalog(eng::BuildContext& ctx) {
    auto root = Root(ctx, "AlbumCatalogPanel", kPopupOrder, eng::PanelAnimation::Style::Fade);
    // The root stays inactive while components are added and their references filled, so that
    // Awake runs on a complete panel when the root is activated at the end.
    root->SetActive(false);
    auto panel = root->AddComponent<AlbumCatalogPanel>();
    // Fetched, not added: Root has to supply the animation for the style it was given.
    panel->albumCatalogPanel = root->GetComponent<eng::PanelAnimation>();
    auto content = Rect("content", root, {}, {1920, 1080});
    panel->m_RootTransform = Ref<eng::RectTransform>(RectOf(content));
    Box("bg", content, {}, {1800, 1040}, {0.55f, 0.78f, 0.55f, 1});
    // The thumbnails and side controls share this object and its canvas group. The close button is
    // parented to content instead, so the group's alpha leaves it alone.
    auto catalog = Rect("catalog", content, {}, {1800, 1040});
    panel->m_AlbumCatalogObj = catalog;
    panel->m_AlbumCatalogCG = catalog->AddComponent<eng::CanvasGroup>();
    // Five columns 310 apart, from x = -620 to 620, in two rows. For example, i = 7 is column 2 of
    // the second row, at (0, -190). Nine thumbnails leave the last slot, around (620, -190), free
    // for the star count and the star center button.
    for (int i = 0; i < kPacks; ++i)
        panel->m_StampThumbnails.push_back(Thumbnail("thumbnail" + std::to_string(i + 1), catalog,
                                                     {-620.f + 310.f * static_cast<float>(i % 5), i < 5 ? 190.f : -190.f}, 0.9f));
    auto stars = Rect("stars", catalog, {640, -230}, {260, 80});
    Picture("star", stars, {-80, 0}, {64, 64}, "星星");
    panel->m_StarCollected = PlainText("count", stars, {40, 0}, {160, 60}, 44, Color::White(), "0");
    // A child of the catalogue, not of the button it marks, so it can be switched on its own. The
    // star center button ends at x = 640 + 110 = 750, which puts the point on its right edge.
    panel->m_RedPoint = Box("redPoint", catalog, {760, -60}, {36, 36}, kRed)->GetGameObject();
    panel->m_TitleText = Caption("rewardTitle", catalog, {0, 440}, {900, 70}, 52, Color::White());
    panel->m_CatalogCoinLabel = PlainText("rewardLabel", catalog, {0, 385}, {700, 50}, 38, {1, 0.9f, 0.3f, 1});
    panel->m_StarCenterBtn = Tappable(Box("starCenter", catalog, {640, -60}, {220, 90}, kArrow));
    Localized(PlainText("caption", panel->m_StarCenterBtn->GetGameObject(), {}, {220, 90}, 30, Color::White()), "STAR CENTER");
    panel->m_IntroductionBtn = Tappable(Box("help", catalog, {-820, 440}, {90, 90}, kArrow));
    PlainText("glyph", panel->m_IntroductionBtn->GetGameObject(), {}, {90, 90}, 56, Color::White(), "?");
    panel->m_GetPacksBtn = Tappable(Box("getPacks", catalog, {640, -400}, {260, 90}, kGreen));
    Localized(PlainText("caption", panel->m_GetPacksBtn->GetGameObject(), {}, {260, 90}, 30, Color::White()), "GET PACKS");
    auto close = Box("close", content, {830, 450}, {90, 90}, kRed);
    panel->m_CloseImage = close;
    panel->m_CloseBtn = Tappable(close);
    panel->m_CloseButtonSprites = {AlbumSprite("关闭"), AlbumSprite("返回")};
    // Activation comes last, after every reference above is set.
    root->SetActive(true);
    return root;
}

// ---------------------------------------------------------------- pack pages

Ref<GameObject> BuildDetail(eng::BuildContext& ctx) {
    // Takes its place directly under the given parent instead of going through Root, so it gets no
    // panel animation and must add its own canvas group.
    auto root = Rect("StampPackDetail", ctx.parent, {}, {1800, 1040});
    root->SetActive(false);
    root->AddComponent<eng::CanvasGroup>();
    auto detail = root->AddComponent<StampPackDetail>();
    detail->m_StampThumbnail = Thumbnail("header", root, {-720, 300}, 0.8f);
    detail->m_Title = Caption("rewardTitle", root, {-720, 60}, {320, 60}, 36, Color::White());
    detail->m_DetailCoinLabel = PlainText("rewardLabel", root, {-720, 10}, {320, 50}, 32, {1, 0.9f, 0.3f, 1});
    Ref<GameObject> view;
    const Vector2 pageSize{1300, 1000};
    auto content = Pages(root, {140, 0}, pageSize, kPacks, detail->m_ScrollRect, detail->m_SnapScroller, view);
    // Groups are pushed in page order, so the index of a group is also the index of its page in
    // the scroll view.
    for (int p = 0; p < kPacks; ++p) {
        auto page = Page(content, p, pageSize);
        auto group = page->AddComponent<StampCardGroup>();
        for (int c = 0; c < kCardsPerPage; ++c) {
            // The card template has to be registered before this builder runs. A card that can't
            // be made is skipped, which leaves the group shorter and moves later cards down an
            // index: if the third fails, the fourth takes index 2.
            auto card = eng::Templates::Instantiate("Album/StampCard", page->GetTransform(), ctx.bundle);
            if (!card) continue;
            // Five cards above and four below, 240 apart: c = 6 is column 1 of the lower row, at
            // (-240, -230).
            RectOf(card)->SetAnchoredPosition(
                {-480.f + 240.f * static_cast<float>(c % 5), c < 5 ? 230.f : -230.f});
            card->GetTransform()->SetLocalScale({0.75f, 0.75f, 1});
            group->m_StampCards.push_back(card->GetComponent<StampCard>());
        }
        detail->m_StampCardGroups.push_back(group);
    }
    // The page view spans x = -510 to 790 and this arrow -545 to -455, so they overlap. Creating
    // the arrows after the view puts them in front of it.
    detail->m_LeftButton = Arrow("left", root, {-500, 0}, "<");
    detail->m_RightButton = Arrow("right", root, {840, 0}, ">");
    // The lambdas capture their own copy of the reference, since the local variable is gone by the
    // time a button is tapped. They check it on each tap before turning the page.
    auto snap = detail->m_SnapScroller;
    detail->m_LeftButton->onClick.Add([snap] {
        if (snap) snap->PreviousPage();
    });
    detail->m_RightButton->onClick.Add([snap] {
        if (snap) snap->NextPage();
    });
    root->SetActive(true);
    return root;
}

// ---------------------------------------------------------------- star center

Ref<GameObject> BuildStarCenter(eng::BuildContext& ctx) {
    auto root = Root(ctx, "AlbumStarCenterPanel", kPopupOrder, eng::PanelAnimation::Style::Fade);
    // Inactive until the end for a firm reason: the Awake of both the panel and its items connects
    // buttons once and passes over null ones, so a button assigned after Awake would never
    // respond.
    root->SetActive(false);
    auto panel = root->AddComponent<AlbumStarCenterPanel>();
    panel->albumStarCenterPanel = root->GetComponent<eng::PanelAnimation>();
    auto card = Card(root, {1700, 900});
    Localized(PlainText("title", card, {0, 380}, {900, 80}, 56, kInk), "STAR CENTER");
    Picture("star", card, {560, 380}, {64, 64}, "星星");
    panel->m_StarsCollectedText = Caption("stars", card, {680, 380}, {160, 60}, 44, kInk);
    // Shelves are 290 wide and 320 apart, from x = -640 to 640, leaving gaps of 30. The panel
    // gives offers to shelves by index, so a further offer needs a further shelf here.
    for (int i = 0; i < 5; ++i) {
        auto shelf = Box("item" + std::to_string(i + 1), card, {-640.f + 320.f * static_cast<float>(i), -20}, {290, 560},
                         {0.93f, 0.86f, 0.7f, 1})->GetGameObject();
        auto item = shelf->AddComponent<StarCenterItem>();
        // Each shelf gets both the wild and the +5 picture whatever its offer holds. Exchange uses
        // their transforms as the starting points of the reward animations.
        item->m_WildTransform = Box("wild", shelf, {-60, 120}, {100, 130}, {0.55f, 0.35f, 0.85f, 1})->GetTransform();
        item->m_Add5Transform = Box("add5", shelf, {60, 120}, {100, 130}, {0.25f, 0.6f, 0.9f, 1})->GetTransform();
        PlainText("plus5", item->m_Add5Transform->GetGameObject(), {}, {100, 130}, 40, Color::White(), "+5");
        Picture("star", shelf, {-50, -100}, {56, 56}, "星星");
        item->m_StarsCostText = Caption("cost", shelf, {40, -100}, {140, 56}, 40, kInk);
        item->m_ExchangeButton = Tappable(Box("exchange", shelf, {0, -210}, {220, 80}, kGreen));
        Localized(PlainText("caption", item->m_ExchangeButton->GetGameObject(), {}, {220, 80}, 30, Color::White()),
                  "EXCHANGE");
        panel->m_StarCenterItems.push_back(item);
    }
    panel->m_CloseButton = Tappable(Box("close", card, {800, 420}, {80, 80}, kRed));
    panel->m_IntroductionButton = Tappable(Box("help", card, {-800, 420}, {80, 80}, kArrow));
    PlainText("glyph", panel->m_IntroductionButton->GetGameObject(), {}, {80, 80}, 50, Color::White(), "?");
    root->SetActive(true);
    return root;
}

// ---------------------------------------------------------------- completion

Ref<GameObject> BuildPackComplete(eng::BuildContext& ctx) {
    auto root = Root(ctx, "AlbumPackCompletePanel", kPopupOrder, eng::PanelAnimation::Style::Fade);
    root->SetActive(false);
    auto panel = root->AddComponent<AlbumPackCompletePanel>();
    panel->albumPackCompletePanel = root->GetComponent<eng::PanelAnimation>();
    panel->m_CanvasGroup = root->GetComponent<eng::CanvasGroup>();
    // Separate from the view and stretched over the whole root, so the backdrop can change colour
    // without touching the contents. It starts at alpha 0.
    auto bg = Rect("background", root, {}, {});
    Stretch(bg);
    panel->m_Background = bg->AddComponent<eng::Image>();
    panel->m_Background->color = {0, 0, 0, 0};
    auto view = Rect("view", root, {}, {1920, 1080});
    // A second canvas group below the root's, so the contents can fade while the background keeps
    // its own alpha.
    panel->m_ViewRootCanvasGroup = view->AddComponent<eng::CanvasGroup>();
    panel->m_ContentText = Caption("content", view, {0, 400}, {1400, 80}, 56, Color::White());
    auto rows = Rect("rows", view, {0, 60}, {1800, 400});
    panel->m_StampThumbnailRoot = rows->GetTransform();
    panel->m_StampThumbnailTemplate = Thumbnail("rowTemplate", rows, {}, 1);
    auto coins = Rect("coins", view, {0, -250}, {400, 80});
    panel->m_CoinTransform = Box("coin", coins, {-100, 0}, {70, 70}, {1, 0.8f, 0.2f, 1})->GetTransform();
    panel->m_CoinAmountText = Caption("amount", coins, {60, 0}, {240, 70}, 50, Color::White());
    panel->m_CollectButton = Tappable(Box("collect", view, {0, -400}, {320, 100}, kGreen));
    Localized(PlainText("caption", panel->m_CollectButton->GetGameObject(), {}, {320, 100}, 40, Color::White()),
              "COLLECT");
    root->SetActive(true);
    return root;
}

// ---------------------------------------------------------------- help

Ref<GameObject> BuildIntroduction(eng::BuildContext& ctx) {
    auto root = Root(ctx, "AlbumIntroductionPanel", kPopupOrder, eng::PanelAnimation::Style::Fade);
    root->SetActive(false);
    auto panel = root->AddComponent<AlbumIntroductionPanel>();
    panel->albumIntroductionPanel = root->GetComponent<eng::PanelAnimation>();
    panel->m_CanvasGroup = root->GetComponent<eng::CanvasGroup>();
    auto bg = Rect("background", root, {}, {});
    Stretch(bg);
    panel->m_Background = bg->AddComponent<eng::Image>();
    panel->m_Background->color = {0, 0, 0, 0};
    auto content = Rect("content", root, {}, {1920, 1080});
    panel->m_Root = Ref<eng::RectTransform>(RectOf(content));
    panel->m_RootCanvasGroup = content->AddComponent<eng::CanvasGroup>();
    Ref<GameObject> view;
    const Vector2 pageSize{1400, 800};
    // The count of 4 here must match the loop below, because it sets the strip's width: 4 x 1400 =
    // 5600. A fifth page would need both changed and a text under the key AlbumHelp5.
    auto pages = Pages(content, {}, pageSize, 4, panel->m_ScrollRect, panel->m_SimpleScrollSnap, view);
    panel->m_ScrollView = view;
    for (int i = 0; i < 4; ++i) {
        auto page = Page(pages, i, pageSize);
        Box("paper", page, {}, {1300, 760}, kPaper);
        Localized(PlainText("text", page, {}, {1100, 600}, 44, kInk), "AlbumHelp" + std::to_string(i + 1));
    }
    // The page view reaches x = -700 to 700 and the arrows start at 735 on either side, so they
    // never cover a page.
    panel->m_LeftButton = Arrow("left", content, {-780, 0}, "<");
    panel->m_RightButton = Arrow("right", content, {780, 0}, ">");
    auto snap = panel->m_SimpleScrollSnap;
    panel->m_LeftButton->onClick.Add([snap] {
        if (snap) snap->PreviousPage();
    });
    panel->m_RightButton->onClick.Add([snap] {
        if (snap) snap->NextPage();
    });
    panel->m_CloseButton = Tappable(Box("close", content, {700, 440}, {80, 80}, kRed));
    root->SetActive(true);
    return root;
}

}  // namespace

// Only stores the builder functions under their names; no panel is built here. A name already
// present is left as it is, so repeated calls change nothing and a builder registered earlier
// wins.
void RegisterPanels() {
    const std::pair<const char*, eng::Templates::Builder> builders[] = {
        {"Album/AlbumCatalogPanel", BuildCatalog},       {"Album/StampPackDetail", BuildDetail},
        {"Album/AlbumStarCenterPanel", BuildStarCenter}, {"Album/AlbumPackCompletePanel", BuildPackComplete},
        {"Album/AlbumIntroductionPanel", BuildIntroduction},
    };
    for (const auto& [name, build] : builders)
        if (!eng::Templates::Has(name)) eng::Templates::Register(name, build);
}

}  // namespace game::AlbumTemplates
