/*
 * Runs the coin shop: it lays out six bundle cards and up to eight coin rows, credits what was
 * bought and animates the coins towards the counters. Opening goes through PURCHASE_PANEL_ACTIVE,
 * which picks the card to highlight from the current ticket price and builds the short layout;
 * MoreBtnClick swaps that for the full list. A purchase handler calls Grant, which credits the
 * player, starts the flight and closes the shop. The video row shares its step count and its
 * isAwarding lock with the free-coins hub, so both places move the same bar. Closing by the button
 * may lead on to the first-purchase offer or to that hub.
 */
#include "game/shop/PurchasePanel.h"

#include "engine/app/Application.h"
#include "engine/math/Random.h"
#include "engine/sdk/Store.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Ctrl.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/play/board/Model.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/AnalyticsManager.h"
#include "game/shop/ADManager.h"
#include "game/shop/FiftyEightySalePanel.h"
#include "game/shop/FirstPurPanel.h"
#include "game/shop/Multi_FuncPanel.h"
#include "game/shop/ShopSprites.h"
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"

namespace game {

namespace {

// Local y of the bundle card places (first, second, ...) and of the coin row places.
constexpr float kBundlePlaceY[6] = {160, -160, -480, -800, -1120, -1440};
// Eight places are enough: MainState orders seven rows without the video row and eight with it.
constexpr float kRowPlaceY[8] = {0, -150, -300, -450, -600, -750, -900, -1050};

// The boosters that come with a bundle. The coins are not here; Grant takes them from
// ItemCoinCountBundle at the same index.
struct BundleContents {
    int undo, wild, freePlays, add5;
};
// Values are positional, in the order undo, wild, free plays, +5. The second row therefore gives
// 10 undos, 1 wild, 3 free plays and 2 of +5. Reordering the struct's fields would silently change
// every bundle.
constexpr BundleContents kBundles[6] = {{5, 1, 1, 1}, {10, 1, 3, 2}, {15, 5, 5, 5},
                                        {35, 10, 10, 10}, {50, 15, 15, 15}, {80, 30, 30, 30}};

void PlaceLocalY(const eng::Ref<eng::GameObject>& go, float y) {
    if (!go) return;
    eng::Vector3 p = go->GetTransform()->LocalPosition();
    go->GetTransform()->SetLocalPosition({p.x, y, p.z});
}

eng::Vector3 PositionOf(const eng::Ref<eng::GameObject>& go, eng::Vector3 fallback) {
    return go ? go->GetTransform()->Position() : fallback;
}

// False as well when there is no ad manager, so callers may use the manager without a null test
// once this has returned true.
bool VideoLoaded() {
    auto ads = Ctrl::GetInstance()->adManager;
    return ads && !ads->thereIsNoAds;
}

void Notice(TipsType type) {
    if (NoAdsPanel* notice = NoAdsPanel::GetInstance()) {
        notice->tipsType = type;
        notice->NOADS_PANEL_ACTIVE(true);
    }
}

}  // namespace

PurchasePanel* PurchasePanel::GetInstance() { return MyUIManager::GetInstance()->GetPanel<PurchasePanel>().Get(); }

void PurchasePanel::Awake() {
    if (!purchasePanel) purchasePanel = GetComponent<eng::PanelAnimation>();
}

// Finds the parent for flying copies once and keeps it: first the cached reference, then the scene
// object, then one made here.
eng::GameObject* PurchasePanel::Field() {
    // The flying copies live on the scene's "purchaseField", which stays visible while the shop is closed.
    if (!purchaseField)
        if (auto field = eng::GameObject::Find("purchaseField")) purchaseField = field;
    // The replacement is created under the shop's parent, not under the shop, so hiding the shop
    // does not hide it. Its canvas overrides sorting to draw the copies at order 8.
    if (!purchaseField) {
        auto field = eng::GameObject::Create<eng::RectTransform>("purchaseField", GetTransform()->Parent());
        auto canvas = field->AddComponent<eng::Canvas>();
        canvas->overrideSorting = true;
        canvas->sortingOrder = 8;
        purchaseField = field;
    }
    return purchaseField.Get();
}

// Reports the held references to the visitor, arrays element by element. A reference field added
// to the class has to be added here too, or the visitor will not see it.
void PurchasePanel::VisitRefs(eng::RefVisitor& v) {
    v(purchasePanel);
    v(closeBtn);
    v(moreBtn);
    v(moneyADBtn);
    v(aLLObj);
    for (auto& b : BundleItem) {
        v(b.bg);
        for (auto& p : b.propImages) v(p);
    }
    for (auto& m : MoneyItem) v(m);
    v(MoneysItemObj);
    v(sr);
    v(bundleItemMask);
    v(bg2rt);
    v(prePurchaseObj);
    v(purchaseField);
    for (auto& i : purchaseImage2) v(i);
    for (auto& b : buyButtons) v(b);
    v(tipsImageBG);
    v(noNetTipsText);
    v(purChaseFailedTipsText);
    v(slider);
    v(sliderText);
    v(adAwardMoneyText);
    v(wildAward);
}

// ---- show and hide -------------------------------------------------------------

void PurchasePanel::ShowPanel() {
    // Set before the lookup, so the flag reads true even if the registry returns no panel;
    // otherwise PURCHASE_PANEL_ACTIVE sets it again.
    isShowing = true;
    if (PurchasePanel* shop = GetInstance()) shop->PURCHASE_PANEL_ACTIVE(true);
}

// Showing and hiding share the animation, flag and mask steps; only showing goes on to clear
// isPurchase and rebuild the layout. An isPurchase set by Grant therefore survives the close and
// lasts until the next opening.
void PurchasePanel::PURCHASE_PANEL_ACTIVE(bool b) {
    setPanelActive(purchasePanel, b, panelID);
    isActiving = b;
    isShowing = b;
    if (MyGameManager::GetInstance()->gameState != GameState::Waiting)
        if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    if (!b) return;
    isPurchase = false;
    MainState();
    RefreshSliderText();
}

// Returns the first pack holding more coins than ten tickets. With a ticket of 500 it looks for
// more than 5000 coins; a pack of exactly 5000 is passed over. When no pack is large enough the
// last index, 5, is used, so the result is a valid card index.
int PurchasePanel::CompareTicketFor(float ticket) {
    for (int i = 0; i < 6; ++i)
        if (ticket * 10 < static_cast<float>(ItemCoinCountBundle[static_cast<size_t>(i)])) return i;
    return 5;
}

int PurchasePanel::CompareTicket() {
    return CompareTicketFor(StreakBonus::TicketPriceJudgeTemp(LevelDate::GetInstance()->OpenLevelCount()));
}

void PurchasePanel::MainState() { MainState(CompareTicket()); }

// Builds the short layout around card h, which must be 0 to 5 because it indexes the cards
// directly. It sets everything that AllState changes apart from the bg2rt position, which
// OutAnimComplete restores.
void PurchasePanel::MainState(int h) {
    // Every card goes back to the plain look first, since h may differ from the previous opening
    // and the old highlight would otherwise remain.
    for (auto& card : BundleItem) {
        if (card.bg) {
            card.bg->sprite = ShopSprite("商店-内容底大蓝");
            card.bg->material.clear();
        }
        for (auto& p : card.propImages)
            if (p) p->sprite = ShopSprite("商店-内容数字底蓝");
    }
    if (MoneysItemObj) MoneysItemObj->GetTransform()->SetLocalPosition({0, 175, 0});
    if (sr) sr->SetEnabled(false);
    if (bundleItemMask) bundleItemMask->SetEnabled(true);

    // The highlighted card first, its neighbour second, the others after in order.
    const int neighbour = h == 5 ? 4 : h + 1;
    // Places 0 and 1 are taken by the highlighted card and its neighbour, so the rest count from
    // 2. For h = 2, card 2 sits at 160, card 3 at -160, then cards 0, 1, 4 and 5 at -480, -800,
    // -1120 and -1440.
    int place = 2;
    for (int i = 0; i < 6; ++i) {
        const auto& card = BundleItem[static_cast<size_t>(i)];
        if (!card.bg) continue;
        const float y = i == h ? kBundlePlaceY[0] : i == neighbour ? kBundlePlaceY[1] : kBundlePlaceY[place++];
        PlaceLocalY(card.bg->GetGameObject(), y);
    }
    auto& top = BundleItem[static_cast<size_t>(h)];
    if (top.bg) {
        top.bg->material = flash_material;
        top.bg->sprite = ShopSprite("商店-内容底大黄");
    }
    for (auto& p : top.propImages)
        if (p) p->sprite = ShopSprite("商店-内容数字底");
    flash_materialIndex = h;

    // Coin rows: the video row leads while a video can be watched.
    std::vector<int> order;
    const bool video = VideoLoaded() && !Multi_FuncPanel::FreeCoinRewardLimit();
    if (MoneyItem[7]) MoneyItem[7]->SetActive(video);
    // Unlike the cards, the rows wrap round after the last pack. For h = 5 with a video the order
    // becomes 7, 5, 0, 6, 1, 2, 3, 4; without one it is 5, 0, 1, 6, 2, 3, 4. Row 6 is fourth in
    // both cases.
    if (video) order = {7, h, (h + 1) % 6};
    else order = {h, (h + 1) % 6, (h + 2) % 6};
    order.push_back(6);
    if (MoneyItem[6]) MoneyItem[6]->SetActive(true);
    for (int i = 0; i < 6; ++i)
        if (std::find(order.begin(), order.end(), i) == order.end()) order.push_back(i);
    for (size_t k = 0; k < order.size(); ++k) PlaceLocalY(MoneyItem[static_cast<size_t>(order[k])], kRowPlaceY[k]);
}

// Switches to the full list: cards and coin packs in index order, rows 6 and 7 hidden, and the
// coin block lowered from 175 to -676.6 below the cards. The next opening returns to the short
// layout through MainState.
void PurchasePanel::AllState() {
    flash_materialIndex = 0;
    for (int i = 0; i < 6; ++i) {
        auto& card = BundleItem[static_cast<size_t>(i)];
        if (card.bg) {
            card.bg->material.clear();
            PlaceLocalY(card.bg->GetGameObject(), kBundlePlaceY[i]);
        }
    }
    if (MoneyItem[6]) MoneyItem[6]->SetActive(false);
    if (MoneyItem[7]) MoneyItem[7]->SetActive(false);
    for (int i = 0; i < 6; ++i) PlaceLocalY(MoneyItem[static_cast<size_t>(i)], kRowPlaceY[i]);
    if (MoneysItemObj) MoneysItemObj->GetTransform()->SetLocalPosition({0, -676.6f, 0});
    if (sr) sr->SetEnabled(true);
    if (bundleItemMask) bundleItemMask->SetEnabled(false);
}

void PurchasePanel::MoreBtnClick() {
    AllState();
    // This offset stays until the hide animation ends, where OutAnimComplete puts the object back
    // at -658.
    if (bg2rt) bg2rt->GetTransform()->SetLocalPosition({0, -2000, 0});
}

void PurchasePanel::OutAnimComplete() {
    if (sr) sr->SetEnabled(false);
    if (bg2rt) bg2rt->GetTransform()->SetLocalPosition({0, -658, 0});
    // Cleared only at this point because CloseBtnClick reads the flag after it has started the
    // hide, to learn whether a video was watched during this visit.
    isWatchAD = false;
    // The IsExist test comes first because asking for the instance would create a hub merely to
    // reset its flag.
    if (MyUIManager::GetInstance()->IsExist<Multi_FuncPanel>()) Multi_FuncPanel::GetInstance()->isAwarding = false;
}

// Scales the content in proportion to the panel's width: 1738.7 gives 1, and half of that gives
// 0.5. A width of zero, or a transform that is not a RectTransform, leaves the scale alone instead
// of shrinking the content to nothing.
void PurchasePanel::SetPanelScale() {
    if (!aLLObj) return;
    float width = 0;
    if (auto* rect = dynamic_cast<eng::RectTransform*>(GetTransform())) width = rect->GetRect().width;
    if (width <= 0) return;
    MyUIBase::SetPanelScale(aLLObj.Get(), width / 1738.7f);
}

// Reads the saved count, not the hub's copy, and sets the bar without firing its change callback.
// A count of 3 gives 0.6 and "3 / 5".
void PurchasePanel::RefreshSliderText() {
    const int count = TaskDate::GetInstance()->WatchVideoCount();
    if (slider) slider->SetValueWithoutNotify(static_cast<float>(count) * 0.2f);
    if (sliderText) sliderText->text = std::to_string(count) + " / 5";
    if (adAwardMoneyText) adAwardMoneyText->text = Model::numberHandle(std::to_string(Multi_FuncPanel::AwardMoneyJudge()));
}

// ---- grants --------------------------------------------------------------------

void PurchasePanel::Grant(int item) {
    // Items 0 to 5 are bundles and 6 to 11 are plain coin packs. Both kinds share one coin table,
    // so item 9 becomes index 3 and pays the same coins as bundle 3, without the boosters. The
    // picture is still looked up by the full item number.
    const bool bundle = item < 6;
    const int index = bundle ? item : item - 6;
    // Packs 5 and 6 start their flight once the shop is closed.
    const bool flightAfterClose = !bundle && index >= 4;
    if (!flightAfterClose) PurchaseButtonClick(purchaseImage2[static_cast<size_t>(item)], bundle);
    PlayerInfo* player = PlayerInfo::GetInstance();
    // Started on the player object and not on this panel, which is about to be closed a few lines
    // below.
    player->StartRoutine(player->GetMoney(ItemCoinCountBundle[static_cast<size_t>(index)], player->Money(), true, true,
                                          false, 1.8f, true));
    if (bundle) {
        const BundleContents& c = kBundles[index];
        player->RevokeCount(player->RevokeCount() + c.undo);
        player->WildCardCount(player->WildCardCount() + c.wild);
        player->FreePlayCount(player->FreePlayCount() + c.freePlays);
        player->Add5Count(player->Add5Count() + c.add5);
    }
    isPurchase = true;
    // A grant that arrives while the shop is not open skips the close, and so leaves the mask and
    // the panel state untouched.
    if (isActiving) PURCHASE_PANEL_ACTIVE(false);
    if (flightAfterClose) PurchaseButtonClick(purchaseImage2[static_cast<size_t>(item)], false);
}

// The Big handlers map to items 0 to 5 and the Small ones to 6 to 11. Small5 and Small6 are the
// two whose flight waits for the close.
void PurchasePanel::Big1PurchaseBtnClick() { Grant(0); }
void PurchasePanel::Big2PurchaseBtnClick() { Grant(1); }
void PurchasePanel::Big3PurchaseBtnClick() { Grant(2); }
void PurchasePanel::Big4PurchaseBtnClick() { Grant(3); }
void PurchasePanel::Big5PurchaseBtnClick() { Grant(4); }
void PurchasePanel::Big6PurchaseBtnClick() { Grant(5); }
void PurchasePanel::Small1PurchaseBtnClick() { Grant(6); }
void PurchasePanel::Small2PurchaseBtnClick() { Grant(7); }
void PurchasePanel::Small3PurchaseBtnClick() { Grant(8); }
void PurchasePanel::Small4PurchaseBtnClick() { Grant(9); }
void PurchasePanel::Small5PurchaseBtnClick() { Grant(10); }
void PurchasePanel::Small6PurchaseBtnClick() { Grant(11); }

// ---- the coin flight -----------------------------------------------------------

void PurchasePanel::PurchaseButtonClick(const eng::Ref<eng::Image>& image, bool isBigPruchase) {
    auto ui = MyUIManager::GetInstance();
    const eng::Vector3 start = image ? image->GetTransform()->Position() : GetTransform()->Position();
    eng::Ref<eng::GameObject> mapCoins = ui->mainPanel ? ui->mainPanel->moneyImage : eng::Ref<eng::GameObject>();
    eng::Ref<eng::GameObject> levelCoins = ui->playPanel ? ui->playPanel->moneyImage : eng::Ref<eng::GameObject>();
    // Targets fall back in a chain: no map icon means the start position, and no level icon means
    // the map target. With neither icon the copies end where they began, so the code below needs
    // no null checks on targets.
    const eng::Vector3 mapTarget = PositionOf(mapCoins, start);
    const eng::Vector3 levelTarget = PositionOf(levelCoins, mapTarget);
    eng::GameObject* field = Field();

    eng::Sequence seq = eng::Tweens::NewSequence();
    flight = seq;
    if (isBigPruchase && prePurchaseObj) {
        auto items = eng::Instantiate(prePurchaseObj, field, false);
        items->SetActive(true);
        // Images are collected before any tween is set up, because their number decides when the
        // icon pulse and the group's removal happen.
        std::vector<eng::Ref<eng::Image>> images;
        for (int k = 0; k < items->GetTransform()->ChildCount(); ++k)
            if (auto img = items->GetTransform()->GetChild(k)->GetGameObject()->GetComponent<eng::Image>())
                images.push_back(img);
        for (size_t k = 0; k < images.size(); ++k) {
            auto img = images[k];
            eng::Transform* t = img->GetTransform();
            t->SetPosition(start);
            eng::Tweens::Move(t, {start.x + eng::Random::Range(-1.5f, 1.5f), start.y + eng::Random::Range(-1.5f, 1.5f),
                                  start.z},
                              0.75f)
                .SetEase(eng::Ease::OutBack);
            // Image k leaves at 0.5 + 0.1k seconds and travels for 1.2, so the third one (k = 2)
            // leaves at 0.7 and lands at 1.9. The callback holds a reference and tests it, since
            // the object may be gone by then.
            const float at = 0.1f * static_cast<float>(k);
            eng::Ref<eng::GameObject> go = img->GetGameObject();
            seq.Insert(0.5f + at, eng::Tweens::Move(t, mapTarget, 1.2f).SetEase(eng::Ease::InOutQuad).OnComplete([go] {
                if (go) eng::Destroy(go);
            }));
            seq.Insert(1.6f + at, eng::Tweens::Fade(img, 0, 0.2f));
        }
        // The last of n images lands at 1.6 + 0.1n. With five images that is 2.1 s: the map icon
        // starts growing at 1.7, and at 2.3 it shrinks back and the empty group is destroyed.
        // Changing the flight times means changing these too.
        const float n = static_cast<float>(images.size());
        if (mapCoins) {
            seq.Insert(1.2f + 0.1f * n, eng::Tweens::Scale(mapCoins->GetTransform(), 1.2f, 0.2f));
            seq.Insert(1.8f + 0.1f * n, eng::Tweens::Scale(mapCoins->GetTransform(), 1.f, 0.2f));
        }
        // The emptied group goes once its last image has landed.
        seq.InsertCallback(1.8f + 0.1f * n, [items] {
            if (items) eng::Destroy(items);
        });
    }
    Multi_FuncPanel* hub = Multi_FuncPanel::GetInstance();
    // The hub is needed only for its coin template; without a hub or template the coin part is
    // skipped. These coins head for the level's icon, while the bundle pictures above head for the
    // map's.
    for (int j = 0; j < 10 && hub && hub->preRotateMoney; ++j) {
        auto coin = hub->GenerateRotateMoney(start, field);
        eng::Transform* t = coin->GetTransform();
        eng::Tweens::Move(t, {start.x + eng::Random::Range(-1.f, 1.f), start.y + eng::Random::Range(-1.f, 1.f), start.z},
                          0.75f)
            .SetEase(eng::Ease::OutBack);
        // Coins leave 0.05 s apart, from 0.7 to 1.15, and the last lands at 2.35. The icons below
        // grow at 1.7 and shrink from 2.5, so the pulse spans all the landings.
        const float at = 0.05f * static_cast<float>(j);
        seq.Insert(0.7f + at, eng::Tweens::Move(t, levelTarget, 1.2f).SetEase(eng::Ease::InOutQuad).OnComplete([coin] {
            if (coin) eng::Destroy(coin);
        }));
        if (auto img = coin->GetComponent<eng::Image>()) seq.Insert(1.7f + at, eng::Tweens::Fade(img, 0, 0.2f));
    }
    for (const auto& icon : {levelCoins, mapCoins}) {
        if (!icon) continue;
        seq.Insert(1.7f, eng::Tweens::Scale(icon->GetTransform(), 1.2f, 0.2f));
        seq.Insert(2.5f, eng::Tweens::Scale(icon->GetTransform(), 1.f, 0.2f));
    }
}

// ---- closing -------------------------------------------------------------------

void PurchasePanel::CloseBtnClick() {
    // The hide starts first; what follows picks at most one next panel, with the first-purchase
    // offer going before the free-coins hub.
    PURCHASE_PANEL_ACTIVE(false);
    PlayerInfo* player = PlayerInfo::GetInstance();
    TaskDate* task = TaskDate::GetInstance();
    // Once isHaveShow is set the checks below are skipped and the offer is chosen straight away.
    bool firstPur = FirstPurPanel::isHaveShow;
    if (!firstPur && !Date::GetInstance()->IsFirstPurChase() && !player->IsHaveBuySth() &&
        !FiftyEightySalePanel::IsFiftyEightySaleActiving()) {
        const float ticket = StreakBonus::TicketPriceJudgeTemp(LevelDate::GetInstance()->OpenLevelCount());
        const float coins = static_cast<float>(player->Money());
        // With a ticket of 1000, fewer than 5000 coins brings the offer at once, 5000 to 14999
        // brings it subject to the age test and the random draw, and 15000 or more does not bring
        // it.
        if (coins < 5 * ticket) {
            firstPur = true;
        } else if (coins < 15 * ticket) {
            // Counts calendar days from the date reached one hour after the start time. A start at
            // 23:30 on the 1st counts from the 2nd, and since more than one day must have passed,
            // the draw begins on the 4th. This local hides the member of the same name, which the
            // switch further down reads.
            const eng::DateTime from = (task->FirstPurStartTime() + eng::TimeSpan::FromHours(1)).Date();
            const double days = (eng::Clock::Today() - from).TotalDays();
            firstPur = days > 1 && eng::Random::Range(0, 2) == 0;
        }
    }
    if (firstPur) {
        auto offer = MyUIManager::GetInstance()->GetPanel<FirstPurPanel>();
        if (offer) offer->isAfterPurchase = true;
        switch (from) {
            case 1: FirstPurPanel::firPurFrom = FirPurFrom::Buy; break;
            case 2: FirstPurPanel::firPurFrom = FirPurFrom::Ticket; break;
            case 3: FirstPurPanel::firPurFrom = FirPurFrom::Add5; break;
            case 4: FirstPurPanel::firPurFrom = FirPurFrom::Wild; break;
            case 5: FirstPurPanel::firPurFrom = FirPurFrom::Undo; break;
            default: FirstPurPanel::firPurFrom = FirPurFrom::None; break;
        }
        if (offer) offer->ShowPanelInvokeAfterPurPanel();
        // Returns even if the offer panel could not be obtained, so the free-coins hub does not
        // open in its place.
        return;
    }
    // The hub is not offered when a video was already watched in this visit. The delayed call goes
    // by name, so renaming the method means changing this string as well.
    if (VideoLoaded() && !isWatchAD) Invoke("ShowFreeCoinsPanel", 0.5f);
}

void PurchasePanel::ShowFreeCoinsPanel() {
    if (Multi_FuncPanel* hub = Multi_FuncPanel::GetInstance()) hub->MULTI_FUNC_PANEL_ACTIVE(true);
}

// ---- the video row -------------------------------------------------------------

void PurchasePanel::MoneyADBtnClick() {
    // Sent before the checks, so clicks that end in the notice are reported too.
    AnalyticsManager::GetInstance()->SendRewardVideoBtnClick("store_page");
    Multi_FuncPanel* hub = Multi_FuncPanel::GetInstance();
    if (!VideoLoaded() || (hub && hub->isAwarding)) {
        Notice(TipsType::NoAdv);
        return;
    }
    auto ads = Ctrl::GetInstance()->adManager;
    // The kind lives on the shared ad manager and has to be set before the video is shown, or it
    // would still name the previous request.
    ads->rewardVideoType = RewardVideoType::store_page;
    ads->showRewardAd();
}

// Runs one video's payout: lock the hub, save the new step, pay the coins, then play the coin
// flight and the bar. Without a hub it returns before anything is counted or paid.
void PurchasePanel::WatchAward() {
    Multi_FuncPanel* hub = Multi_FuncPanel::GetInstance();
    if (!hub) return;
    isWatchAD = true;
    hub->isAwarding = true;
    // Used as a running start delay: the ten coins start at 1.5 to 2.4 s, and the last lands at
    // 2.9.
    hub->getMoneyTimer = 1.5f;
    hub->watchCount += 1;
    TaskDate::GetInstance()->WatchVideoCount(hub->watchCount);
    // Paid now, saved at the call; the coins below and the count-up only show it.
    hub->GetWatchVideoMoney();
    auto ui = MyUIManager::GetInstance();
    const eng::Vector3 from = moneyADBtn ? moneyADBtn->GetTransform()->Position() : GetTransform()->Position();
    const eng::Vector3 to = ui->playPanel && ui->playPanel->moneyImage ? ui->playPanel->moneyImage->GetTransform()->Position()
                                                                        : from;
    eng::GameObject* field = Field();
    for (int i = 0; i < 10 && hub->preRotateMoney; ++i) {
        auto coin = hub->GenerateRotateMoney(
            {from.x + eng::Random::Range(-2.f, 2.f), from.y + eng::Random::Range(-2.f, 2.f), from.z}, field);
        eng::Tweens::Move(coin->GetTransform(), to, 0.5f)
            .SetDelay(hub->getMoneyTimer)
            .SetEase(eng::Ease::InOutQuad)
            .OnComplete([coin] {
                if (coin) eng::Destroy(coin);
            });
        hub->getMoneyTimer += 0.1f;
    }
    // A time limit on the lock, in case the bar's callbacks do not run. Normally they release it
    // sooner, after about one second, or two when the fifth step also empties the bar.
    hub->StartRoutine(hub->ResetAwarding(3));
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->FreeCoinCompleteCount(player->FreeCoinCompleteCount() + 1);

    eng::Ref<PurchasePanel> self(this);
    eng::Ref<Multi_FuncPanel> hubRef(hub);
    // Runs when the bar has reached its new step. Steps 1 to 4 just release the lock; the fifth
    // resets the count, credits a wild card and empties the bar before releasing it. Both panels
    // are held by reference and tested, because the tween may outlast them.
    auto barDone = [self, hubRef] {
        if (!self || !hubRef) return;
        if (self->sliderText) self->sliderText->text = std::to_string(hubRef->watchCount) + " / 5";
        if (hubRef->watchCount <= 4) {
            hubRef->isAwarding = false;
            return;
        }
        // Zeroed here and in the save before the bar runs back, so the text written at the end of
        // that run reads "0 / 5".
        hubRef->watchCount = 0;
        TaskDate::GetInstance()->WatchVideoCount(0);
        PlayerInfo* p = PlayerInfo::GetInstance();
        // Credited before the picture is made, so the card is granted even when there is no
        // wildAward object to animate.
        p->WildCardCount(p->WildCardCount() + 1);
        if (self->wildAward) {
            auto ui2 = MyUIManager::GetInstance();
            auto wild = eng::Instantiate(self->wildAward, self->Field(), false);
            wild->SetActive(true);
            wild->GetTransform()->SetPosition(self->wildAward->GetTransform()->Position());
            const eng::Vector3 target = ui2->playPanel && ui2->playPanel->moneyImage
                                            ? ui2->playPanel->moneyImage->GetTransform()->Position()
                                            : wild->GetTransform()->Position();
            eng::Sequence s = eng::Tweens::NewSequence();
            s.Insert(0, eng::Tweens::Move(wild->GetTransform(), target, 1.5f));
            if (auto img = wild->GetComponent<eng::Image>()) s.Insert(1.2f, eng::Tweens::Fade(img, 0, 0.3f));
            s.OnComplete([wild] {
                if (wild) eng::Destroy(wild);
            });
        }
        if (self->slider) {
            eng::Tweens::Value(self->slider.Get(), 0, 1.f).SetEase(eng::Ease::OutCubic).OnComplete([self, hubRef] {
                if (self && self->sliderText && hubRef) self->sliderText->text = std::to_string(hubRef->watchCount) + " / 5";
                if (hubRef) hubRef->isAwarding = false;
            });
        } else {
            hubRef->isAwarding = false;
        }
    };
    if (slider) {
        // The third video runs the bar to 0.6 and the fifth to 1.0. Without a slider the same
        // ending is run at once.
        eng::Tweens::Value(slider.Get(), static_cast<float>(hub->watchCount) * 0.2f, 1.f)
            .SetEase(eng::Ease::OutCubic)
            .OnComplete(barDone);
    } else {
        barDone();
    }
}

// ---- banners -------------------------------------------------------------------

void PurchasePanel::IsNoNet() { NoAdsPanel::GetInstance()->ShowNoNetToPurchase(); }

void PurchasePanel::Banner(bool failure) {
    // One banner at a time: a request made while another is fading is dropped, not queued.
    if (isTiping || !tipsImageBG) return;
    isTiping = true;
    if (failure)
        if (auto* rect = dynamic_cast<eng::RectTransform*>(tipsImageBG->GetTransform())) rect->SetSizeDelta({850, 168});
    eng::Ref<eng::Text> shown = failure ? purChaseFailedTipsText : noNetTipsText;
    eng::Ref<eng::Text> other = failure ? noNetTipsText : purChaseFailedTipsText;
    // Both texts share one background, so the one not wanted is hidden first.
    if (other) other->GetGameObject()->SetActive(false);
    tipsImageBG->GetGameObject()->SetActive(true);
    // The previous fade left alpha at 0, so it is restored before the new fade starts. The same
    // goes for the text below.
    tipsImageBG->color.a = 1;
    eng::Tweens::KillTarget(tipsImageBG);
    eng::Tweens::Fade(tipsImageBG, 0, 3.f).SetEase(eng::Ease::InCubic);
    if (shown) {
        shown->GetGameObject()->SetActive(true);
        shown->color.a = 1;
        eng::Tweens::KillTarget(shown);
        eng::Tweens::Fade(shown, 0, 3.f).SetEase(eng::Ease::InCubic);
    }
    eng::Ref<PurchasePanel> self(this);
    // This timer is tied to the background image, so it must be created after the KillTarget call
    // on that image above, which would otherwise end it. Its callback is what clears isTiping and
    // lets the next banner through.
    eng::Tweens::Timer(3.f).SetTarget(tipsImageBG).OnComplete([self] {
        if (!self) return;
        if (self->tipsImageBG) self->tipsImageBG->GetGameObject()->SetActive(false);
        self->isTiping = false;
    });
}

void PurchasePanel::NoNetTips() { Banner(false); }
void PurchasePanel::PurChaseFailedTips() { Banner(true); }

// A cancelled purchase shows nothing, since the player chose it. Unavailable purchasing gets the
// no-network banner, and every other reason gets the failure banner.
void PurchasePanel::PurchaseFailed(const std::string&, eng::sdk::PurchaseFailureReason reason) {
    using R = eng::sdk::PurchaseFailureReason;
    if (reason == R::UserCancelled) return;
    if (reason == R::PurchasingUnavailable) NoNetTips();
    else PurChaseFailedTips();
}

}  // namespace game
