// The map hub's buttons, texts and pictures, built under the hub when the
// main scene starts. Taps are bound by name through the hub's method table.
#include <string>

#include "engine/render/Paint.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/play/map/MapArt.h"
#include "game/ui/MainPanel.h"
#include "game/ui/PaintedAtlas.h"

namespace game {

namespace {

using eng::Color;
using eng::Vector2;
using eng::render::Paint;

// The hub's own pictures: a rounded button face in a colour, and a few shapes.
Paint Face(Color fill, Color rim, int w = 160, int h = 120) {
    // Three rounded rectangles are laid over each other, so the order of the fills matters. The
    // rim colour goes first and stays visible as a 6 pixel border: at the default 160 by 120 it
    // covers x 2 to 158, and the fill then covers x 8 to 152.
    Paint p(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    p.FillRoundRect({2, 2, fw - 4, fh - 4}, 22, rim);
    p.FillRoundRect({8, 8, fw - 16, fh - 16}, 18, fill);
    // The lighter band starts at half the height and ends 16 pixels before the far edge. For h =
    // 120 it runs from y 60 to 104, which keeps it 8 pixels inside the fill. Heights of 32 or less
    // would leave the band no height; the lowest face in the table is 80.
    p.FillRoundRect({14, fh * 0.5f, fw - 28, fh * 0.5f - 16}, 14, Color::Lerp(fill, Color::White(), 0.25f));
    return p;
}

Paint LockPicture() {
    // Drawn back to front. The bow spans y 6 to 66 and the body y 44 to 104, so the body hides the
    // lower end of the bow. The keyhole, a circle with a slot below it, comes last or the body
    // would cover it.
    Paint p(90, 110);
    p.StrokeRoundRect({22, 6, 46, 60}, 22, 10, eng::render::Hex("#8d99a6"));
    p.FillRoundRect({10, 44, 70, 60}, 12, eng::render::Hex("#c9a13b"));
    p.FillCircle({45, 68}, 9, eng::render::Hex("#5a4312"));
    p.FillRect({41, 70, 8, 20}, eng::render::Hex("#5a4312"));
    return p;
}

Paint GuideArrow() {
    // The triangle's tip is at x 6, half way down the 80 pixel height, so the arrow points left.
    Paint p(60, 80);
    p.FillPolygon({{54, 6}, {6, 40}, {54, 74}}, eng::render::Hex("#ffd54a"));
    return p;
}

const PainterTable& HubPainters() {
    // Built once, on the first call. The table holds functions, so nothing is painted by listing a
    // picture here. A key must match the name given to HubSprite exactly. Faces are mostly painted
    // at the size of their button, while hub_round is painted at 100 by 100 and reused at several
    // sizes.
    static const PainterTable table = {
        {"hub_harvest", [] { return Face(eng::render::Hex("#f2a33a"), eng::render::Hex("#8a4b10"), 200, 130); }},
        {"hub_harvestUpgrade", [] { return Face(eng::render::Hex("#f25c3a"), eng::render::Hex("#7a1f0e"), 290, 130); }},
        {"hub_pass", [] { return Face(eng::render::Hex("#6a5acd"), eng::render::Hex("#2c2366"), 360, 110); }},
        {"hub_fields", [] { return Face(eng::render::Hex("#6cbf4a"), eng::render::Hex("#2f5f1c")); }},
        {"hub_album", [] { return Face(eng::render::Hex("#e86aa6"), eng::render::Hex("#6d2147")); }},
        {"hub_story", [] { return Face(eng::render::Hex("#49b3d9"), eng::render::Hex("#1c4f61")); }},
        {"hub_barn", [] { return Face(eng::render::Hex("#c0533a"), eng::render::Hex("#5c2013")); }},
        {"hub_gems", [] { return Face(eng::render::Hex("#d94949"), eng::render::Hex("#5c1313")); }},
        {"hub_round", [] { return Face(eng::render::Hex("#3f8fd9"), eng::render::Hex("#173b5e"), 100, 100); }},
        {"hub_coinBar", [] { return Face(eng::render::Hex("#3b2a1a"), eng::render::Hex("#1c130b"), 330, 80); }},
        {"hub_offer1", [] { return Face(eng::render::Hex("#ffb300"), eng::render::Hex("#7a5200"), 130, 130); }},
        {"hub_offer2", [] { return Face(eng::render::Hex("#ff6f00"), eng::render::Hex("#7a2f00"), 130, 130); }},
        {"hub_lock", LockPicture},
        {"hub_guideArrow", GuideArrow},
    };
    return table;
}

// A hub picture from the map atlas; painted into it when the atlas lacks it.
eng::SpritePtr HubSprite(const std::string& name) {
    eng::SpriteAtlas* atlas = MapArt::MainPanelAtlas();
    // Without a map atlas the caller gets an empty sprite, and the widget is still built, just
    // without its picture.
    if (!atlas) return {};
    if (!atlas->Has(name)) {
        // Reached when the map atlas has no picture of this name, so art supplied there wins over
        // the painted one.
        eng::SpriteAtlas* painted = PaintedAtlas("atlasmainPanelUIHub", "atlasmainPanelUI", HubPainters());
        // The new sprite shares the painted one's texture and copies its rectangle, pivot and
        // scale. Adding it under the same name lets later requests find it in the map atlas. If
        // nothing was painted under that name, nothing is added.
        if (const eng::SpritePtr from = painted->GetSprite(name))
            atlas->Add(name, eng::Sprite::Create(from->texture, from->rect, from->pivot, from->pixelsPerUnit));
    }
    return atlas->GetSprite(name);
}

// Gives null when the object's transform is not a RectTransform. The callers here use the result
// unchecked, so pass objects that were created with one, as Node does.
eng::RectTransform* Rt(const eng::Ref<eng::GameObject>& go) { return dynamic_cast<eng::RectTransform*>(go->GetTransform()); }

// A rectangle anchored at `anchor` of its parent.
eng::Ref<eng::GameObject> Node(const std::string& name, eng::Transform* parent, Vector2 anchor, Vector2 at, Vector2 size) {
    // Both anchors get the same point, so the node does not stretch with its parent and `size` is
    // its real size. The offset counts from that point: {-70, -60} from anchor {1, 1} lies 70 left
    // of and 60 below the parent's top right corner.
    auto go = eng::GameObject::Create<eng::RectTransform>(name, parent);
    eng::RectTransform* r = Rt(go);
    r->SetAnchors(anchor, anchor);
    r->SetAnchoredPosition(at);
    r->SetSizeDelta(size);
    return go;
}

eng::Ref<eng::Image> Picture(const std::string& name, eng::Transform* parent, const std::string& sprite, Vector2 at,
                             Vector2 size) {
    // Pictures sit at an offset from their parent's centre. They take no raycasts, so one laid
    // over a button does not swallow that button's taps.
    auto image = Node(name, parent, {0.5f, 0.5f}, at, size)->AddComponent<eng::Image>();
    image->sprite = HubSprite(sprite);
    image->raycastTarget = false;
    return image;
}

eng::Ref<eng::Text> Label(const std::string& name, eng::Transform* parent, Vector2 at, Vector2 size, int fontSize,
                          const std::string& text = "") {
    // Like pictures, labels are centred on their parent and let taps through to the button below.
    auto label = Node(name, parent, {0.5f, 0.5f}, at, size)->AddComponent<eng::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = eng::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

eng::Ref<LocalizationText> Caption(const std::string& name, eng::Transform* parent, Vector2 at, Vector2 size,
                                   int fontSize, const std::string& key) {
    // The label starts empty and is handed to the localization component before the key is set, so
    // the component already has its text when Key runs.
    auto text = Label(name, parent, at, size, fontSize);
    auto localized = text->GetGameObject()->AddComponent<LocalizationText>();
    localized->text = text;
    localized->Key(key);
    return localized;
}

// A button with its picture, bound to the hub's handler of that name.
eng::Ref<eng::GameObject> HubButton(MainPanel& hub, const std::string& name, eng::Transform* parent, Vector2 anchor,
                                    Vector2 at, Vector2 size, const std::string& sprite, const std::string& method) {
    // Unlike Picture, the image here keeps its raycasts, since it is the area that receives the
    // tap.
    auto go = Node(name, parent, anchor, at, size);
    auto image = go->AddComponent<eng::Image>();
    image->sprite = HubSprite(sprite);
    auto button = go->AddComponent<eng::Button>();
    button->targetGraphic = image;
    // The handler is found by its string name, so renaming a method of the hub means changing the
    // string passed here as well.
    hub.BindByName(go.Get(), "onClick", method);
    return go;
}

// A feature button with its caption, and its lock on the same spot.
eng::Ref<eng::GameObject> Feature(MainPanel& hub, const std::string& name, eng::Transform* parent, Vector2 at,
                                  Vector2 size, const std::string& sprite, const std::string& key,
                                  const std::string& method, eng::Ref<eng::GameObject>* lock,
                                  const std::string& lockMethod) {
    // The button and its lock are siblings at the same spot in the parent's top right corner. Were
    // the lock a child, hiding the button would hide the lock too.
    auto go = HubButton(hub, name, parent, {1, 1}, at, size, sprite, method);
    // The caption is 36 high with its centre 18 above the lower edge, so it rests on that edge.
    // For a button 120 high the centre is at -42 and the text spans -60 to -24.
    Caption("caption", go->GetTransform(), {0, -size.y * 0.5f + 18}, {size.x, 36}, 28, key);
    // A null `lock` makes a feature without one, and `lockMethod` is then not used.
    if (lock) {
        *lock = HubButton(hub, name + "Lock", parent, {1, 1}, at, {90, 110}, "hub_lock", lockMethod);
        (*lock)->GetComponent<eng::Image>()->color = {1, 1, 1, 0.95f};
    }
    // The button starts hidden while its lock, if it has one, stays active. SceneStartFeatures
    // decides which buttons show, and HideLocks takes away the locks of those that do.
    go->SetActive(false);
    return go;
}

// An offer button whose picture turns over between two looks, with its countdown.
eng::Ref<eng::GameObject> Offer(MainPanel& hub, const std::string& name, eng::Transform* row, float x,
                                const std::string& method, eng::Ref<eng::Image>& img, eng::SpritePtr& sp1,
                                eng::SpritePtr& sp2, eng::Ref<eng::Text>* timer, eng::Ref<eng::RectTransform>* timerRt,
                                float timerY) {
    // The tap area is this outer node with a fully clear image, and the visible picture is a child
    // that takes no raycasts. The picture can change or move without altering where a tap counts.
    auto go = Node(name, row, {1, 0.5f}, {x, -40}, {130, 130});
    auto hit = go->AddComponent<eng::Image>();
    hit->color = Color::Clear();
    auto button = go->AddComponent<eng::Button>();
    button->targetGraphic = hit;
    hub.BindByName(go.Get(), "onClick", method);
    // Both looks are stored for the hub to swap later; the picture begins with the first.
    sp1 = HubSprite("hub_offer1");
    sp2 = HubSprite("hub_offer2");
    img = Picture("img", go->GetTransform(), "hub_offer1", {0, 0}, {130, 130});
    // `timer` may be null for an offer without a countdown. `timerRt` is filled only together with
    // a timer, so asking for it alone leaves it unset.
    if (timer) {
        *timer = Label("timer", go->GetTransform(), {0, timerY}, {150, 40}, 26);
        if (timerRt) *timerRt = eng::Ref<eng::RectTransform>(Rt((*timer)->GetGameObject()));
    }
    // Offers start hidden and are shown one by one as their conditions are met.
    go->SetActive(false);
    return go;
}

}  // namespace

// The player head's four pictures (above, below, left and right of its
// button), and the edge guide with its arrow and the player's picture.
void MainPanel::BuildHead() {
    // The hub can lack a head. The four pictures are then skipped, but the edge guide below is
    // still built.
    if (head) {
        // The head's own image is made clear instead of being removed, so the child pictures are
        // what the player sees.
        if (auto own = head->GetComponent<eng::Image>()) own->color = Color::Clear();
        // The order above, below, left, right must match the sides numbered 0 to 3 by HeadSide,
        // because SetHeadDirection uses that number as an index into `heads`.
        const Vector2 offsets[4] = {{0, 100}, {0, -100}, {-125, 10}, {125, 10}};
        for (size_t i = 0; i < heads.size(); ++i) {
            auto go = eng::GameObject::Create<eng::RectTransform>("head" + std::to_string(i), head->GetTransform());
            go->GetTransform()->SetLocalPosition({offsets[i].x, offsets[i].y, 0});
            auto image = go->AddComponent<eng::Image>();
            image->sprite = MapArt::MainPanelAtlas()->GetSprite(MapArt::kHead);
            image->raycastTarget = false;
            // The size comes from the sprite, so the sprite has to be set first.
            image->SetNativeSize();
            // One picture shows at a time. It is the one above until SetHeadDirection picks a
            // side.
            go->SetActive(i == 0);
            heads[i] = go;
        }
    }
    // The guide hangs under the hub itself and not under the button group, so fading UIbtn does
    // not fade it.
    headGuideObj = Node("headGuideObj", GetTransform(), {0.5f, 0.5f}, {0, 0}, {100, 100});
    headGuide = Picture("headGuide", headGuideObj->GetTransform(), "hub_guideArrow", {0, 0}, {60, 80});
    auto picture = Node("guideHead", headGuideObj->GetTransform(), {0.5f, 0.5f}, {-80, 0}, {90, 90});
    auto face = picture->AddComponent<eng::Image>();
    face->sprite = MapArt::MainPanelAtlas()->GetSprite(MapArt::kHead);
    face->raycastTarget = false;
    // Drawn over the plain head. SceneStartFeatures makes it transparent, and FbHeadChange brings
    // it back when a sprite arrives.
    fbHeadGuide = Picture("fbHeadGuide", picture->GetTransform(), "hub_round", {0, 0}, {70, 70});
    headGuideObj->SetActive(false);
}

void MainPanel::BuildHud() {
    // A second call would create every widget again and overwrite the fields pointing to the first
    // set. SceneStart also reads this flag and leaves the features alone when no HUD was built.
    if (hudBuilt) return;
    hudBuilt = true;
    eng::Transform* root = GetTransform();
    // The button group fades out during levels; it lies over the map and lets drags through where it has no button.
    auto group = Node("UIbtn", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Node gave one anchor point and no size. Anchors in opposite corners stretch the group over
    // the whole hub, so a child anchored at {1, 1} sits in the hub's top right corner.
    Rt(group)->SetAnchors({0, 0}, {1, 1});
    UIbtn = group->AddComponent<eng::CanvasGroup>();
    eng::Transform* g = group->GetTransform();

    // Coins, top left, with the add-coins button.
    auto coins = Node("coins", g, {0, 1}, {210, -55}, {330, 80});
    coins->AddComponent<eng::Image>()->sprite = HubSprite("hub_coinBar");
    // The bar is only a background. Its raycasts are off so that a drag started on it reaches the
    // map.
    coins->GetComponent<eng::Image>()->raycastTarget = false;
    moneyLabel = Label("moneyText", coins->GetTransform(), {10, 0}, {230, 60}, 40, moneyText);
    addMoneyBtn = HubButton(*this, "addMoneyBtn", coins->GetTransform(), {1, 0.5f}, {-10, 0}, {70, 70}, "hub_round",
                            "AddMoneyBtnClick");
    Label("plus", addMoneyBtn->GetTransform(), {0, 0}, {70, 70}, 48, "+");

    // Top right: settings, free coins and the login button.
    setBtn = HubButton(*this, "setBtn", g, {1, 1}, {-70, -60}, {100, 100}, "hub_round", "SetBtnClick");
    Label("gear", setBtn->GetTransform(), {0, 0}, {100, 100}, 54, "*");
    freeCoinBtn = HubButton(*this, "freeCoinBtn", g, {1, 1}, {-190, -60}, {100, 100}, "hub_round", "FreeCoinBtnClick");
    Caption("caption", freeCoinBtn->GetTransform(), {0, 0}, {100, 40}, 26, "FREE");
    // The extra node around the login button matters: FbBtnActive switches the button's parent on
    // and off. Placed straight under the group, the button would take the whole group with it.
    auto login = Node("loginBtn", g, {1, 1}, {-340, -60}, {170, 90});
    fbBtn = HubButton(*this, "fbBtn", login->GetTransform(), {0.5f, 0.5f}, {0, 0}, {170, 90}, "hub_round", "fbBtnClick");
    Caption("caption", fbBtn->GetTransform(), {0, 0}, {170, 40}, 28, "LOG IN");
    for (int i = 0; i < 1; ++i) {
        auto picture = Picture("fbHead", fbBtn->GetTransform(), "hub_round", {-60, 0}, {60, 60});
        fbHeads.push_back(picture);
    }

    // The right-hand row of offers; it moves left when the pass button shows.
    auto row = Node("UI_btns", g, {1, 1}, {-100, -96}, {900, 130});
    // With the pivot in the top right corner, the row's position names that corner. OpenPass moves
    // it from x -100 to x -550, which clears the pass button: centred at -300 and 360 wide, that
    // one reaches left to -480.
    Rt(row)->SetPivot({1, 1});
    UI_btns = eng::Ref<eng::RectTransform>(Rt(row));
    eng::Transform* r = row->GetTransform();
    // Places in the row are 140 apart for buttons 130 wide, leaving gaps of 10. The offers here
    // take -140 to -560 and the ruby button -700.
    firstPurBtn = Offer(*this, "firstPurBtn", r, -420, "FirstPurchaseBtnClick", firstPurImg, firstPurSp1, firstPurSp2,
                        &firPurTimer, &firstPurTimeRt, -20);
    fiftyEightySaleBtn = Offer(*this, "fiftyEightySaleBtn", r, -280, "Fifty_Eighty_SaleBtnClick", fiftyEightySaleImg,
                               fiftyEightySaleSp1, fiftyEightySaleSp2, &fiftyEightySaleTimerLabel,
                               &fiftyEightySaleTimeRt, 30);
    piggyBankBtn = Offer(*this, "piggyBankBtn", r, -140, "PiggyBankBtnClick", piggyBankImg, piggyBankBtnSp1,
                         piggyBankBtnSp2, &piggyBankTimerText, nullptr, -50);
    collectUpgradeSaleBtn = Offer(*this, "collectUpgradeSaleBtn", r, -560, "CollectUpgradeSaleBtnClick",
                                  collectUpgradeSaleImg, collectUpgradeSaleSp1, collectUpgradeSaleSp2, nullptr, nullptr, 0);
    // Made as a plain button because it has a single look, so it has to be hidden by hand below,
    // which Offer does for the others.
    rubyRushBtn = HubButton(*this, "rubyRushBtn", r, {1, 0.5f}, {-700, -40}, {130, 130}, "hub_gems", "RubyRushBtnClick");
    rubyRushText = Label("rubyRushText", rubyRushBtn->GetTransform(), {0, -55}, {220, 36}, 24);
    rubyRushBtn->SetActive(false);

    // The feature column on the right, each with its lock.
    passBtn = Feature(*this, "passBtn", g, {-300, -150}, {360, 110}, "hub_pass", "PASS", "PassBtnClick", &passLock,
                      "PassLockClick");
    {
        // The icon gets no sprite here. It and the banner take no raycasts, so the whole face of
        // the pass button stays tappable.
        auto icon = Node("passIcon", passBtn->GetTransform(), {0.5f, 0.5f}, {-90, 8}, {160, 80});
        passIcon = icon->AddComponent<eng::Image>();
        passIcon->raycastTarget = false;
        goldBanner = Node("goldBanner", passBtn->GetTransform(), {0.5f, 0.5f}, {90, 8}, {160, 50});
        auto banner = goldBanner->AddComponent<eng::Image>();
        banner->color = {0.96f, 0.78f, 0.2f, 1};
        banner->raycastTarget = false;
        Label("text", goldBanner->GetTransform(), {0, 0}, {160, 50}, 26, "GOLD PASS");
        // The count badge is the round picture tinted red. The hub keeps its game object because
        // MissionAwardTipsCtrl switches the badge and its number together.
        MissionAwardTips = Picture("MissionAwardTips", passBtn->GetTransform(), "hub_round", {165, 40}, {44, 44})
                               ->GetGameObject();
        MissionAwardTips->GetComponent<eng::Image>()->color = {0.9f, 0.15f, 0.15f, 1};
        MissionAwardCountText = Label("count", MissionAwardTips->GetTransform(), {0, 0}, {44, 44}, 26);
    }
    fertileFieldBtn = Feature(*this, "fertileFieldBtn", g, {-200, -263}, {160, 120}, "hub_fields", "FIELDS",
                              "FertileFieldBtnClick", &fertileFieldLock, "FertileFieldLockClick");
    harvestBtn = Feature(*this, "harvestBtn", g, {-260, -400}, {200, 130}, "hub_harvest", "MARKET", "HarvestBtnClick",
                         &harvestLock, "HarvestLockClick");
    {
        eng::Transform* h = harvestBtn->GetTransform();
        // The harvest's captions replace the feature caption.
        eng::Destroy(h->Find("caption")->GetGameObject());
        harvestBg = Picture("harvestBg", h, "hub_harvest", {0, 0}, {200, 130});
        // Present but fully transparent at the start.
        harvestBg->color = {1, 1, 1, 0};
        harvest_ShelterGo = Picture("harvest_ShelterGo", h, "hub_round", {80, 45}, {40, 40})->GetGameObject();
        // text_Market and text_Collect lie on the same spot, so just one may be active. Market
        // shows first, and ChangeText_Collect swaps them.
        text_Market = Node("text_Market", h, {0.5f, 0.5f}, {0, -30}, {200, 40});
        marketText = Caption("marketText", text_Market->GetTransform(), {-45, 0}, {110, 40}, 26, "MARKET");
        openText = Caption("openText", text_Market->GetTransform(), {50, 0}, {80, 40}, 26, "OPEN");
        text_Collect = Node("text_Collect", h, {0.5f, 0.5f}, {0, -30}, {200, 40});
        collectText = Caption("collectText", text_Collect->GetTransform(), {-35, 0}, {120, 40}, 26, "COLLECT");
        nowText = Caption("nowText", text_Collect->GetTransform(), {60, 0}, {70, 40}, 26, "NOW");
        text_Collect->SetActive(false);
        harvestShalou = Picture("harvestShalou", h, "hub_round", {-70, 15}, {44, 44})->GetGameObject();
        // Shares its spot with harvestShalou. It starts hidden, and SceneStartFeatures hides the
        // other when it shows this one.
        harvestDoubleImage = Picture("harvestDoubleImage", h, "hub_offer2", {-70, 15}, {44, 44})->GetGameObject();
        harvestDoubleImage->SetActive(false);
        harvestTimeText = Label("harveTimerText", h, {15, 20}, {130, 44}, 32, harveTimerText);
        harvestUpgradeBtnSp = HubSprite("hub_harvestUpgrade");
        // Its parent is the group, not the harvest button, so it does not depend on that button
        // being active. It is active from the start but scaled to zero, hence unseen until
        // something scales it up.
        harvestUpgradeAniRt = Picture("harvestUpgradeAniRt", g, "hub_harvestUpgrade", {0, 0}, {290, 130})->GetGameObject();
        harvestUpgradeAniRt->GetTransform()->SetLocalScale({0, 0, 0});
    }
    jigsawRecallBtn = Feature(*this, "jigsawRecallBtn", g, {-450, -400}, {160, 120}, "hub_story", "STORY",
                              "JigsawRecallButtonClick", &jigsawRecallLock, "JigsawRecallLockClick");
    albumBtn = Feature(*this, "albumBtn", g, {-200, -540}, {160, 120}, "hub_album", "ALBUM", "AlbumButtonClick",
                       &albumLock, "AlbumLockClick");
    // A second reference to the same object, not a separate rectangle.
    albumRect = albumBtn;
    // The barn has no lock, so nothing stands in its place while it is closed.
    barnBtn = Feature(*this, "barnBtn", g, {-380, -540}, {160, 120}, "hub_barn", "BARN", "BarnBtnClick", nullptr, "");
    BuildHead();
    // The locks draw above the buttons they stand in for.
    for (auto* lock : {&passLock, &fertileFieldLock, &harvestLock, &jigsawRecallLock, &albumLock})
        (*lock)->GetTransform()->SetAsLastSibling();
}

}  // namespace game
