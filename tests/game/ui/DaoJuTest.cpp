// The entry dialog's booster toggles: what each shows and does for every
// combination of lock, stock, choice, first sight and coins, and the refund
// when the dialog closes.
#include <gtest/gtest.h>

#include "UiWorld.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/play/flow/LevelManager.h"
#include "game/shop/BuyDaoJuPanel.h"
#include "game/shop/PurchasePanel.h"
#include "game/ui/DaoJu.h"
#include "game/ui/FlowPanels.h"
#include "game/ui/NoAdsPanel.h"

using namespace game;

namespace {

// Writes star marks for 100 levels: 0 for the first n, which makes them open without stars, and -1
// for the rest. The unlock checks rest on this split: OpenLevels(34) leaves index 34, which is
// level 35, at -1 and wild fall stays locked, while OpenLevels(35) sets it to 0 and unlocks it.
void OpenLevels(int n) {
    auto& marks = LevelDate::GetInstance()->levelStarMark;
    marks.Clear();
    for (int i = 0; i < 100; ++i) marks.Add(i < n ? 0 : -1);
}

// Only the counter that belongs to the type is written, so a test that needs all three boosters
// empty has to call this once for each.
void SetStock(DaoJuType type, int n) {
    PlayerInfo* p = PlayerInfo::GetInstance();
    if (type == DaoJuType::cardswiper) p->CardSweeperCount(n);
    if (type == DaoJuType::wildfall) p->WildFallCount(n);
    if (type == DaoJuType::cardslot) p->CardSlotCount(n);
}

// Marks whether the player has met this booster before; false is what makes the next Init a first
// sight. The list may hold fewer than three flags, so it is padded before indexing, and the
// changed list goes back through the setter. Types count from 1 and flags from 0, hence the minus
// one.
void SetUsed(DaoJuType type, bool used) {
    eng::List<bool> flags = PlayerInfo::GetInstance()->IsHavedUseDaoJu();
    while (flags.Count() < 3) flags.Add(false);
    flags[static_cast<int>(type) - 1] = used;
    PlayerInfo::GetInstance()->IsHavedUseDaoJu(flags);
}

// One observation of a toggle, covering the toggle itself, the level's use flag, the saved choice
// and the purse. The case table fills it by position, so a change in the field order silently
// shifts the meaning of every row.
struct Shown {
    bool choose, use, saved, badge, priceShown;
    int paid, coins;
    float mark;
};

// Collects the state from every place a tap can reach, so a toggle that looks chosen but did not
// set the level's use flag or the saved choice shows up as a difference.
Shown Read(const DaoJu& t) {
    const int i = static_cast<int>(t.DaoJuType) - 1;
    return {t.isChoose,
            LevelManager::getinstance()->isUseDaoJu[static_cast<size_t>(i)],
            DaoJu::Choice(t.DaoJuType),
            t.countBg->GetGameObject()->ActiveSelf(),
            t.priceGo->ActiveSelf(),
            DaoJu::PaidCoins(t.DaoJuType),
            PlayerInfo::GetInstance()->Money(),
            t.gou->color.a};
}

// Turns a snapshot into one labelled string, so that a single comparison covers all eight values
// and a failure prints both sides by name. Flags come out as 0 or 1 and the mark's alpha with six
// decimals.
std::string Describe(const Shown& s) {
    return "choose " + std::to_string(s.choose) + " use " + std::to_string(s.use) + " saved " +
           std::to_string(s.saved) + " badge " + std::to_string(s.badge) + " price " + std::to_string(s.priceShown) +
           " paid " + std::to_string(s.paid) + " coins " + std::to_string(s.coins) + " mark " + std::to_string(s.mark);
}

}  // namespace

// Each row sets up one toggle, runs Init, then taps once, with a full snapshot expected after
// both. A purchase moves coins and paid amount together: 5000 coins less 1400 leaves 3600 with
// 1400 recorded as paid. A remembered choice without stock is kept as saved but buys nothing at
// Init; the tap does that.
TEST(DaoJuToggle, InitAndTapsOverLockStockChoiceFirstSightAndCoins) {
    struct Case {
        const char* name;
        DaoJuType type;
        int open, stock;
        // remembered is the choice saved from an earlier dialog; used tells whether the booster
        // was met before, and false selects the first-sight path.
        bool remembered, used;
        int coins;
        const char* price;  // the price text after Init, when shown
        Shown afterInit;
        Shown afterTap;
        int notice;       // the unlock level the notice names, 0 for no notice
        bool shop;        // the coin shop opened
    } cases[] = {
        {"in stock, chosen before", DaoJuType::cardswiper, 20, 2, true, true, 5000, "",
         {true, true, true, false, false, 0, 5000, 1}, {false, false, false, true, false, 0, 5000, 0}, 0, false},
        {"in stock, not chosen", DaoJuType::cardswiper, 20, 2, false, true, 5000, "",
         {false, false, false, true, false, 0, 5000, 0}, {true, true, true, false, false, 0, 5000, 1}, 0, false},
        {"out of stock: bought", DaoJuType::cardswiper, 20, 0, true, true, 5000, "1,400",
         {false, false, true, false, true, 0, 5000, 0}, {true, true, true, false, false, 1400, 3600, 1}, 0, false},
        {"out of stock, coins short", DaoJuType::cardswiper, 20, 0, false, true, 1399, "1,400",
         {false, false, false, false, true, 0, 1399, 0}, {false, false, false, false, true, 0, 1399, 0}, 0, true},
        {"wild fall locked", DaoJuType::wildfall, 34, 2, false, true, 5000, "",
         {false, false, false, false, false, 0, 5000, 0}, {false, false, false, false, false, 0, 5000, 0}, 35, false},
        {"wild fall unlocked, out of stock", DaoJuType::wildfall, 35, 0, false, true, 5000, "2,700",
         {false, false, false, false, true, 0, 5000, 0}, {true, true, true, false, false, 2700, 2300, 1}, 0, false},
        {"card slot locked", DaoJuType::cardslot, 59, 0, false, false, 5000, "",
         {false, false, false, false, false, 0, 5000, 0}, {false, false, false, false, false, 0, 5000, 0}, 60, false},
        {"card slot unlocked, out of stock", DaoJuType::cardslot, 60, 0, false, true, 5000, "3,750",
         {false, false, false, false, true, 0, 5000, 0}, {true, true, true, false, false, 3750, 1250, 1}, 0, false},
        // First sight: chosen at once and the tap cannot undo it.
        {"first sight in stock", DaoJuType::wildfall, 35, 1, false, false, 5000, "",
         {true, true, true, false, false, 0, 5000, 1}, {true, true, true, false, false, 0, 5000, 1}, 0, false},
        {"first sight out of stock: bought", DaoJuType::cardslot, 60, 0, false, false, 5000, "3,750",
         {true, true, true, false, false, 3750, 1250, 1}, {true, true, true, false, false, 3750, 1250, 1}, 0, false},
        {"first sight, coins short", DaoJuType::cardswiper, 20, 0, false, false, 100, "1,400",
         {false, false, false, false, true, 0, 100, 0}, {false, false, false, false, true, 0, 100, 0}, 0, true},
    };
    // Stock, flags, remembered choice and coins must all be in place before Init, because Init
    // already decides from them whether to choose the booster or buy it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uitest::UiWorld w;
        OpenLevels(c.open);
        SetStock(c.type, c.stock);
        SetUsed(c.type, c.used);
        DaoJu::SetChoice(c.type, c.remembered);
        PlayerInfo::GetInstance()->Money(c.coins);
        // This flag is static and outlives the world built for each row, so a shop opened by the
        // row before would otherwise count for this one.
        PurchasePanel::isShowing = false;
        auto dialogGo = eng::GameObject::Create<eng::RectTransform>("EntrancePanel", w.ui->canvas);
        auto toggle = MakeDaoJuToggle(c.type, dialogGo.Get());
        w.world.Step();

        toggle->Init();
        // The snapshot waits 0.2 s because the mark's alpha has to match its end value to all six
        // printed decimals.
        w.world.RunFor(0.2);
        EXPECT_EQ(Describe(Read(*toggle)), Describe(c.afterInit)) << "after Init";
        // A locked booster keeps its picture at half alpha. The limits are 35 open levels for wild
        // fall and 60 for the card slot, with none for the sweeper, so wild fall at 34 gives 0.5
        // and at 35 gives 1.
        EXPECT_FLOAT_EQ(toggle->daoJuImage->color.a, c.open >= (c.type == DaoJuType::wildfall   ? 35
                                                                : c.type == DaoJuType::cardslot ? 60
                                                                                                : 0)
                                                         ? 1.f
                                                         : 0.5f);
        if (*c.price) {
            EXPECT_EQ(toggle->priceText->text, c.price);
        }
        // On first sight Init itself tries to buy, so the shop may open before the tap.
        // Remembering that here lets the row's shop flag cover both moments.
        const bool shopAtInit = PurchasePanel::isShowing;

        NoAdsPanel* notice = NoAdsPanel::GetInstance();
        // Cleared after Init, so that a notice seen below can only come from the tap.
        notice->isShowing = false;
        toggle->btn->onClick.Invoke();
        w.world.RunFor(0.2);
        EXPECT_EQ(Describe(Read(*toggle)), Describe(c.afterTap)) << "after the tap";
        EXPECT_EQ(notice->isShowing, c.notice != 0);
        if (c.notice) {
            EXPECT_EQ(notice->tipsType, TipsType::NoOpenDaoJu);
            EXPECT_EQ(notice->DaoJuOpenLevelIndex, c.notice);
        }
        EXPECT_EQ(PurchasePanel::isShowing || shopAtInit, c.shop);
    }
}

// Two purchases are made in different ways, the card slot by being seen for the first time and the
// sweeper by a tap, and closing must give back both. Wild fall is out of stock but never tapped,
// so it costs nothing.
TEST(DaoJuToggle, ClosingTheDialogRefundsEveryPurchaseAndTheSaveHoldsItAtOnce) {
    uitest::UiWorld w;
    OpenLevels(60);
    for (DaoJuType t : {DaoJuType::cardswiper, DaoJuType::wildfall, DaoJuType::cardslot}) {
        SetStock(t, 0);
        SetUsed(t, true);
    }
    SetUsed(DaoJuType::cardslot, false);  // bought on first sight
    PlayerInfo::GetInstance()->Money(10000);
    EntrancePanel* dialog = EntrancePanel::GetInstance();
    auto parent = eng::GameObject::Create<eng::RectTransform>("entrance", w.ui->canvas);
    // The toggles take their slots before the dialog opens, since no Init is called by hand here
    // and the first-sight purchase has to come from the opening.
    for (int i = 0; i < 3; ++i) dialog->daoJus[static_cast<size_t>(i)] = MakeDaoJuToggle(static_cast<DaoJuType>(i + 1), parent.Get());
    w.world.Step();
    dialog->ENTRANCE_PANEL_ACTIVE(true);
    dialog->daoJus[0]->btn->onClick.Invoke();
    // 3750 for the card slot and 2100 for the sweeper leave 4150. The sweeper costs more here,
    // with 60 levels open, than the 1400 in the table above with 20.
    EXPECT_EQ(PlayerInfo::GetInstance()->Money(), 10000 - 3750 - 2100);
    dialog->CloseBtnClick();
    EXPECT_EQ(PlayerInfo::GetInstance()->Money(), 10000);
    // Reads the save itself rather than the player object. The default of -1 makes a missing entry
    // fail instead of passing for a real amount.
    EXPECT_EQ(DataFile::Load<int>("money", -1), 10000);
    for (const char* key : {"cardswiperMoney", "wildfallMoney", "cardslotMoney"})
        EXPECT_EQ(DataFile::Load<int>(key, 0), 0) << key;
    for (bool used : LevelManager::getinstance()->isUseDaoJu) EXPECT_FALSE(used);
}

// Calls the toggle's change handler directly, first without stock and then with one piece. Wild
// fall is unlocked at 40 levels and already met, so neither the lock nor first sight interferes.
TEST(DaoJuToggle, TurningAnOutOfStockToggleOffOpensTheBuyPanelAndClosesTheDialog) {
    uitest::UiWorld w;
    OpenLevels(40);
    SetStock(DaoJuType::wildfall, 0);
    SetUsed(DaoJuType::wildfall, true);
    auto toggle = MakeDaoJuToggle(DaoJuType::wildfall, w.ui->canvas->GetGameObject());
    auto control = eng::GameObject::Create<eng::RectTransform>("toggle", w.ui->canvas)->AddComponent<eng::Toggle>();
    EntrancePanel* dialog = EntrancePanel::GetInstance();
    dialog->ENTRANCE_PANEL_ACTIVE(true);
    // The state is set without notifying, so the explicit call on the next line is the only time
    // the handler runs.
    control->SetIsOnWithoutNotify(false);
    toggle->ToggleValueChange(control.Get());
    EXPECT_TRUE(BuyDaoJuPanel::GetInstance()->isShowing);
    EXPECT_EQ(BuyDaoJuPanel::GetInstance()->type, DaoJuType::wildfall);
    EXPECT_FALSE(dialog->isActiving);

    // In stock the toggle's state becomes the choice.
    SetStock(DaoJuType::wildfall, 1);
    control->SetIsOnWithoutNotify(true);
    toggle->ToggleValueChange(control.Get());
    EXPECT_TRUE(LevelManager::getinstance()->isUseDaoJu[1]);
}
