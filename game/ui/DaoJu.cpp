/*
 * Controls the booster toggles of the level entry dialog and builds their default look. Init reads
 * stock, remembered choice and unlock state, works out the price and sets the visuals; BtnClick
 * then flips the choice, either against stock or by paying and refunding coins. The choice is held
 * in isChoose, in LevelManager's isUseDaoJu and, for some changes, in PlayerInfo. The static
 * accessors map a booster type to its PlayerInfo values. Init has to run before taps are handled,
 * since BtnClick relies on isOpen, isChoose and price.
 */
#include "game/ui/DaoJu.h"
#include "game/ui/EntranceSprites.h"

#include <charconv>
#include <cmath>

#include "engine/app/Resources.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/shop/BuyDaoJuPanel.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/FlowPanels.h"
#include "game/ui/NoAdsPanel.h"

namespace game {

namespace {

constexpr const char* kCountBadge = "道具数量框";

void SetAlpha(const eng::Ref<eng::Image>& image, float a) {
    if (image) image->color.a = a;
}

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void Show(const eng::Ref<eng::Image>& image, bool on) {
    if (image) image->GetGameObject()->SetActive(on);
}

// An index past the end of the used list counts as never used, so a short or empty list is
// accepted.
bool NeverUsed(int index) {
    const auto& used = PlayerInfo::GetInstance()->IsHavedUseDaoJu();
    return index >= used.Count() || !used[index];
}

}  // namespace

// Any other type has a stock of 0 and so is treated as out of stock.
int DaoJu::Stock(game::DaoJuType type) {
    PlayerInfo* p = PlayerInfo::GetInstance();
    switch (type) {
        case DaoJuType::cardswiper: return p->CardSweeperCount();
        case DaoJuType::wildfall: return p->WildFallCount();
        case DaoJuType::cardslot: return p->CardSlotCount();
        default: return 0;
    }
}

bool DaoJu::IsStock(game::DaoJuType type) { return Stock(type) > 0; }

bool DaoJu::Choice(game::DaoJuType type) {
    PlayerInfo* p = PlayerInfo::GetInstance();
    switch (type) {
        case DaoJuType::cardswiper: return p->CardswiperChoose();
        case DaoJuType::wildfall: return p->WildfallChoose();
        case DaoJuType::cardslot: return p->CardslotChoose();
        default: return false;
    }
}

void DaoJu::SetChoice(game::DaoJuType type, bool chosen) {
    PlayerInfo* p = PlayerInfo::GetInstance();
    switch (type) {
        case DaoJuType::cardswiper: p->CardswiperChoose(chosen); break;
        case DaoJuType::wildfall: p->WildfallChoose(chosen); break;
        case DaoJuType::cardslot: p->CardslotChoose(chosen); break;
        default: break;
    }
}

// The amount is kept in PlayerInfo and not in the toggle, so it can be read without the toggle
// that made the purchase.
int DaoJu::PaidCoins(game::DaoJuType type) {
    PlayerInfo* p = PlayerInfo::GetInstance();
    switch (type) {
        case DaoJuType::cardswiper: return p->CardswiperMoney();
        case DaoJuType::wildfall: return p->WildfallMoney();
        case DaoJuType::cardslot: return p->CardslotMoney();
        default: return 0;
    }
}

void DaoJu::SetPaidCoins(game::DaoJuType type, int coins) {
    PlayerInfo* p = PlayerInfo::GetInstance();
    switch (type) {
        case DaoJuType::cardswiper: p->CardswiperMoney(coins); break;
        case DaoJuType::wildfall: p->WildfallMoney(coins); break;
        case DaoJuType::cardslot: p->CardslotMoney(coins); break;
        default: break;
    }
}

// Multiplies the level-dependent base price in Init. A base of 500 makes the card slot cost 1250.
float DaoJu::PriceFactor(game::DaoJuType type) {
    switch (type) {
        case DaoJuType::cardswiper: return 1.4f;
        case DaoJuType::wildfall: return 1.8f;
        case DaoJuType::cardslot: return 2.5f;
        default: return 0.f;
    }
}

// Uses the shortest text that reads back as the same float. 1234.5 is split into "1234", which
// gets the separators, and ".5", which is appended untouched. Splitting at "e" as well keeps an
// exponent such as that of "1e+10" away from the grouping.
std::string DaoJu::PriceString(float price) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, price);
    std::string s(buf, r.ptr);
    // Separators go into the whole part only.
    const size_t dot = s.find_first_of(".e");
    if (dot == std::string::npos) return Model::numberHandle(s);
    return Model::numberHandle(s.substr(0, dot)) + s.substr(dot);
}

void DaoJu::Start() {
    // The bound flag keeps the listener from being added twice; a second one would undo each tap
    // at once.
    if (btn && !bound) {
        bound = true;
        btn->onClick.Add(eng::Ref<DaoJu>(this), &DaoJu::BtnClick);
    }
}

void DaoJu::Init() {
    // Index() is the type's value minus one and addresses isUseDaoJu, so only 0 to 2 may go
    // further.
    if (Index() < 0 || Index() > 2) return;
    LevelManager* levels = LevelManager::getinstance();
    const int stock = Stock(DaoJuType);
    // A remembered choice counts only while there is stock; with none left, the toggle opens
    // unchosen and the level flag is cleared with it.
    isChoose = stock > 0 && Choice(DaoJuType);
    levels->isUseDaoJu[static_cast<size_t>(Index())] = isChoose;

    const int open = LevelDate::GetInstance()->OpenLevelCount();
    // The card swiper has no level requirement. The other limits are inclusive, so the wild fall
    // is open at exactly 35 open levels.
    isOpen = DaoJuType == DaoJuType::cardswiper ||
             (DaoJuType == DaoJuType::wildfall && open >= kWildFallOpenLevel) ||
             (DaoJuType == DaoJuType::cardslot && open >= kCardSlotOpenLevel);
    SetAlpha(daoJuImage, isOpen ? 1.f : 0.5f);
    if (countText) countText->text = std::to_string(stock);

    // Computed even when there is stock, because BtnClick uses this value if it has to charge
    // coins.
    price = StreakBonus::TicketPriceJudgeTemp(open) * PriceFactor(DaoJuType);
    // A locked or chosen booster shows neither badge nor price; otherwise exactly one of them is
    // shown, depending on stock.
    if (!isOpen || isChoose) {
        Show(countBg, false);
        Show(priceGo, false);
    } else if (stock > 0) {
        Show(countBg, true);
        if (countBg) countBg->sprite = EntranceAtlas()->GetSprite(kCountBadge);
        Show(priceGo, false);
    } else {
        Show(countBg, false);
        Show(priceGo, true);
        if (priceText) priceText->text = PriceString(price);
    }

    if (DaoJuType == DaoJuType::wildfall && recommendedCg)
        recommendedCg->alpha = isOpen && EntrancePanel::GetInstance()->FailMore(3) ? 1.f : 0.f;

    // First sight of a booster never used: it is chosen (or bought) at once.
    if (NeverUsed(Index()) && isOpen) BtnClick();

    if (gou) {
        // BtnClick may just have started a fade. Ending it lets the mark take its final alpha at
        // once as the dialog opens.
        eng::Tweens::KillTarget(gou);
        gou->color.a = isChoose ? 1.f : 0.f;
    }
}

void DaoJu::BtnClick() {
    if (Index() < 0 || Index() > 2) return;
    if (!isOpen) {
        NoAdsPanel* notice = NoAdsPanel::GetInstance();
        notice->tipsType = TipsType::NoOpenDaoJu;
        // Init always opens the card swiper, so only two unlock levels need telling apart.
        notice->DaoJuOpenLevelIndex = DaoJuType == DaoJuType::cardslot ? kCardSlotOpenLevel : kWildFallOpenLevel;
        notice->NOADS_PANEL_ACTIVE(true);
        return;
    }
    PlayerInfo* player = PlayerInfo::GetInstance();
    // A first-sight choice stays until the dialog closes.
    if (NeverUsed(Index()) && isChoose) return;

    auto& used = LevelManager::getinstance()->isUseDaoJu[static_cast<size_t>(Index())];
    // Choosing from stock only flips flags; the stock count itself is not reduced here.
    if (IsStock(DaoJuType)) {
        isChoose = !isChoose;
        used = isChoose;
        SetChoice(DaoJuType, isChoose);
        FadeMark();
        Show(countBg, !isChoose);
        return;
    }
    // The fraction is dropped for both payment and refund, so the same whole amount goes out and
    // comes back: 1234.5 moves 1234 coins.
    const int coins = static_cast<int>(std::trunc(price));
    if (isChoose) {
        // Bought in this dialog: the coins come back.
        player->Money(player->Money() + coins);
        // Cleared together with the refund, so the record no longer shows coins that were already
        // returned.
        SetPaidCoins(DaoJuType, 0);
        isChoose = false;
        used = false;
    } else {
        // Having exactly the price is enough. With less, the method returns before any flag,
        // record or balance changes.
        if (player->Money() < coins) {
            PurchasePanel::ShowPanel();
            return;
        }
        SetPaidCoins(DaoJuType, coins);
        player->Money(player->Money() - coins);
        isChoose = true;
        used = true;
        SetChoice(DaoJuType, true);
    }
    FadeMark();
    Show(priceGo, !isChoose);
}

void DaoJu::ToggleValueChange(eng::Toggle* toggle) {
    if (!toggle || Index() < 0 || Index() > 2) return;
    // This branch leaves the level flag as it was and replaces the entrance dialog with the
    // booster shop. In the other case the control's state is copied to the flag, without touching
    // isChoose or the remembered choice.
    if (!IsStock(DaoJuType) && !toggle->IsOn()) {
        BuyDaoJuPanel* shop = BuyDaoJuPanel::GetInstance();
        shop->type = DaoJuType;
        shop->BUYDAOJU_PANEL_ACTIVE(true);
        EntrancePanel::GetInstance()->ENTRANCE_PANEL_ACTIVE(false);
        return;
    }
    LevelManager::getinstance()->isUseDaoJu[static_cast<size_t>(Index())] = toggle->IsOn();
}

void DaoJu::FadeMark() {
    if (!gou) return;
    // Ends the running fade first, so quick taps do not leave two tweens pulling the alpha in
    // opposite directions.
    eng::Tweens::KillTarget(gou);
    eng::Tweens::Fade(gou.Get(), isChoose ? 1.f : 0.f, 0.1f);
}

// ---- The built-in template ----

namespace {

eng::Ref<eng::GameObject> UiObject(const std::string& name, eng::GameObject* parent, eng::Vector2 at,
                                   eng::Vector2 size) {
    auto go = eng::GameObject::Create<eng::RectTransform>(name, parent);
    // The static cast is valid because the object was created with a RectTransform as its
    // transform.
    auto* rect = static_cast<eng::RectTransform*>(go->GetTransform());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(at);
    return go;
}

eng::Ref<eng::Image> UiImage(const std::string& name, eng::GameObject* parent, eng::Vector2 at, eng::Vector2 size,
                             eng::Color color) {
    auto image = UiObject(name, parent, at, size)->AddComponent<eng::Image>();
    image->color = color;
    return image;
}

eng::Ref<eng::Text> UiText(const std::string& name, eng::GameObject* parent, eng::Vector2 at, eng::Vector2 size,
                           float fontSize) {
    auto text = UiObject(name, parent, at, size)->AddComponent<eng::Text>();
    text->fontSize = fontSize;
    text->alignment = eng::TextAnchor::MiddleCenter;
    // Labels take no pointer hits, so they do not block what lies beneath them.
    text->raycastTarget = false;
    return text;
}

const char* IconName(game::DaoJuType type) {
    switch (type) {
        case DaoJuType::cardswiper: return "风车牌道具";
        case DaoJuType::wildfall: return "桌⾯面Wild牌道具";
        default: return "手牌框道具";
    }
}

}  // namespace

eng::SpriteAtlas* EntranceAtlas() {
    // The dialog's atlas is painted once in code until the artwork exists; the
    // toggles add the pictures it lacks.
    EntranceSprite("");
    auto* kept = static_cast<eng::SpriteAtlas*>(eng::Resources::Cached("atlas", "entranceAtlas"));
    if (!kept) return nullptr;
    std::vector<std::string> missing;
    for (const char* name : {kCountBadge, IconName(DaoJuType::cardswiper), IconName(DaoJuType::wildfall),
                             IconName(DaoJuType::cardslot)})
        if (!kept->Has(name)) missing.emplace_back(name);
    // Once the pictures are added, later calls find nothing missing and skip this block, so
    // calling this repeatedly is cheap.
    if (!missing.empty()) {
        // The extra atlas is stored under its own key, because the sprites copied into the main
        // atlas still use its texture.
        auto* extra = static_cast<eng::SpriteAtlas*>(eng::Resources::Keep(
            "atlas", "entranceAtlasExtra", eng::render::ProceduralAtlas("entranceAtlas", missing)));
        for (const auto& name : missing) {
            const eng::SpritePtr from = extra->GetSprite(name);
            if (from) kept->Add(name, eng::Sprite::Create(from->texture, from->rect, from->pivot, from->pixelsPerUnit));
        }
    }
    return kept;
}

// Builds the hierarchy and sets the type, but leaves stock, price and choice to Init, which the
// caller has to run. The button sits on the icon, not on the root.
eng::Ref<DaoJu> MakeDaoJuToggle(game::DaoJuType type, eng::GameObject* parent) {
    auto root = UiObject("DaoJu" + std::to_string(static_cast<int>(type)), parent, {}, {200, 200});
    auto toggle = root->AddComponent<DaoJu>();
    toggle->DaoJuType = type;
    toggle->daoJuImage = UiImage("daoJuImage", root.Get(), {0, 0}, {180, 180}, eng::Color::White());
    toggle->daoJuImage->sprite = EntranceAtlas()->GetSprite(IconName(type));
    toggle->btn = toggle->daoJuImage->GetGameObject()->AddComponent<eng::Button>();
    toggle->countBg = UiImage("countBg", root.Get(), {70, 70}, {64, 64}, eng::Color::White());
    // A child of the badge, so hiding countBg hides the number too.
    toggle->countText = UiText("countText", toggle->countBg->GetGameObject(), {}, {64, 64}, 34);
    // Starts at alpha 0; Init and FadeMark change only the alpha, so the green tint stays.
    toggle->gou = UiImage("gou", root.Get(), {60, -60}, {64, 64}, {0.3f, 0.8f, 0.3f, 0});
    toggle->priceGo = UiObject("priceGo", root.Get(), {0, -110}, {200, 50});
    UiImage("coin", toggle->priceGo.Get(), {-70, 0}, {44, 44}, {1, 0.8f, 0.2f, 1});
    toggle->priceText = UiText("priceText", toggle->priceGo.Get(), {20, 0}, {150, 50}, 34);
    // Only the wild fall gets this badge, so recommendedCg stays empty for the others and Init
    // checks it before use.
    if (type == DaoJuType::wildfall) {
        auto badge = UiImage("recommended", root.Get(), {0, 95}, {160, 40}, {0.9f, 0.3f, 0.2f, 1});
        toggle->recommendedCg = badge->GetGameObject()->AddComponent<eng::CanvasGroup>();
        toggle->recommendedCg->alpha = 0;
    }
    return toggle;
}

}  // namespace game
