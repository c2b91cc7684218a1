// The stamp packs waiting on map levels: where they are placed, when they are
// dropped and credited, and the texts of the get-packs guide.
#include <algorithm>
#include <climits>

#include "engine/math/Random.h"
#include "engine/text/Format.h"
#include "game/collections/AlbumCtrl.h"
#include "game/core/Common.h"
#include "game/core/data/LevelDate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/DelayManager.h"
#include "game/events/PassPanel.h"
#include "game/events/PiggyBank.h"
#include "game/farm/CropManager.h"
#include "game/play/flow/LevelManager.h"
#include "game/ui/TopCanvas.h"
#include "game/ui/TipsPanel.h"
#include "game/play/map/Level.h"

namespace game {

namespace {

// Keeps packs waiting ahead of the player by writing levels and grades into the album state, which
// the map buttons and the guide read back. At start-up, packs behind the open-level count are
// dropped first, so the slots they free can be refilled. InitializeAlbumFeature then places packs
// before it sets the initialised flag, because GenerateMapStampPackLevel makes its special first
// placement while that flag is unset. Later, each pack won frees a slot and the generator runs
// again. The guide points either at the pass or at the lowest waiting map pack, behind a screen
// mask that its delayed callback lowers.
int OpenLevels() {
    auto* levels = LevelDate::GetInstance();
    return levels ? levels->OpenLevelCount() : 0;
}

// The map button of a level, when the map shows it; null past the map's end.
Level* Button(int level) {
    auto* levels = LevelManager::getinstance();
    return levels ? levels->GetLevelByIDInCurrentLevels(level, true) : nullptr;
}

}  // namespace

int AlbumCtrl::GetRandomMapStampPackLevel() {
    const int r = eng::Random::Range(0, 100);
    // The limits are cumulative: 44 gives grade 1, 45 and 79 give 2, 80 gives 3. Changing the
    // share of grade 1 or 2 therefore means moving the limits after it too.
    return r < 45 ? 1 : r < 80 ? 2 : 3;
}

void AlbumCtrl::GenerateMapStampPackLevel() {
    if (!IsAlbumFeatureEnabled()) return;
    auto& d = AlbumData();
    const int n = OpenLevels();
    // The loop below tests s before stepping, so a pack can land beyond this limit: a step of 6
    // from last reaches LEVEL_COUNT - 1, before any skip.
    const int last = LevelDate::LEVEL_COUNT - 7;
    const int before = d.GetMapStampPacksCount();
    // First placement, made while the initialised flag is unset. When n is exactly
    // AlbumOpenedLevel + 1 the pack goes on n itself without the skip test; otherwise the search
    // starts at n + 1.
    if (!d.IsAlbumFeatureInitialized() && n < last) {
        const int basket = CropManager::GetNextBasketByLevel(n);
        int p = n;
        if (n != Common::AlbumOpenedLevel + 1) {
            p = n + 1;
            while (p - 1 == basket || p == PiggyBank::level) ++p;
        }
        d.AddMapStampPack(p, GetRandomMapStampPackLevel());
    }
    // Continue from the farthest pack or the open level, whichever is higher, so new packs are
    // added beyond those already waiting.
    int s = std::max(d.GetLastMapStampPackLevel(), n);
    while (s <= last && d.GetMapStampPacksCount() < MapStampPacksCountMax) {
        const int basket = CropManager::GetNextBasketByLevel(s);
        // From s = 50 a draw of 5 gives 55; if the basket level is 54, the skip moves the pack to
        // 56, so a gap can exceed the drawn one. As s rises on each pass, the loop ends even if
        // the count stays below three.
        s += eng::Random::Range(4, 7);
        while (s == basket + 1 || s == PiggyBank::level) ++s;
        d.AddMapStampPack(s, GetRandomMapStampPackLevel());
    }
    // A call that leaves the count unchanged writes nothing to the save file.
    if (d.GetMapStampPacksCount() != before) Save();
}

void AlbumCtrl::InitializeAlbumFeature() {
    auto* album = Instance();
    if (!album || !album->IsAlbumFeatureEnabled()) return;
    album->GenerateMapStampPackLevel();
    for (int level : album->GetStampPacksLevelList())
        if (auto* button = Button(level)) button->CheckStampPackShow(Level::SavedMark(level));
    album->AlbumData().SetAlbumFeatureInitialized();
    album->Save();
}

void AlbumCtrl::CheckMapStampCardValidOnStartup() {
    const int n = OpenLevels();
    // With n = 50 a pack on 47 goes and one on 50 stays. The |= operator does not short-circuit,
    // so removal still runs for later levels once changed is true. Without level data n is 0 and
    // no positive level is dropped.
    bool changed = false;
    for (int level : GetStampPacksLevelList())
        if (level < n) changed |= AlbumData().RemoveMapStampPack(level);
    if (changed) Save();
}

void AlbumCtrl::CollectPackFromLevel(int level) {
    if (!IsAlbumFeatureEnabled()) return;
    // If start-up has not placed the packs yet, do it before the grade of this level is looked up.
    if (!AlbumData().IsAlbumFeatureInitialized()) InitializeAlbumFeature();
    auto& d = AlbumData();
    const int grade = d.GetMapStampPackLevel(level);
    // A level without a pack ends here, so a repeated call after the removal below credits nothing
    // more.
    if (grade <= 0) return;
    d.AddPacks(grade, 1);
    d.RemoveMapStampPack(level);
    // The credit and the removal go into one save, so the file does not hold one without the
    // other. The generator saves again if it places a pack.
    Save();
    if (auto* won = Button(level)) won->HideStampPack();
    GenerateMapStampPackLevel();
    // The newly placed pack lies ahead: its icon in the button's grey.
    if (auto* button = Button(d.GetLastMapStampPackLevel())) button->CheckStampPackShow(-1);
}

eng::List<int> AlbumCtrl::GetStampPacksLevelList() { return AlbumData().GetStampPackLevelsList(); }

bool AlbumCtrl::HasMapStampPack() { return AlbumData().GetMapStampPacksCount() > 0; }

void AlbumCtrl::UpdateMapStampPackLevels(const eng::List<int>& levels) {
    // The levels are passed on as given; the spacing and skip rules of GenerateMapStampPackLevel
    // are not applied here.
    AlbumData().UpdateStampPacksLevelList(levels);
    Save();
}

std::string AlbumCtrl::GetStampPackTips(int index) {
    if (index == 2) {
        // With no map pack there is no level to name.
        const auto levels = GetStampPacksLevelList();
        if (levels.Count() == 0) return {};
        return eng::text::Format(LocalizationManager::GetInstance()->GetValue("通关获取卡包"), levels[0]);
    }
    if (index == 1) {
        // The pass cell's 1-based position; with no pack waiting there is none to name.
        PassPanel* pass = PassPanel::Get();
        // A missing panel is given the same INT_MAX that stands for no pack waiting, so one test
        // covers both.
        const int at = pass ? pass->GetStampPackNotCollectedIndex() : INT_MAX;
        if (at == INT_MAX) return {};
        return eng::text::Format(LocalizationManager::GetInstance()->GetValue("升级获取卡包"), at);
    }
    return {};
}

void AlbumCtrl::StartGetStampPackTutorial(int step) {
    // Stored before the controller check, so the step is kept even when there is no controller.
    getStampPackTutorialStep = step;
    AlbumCtrl* ctrl = Instance();
    if (!ctrl) return;
    eng::Ref<AlbumCtrl> self(ctrl);
    // The pass first: its next pack reward, highlighted once the list has moved.
    if (step == 1 && LevelDate::GetInstance()->OpenLevelCount() > 75) {
        PassPanel* pass = PassPanel::Get();
        if (pass && pass->HasStampPackNotCollected()) {
            pass->PASS_PANEL_ACTIVE(true, false);
            pass->MoveToStampPackNotCollected();
            if (TopCanvas::Instance) TopCanvas::Instance->ActiveMask(true);
            DelayManager::DelayCallBack(
                1.f,
                [] {
                    if (TopCanvas::Instance) TopCanvas::Instance->ActiveMask(false);
                    TipsPanel::GetInstance()->AlbumStampPackTutorial(35);
                },
                self);
            // The pass guide is under way, so the map guide must not start as well. Without a
            // panel or a waiting pass reward, step 1 falls through to the map.
            return;
        }
    }
    // Then the lowest map pack, once the map has brought its level into view.
    const auto levels = ctrl->GetStampPacksLevelList();
    if (levels.Count() == 0) return;
    int target = levels[0];
    // The minimum is searched for, so the guide does not depend on the order of the list.
    for (int level : levels) target = std::min(target, level);
    float delay = 0;
    // Leave before the mask goes up when the map cannot go to the target, since no callback would
    // follow to lower it.
    if (!LevelManager::getinstance()->GotoAndLoadTargetLevel(target, delay)) return;
    if (TopCanvas::Instance) TopCanvas::Instance->ActiveMask(true);
    DelayManager::DelayCallBack(
        delay + 0.2f,
        [self, target] {
            if (!self) return;
            // Cleared first, so a button that is not found leaves no earlier level as the guide's
            // target. The lookup waits until now because the map has just moved.
            self->TutorialLevel = {};
            if (Level* button = LevelManager::getinstance()->GetLevelByIDInCurrentLevels(target, true))
                self->TutorialLevel = button->GetGameObject();
            if (TopCanvas::Instance) TopCanvas::Instance->ActiveMask(false);
            TipsPanel::GetInstance()->AlbumStampPackTutorial(36);
        },
        self);
}

}  // namespace game
