// Collecting pass rewards: the merge by code, the grants with the coins
// saved in the same step as the collected flags, the collect display and its
// flight to the coin counter, and the upsell after it.
#include <algorithm>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/collections/AlbumPackOpenPanel.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/GoldGuidePanel.h"
#include "game/events/PassPanel.h"
#include "game/events/PassTemplates.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

// Has to name the same codes as the test in PassCells.cpp: the cells of these codes have a sum of
// 0, and their reward is the text in amount.
bool IsEffect(MissionAwardType t) {
    const int i = static_cast<int>(t);
    return i >= 9 && i <= 14;
}
bool IsPack(MissionAwardType t) {
    const int i = static_cast<int>(t);
    return i >= 17 && i <= 19;
}

// The whole number of a merged amount. A text that is none (an effect's
// "+30%") counts 0 and is logged, so a repeated code never stops a collect.
int ParseMerged(const std::string& s) {
    // The limit of nine digits keeps stoi within a 32-bit int.
    bool digits = !s.empty() && s.size() <= 9;
    for (char c : s) digits = digits && c >= '0' && c <= '9';
    if (!digits) {
        eng::Log::Warning("PassPanel: reward amount \"" + s + "\" is no whole number; counted 0");
        return 0;
    }
    return std::stoi(s);
}

// Hides the pass's look but leaves isActiving true, so the pass still counts as open under the
// upsell.
void OpenUpsell(PassPanel& pass) {
    if (pass.passPanel) pass.passPanel->Hide();
    if (auto upsell = MyUIManager::GetInstance()->GetPanel<GoldGuidePanel>()) {
        upsell->goldGuidePanelForm = GoldGuidePanelForm::passPanel;
        upsell->GoldGuidePanelActive(true);
    }
}

}  // namespace

// Cells of 3 and 2 with the same code become one entry "5" at the place of the first. The list
// stays in the order met, which is also the order of the display's items.
void PassPanel::AddToCollect(const missionAward& cell) {
    for (auto& [type, value] : preGetAwardList)
        if (type == cell.missionAwardType) {
            value = std::to_string(ParseMerged(value) + cell.sum);
            return;
        }
    preGetAwardList.emplace_back(cell.missionAwardType, IsEffect(cell.missionAwardType) ? cell.amount : std::to_string(cell.sum));
}

// Marks each reward in the player's flags and in the cell while gathering it. Saving is left to
// FinishCollect, which writes the flags together with the coins.
void PassPanel::CollectFreeBtnClick() {
    if (freeAwardCanCollectCount == 0) return;
    PlayerInfo* player = PlayerInfo::GetInstance();
    preGetAwardList.clear();
    for (int i = 0; i < kCells; ++i) {
        missionAward* cell = freeAward[static_cast<size_t>(i)].Get();
        if (!cell || !cell->isOpen || cell->isGot) continue;
        AddToCollect(*cell);
        // The cell and the player's flag are marked together, as the next recount copies the flag
        // back over the cell's isGot.
        if (i < player->IsMissionAwardGot.Count()) player->IsMissionAwardGot[i] = true;
        cell->isGot = true;
        if (cell->redPoint) cell->redPoint->SetActive(false);
        if (cell->gou) cell->gou->SetActive(true);
    }
    if (preGetAwardList.empty()) return;
    FinishCollect();
    ButtonLook(collectFreeBtn, false);
}

void PassPanel::CollectAllBtnClick() {
    // Nothing open on the gold track ends the click here, before the upsell, so the upsell needs
    // at least one gold reward in reach.
    if (goldAwardCanCollectCount == 0) return;
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (!player->IsBuyPass()) {
        OpenUpsell(*this);
        return;
    }
    preGetAwardList.clear();
    // One pass over a track; flagBase moves the index into that track's part of the flag list, so
    // gold cell 4 marks flag 34.
    auto take = [&](std::array<eng::Ref<missionAward>, kCells>& track, int flagBase) {
        for (int i = 0; i < kCells; ++i) {
            missionAward* cell = track[static_cast<size_t>(i)].Get();
            if (!cell || !cell->isOpen || cell->isGot || cell->isLock) continue;
            AddToCollect(*cell);
            if (flagBase + i < player->IsMissionAwardGot.Count()) player->IsMissionAwardGot[flagBase + i] = true;
            cell->isGot = true;
            if (cell->redPoint) cell->redPoint->SetActive(false);
            if (cell->gou) cell->gou->SetActive(true);
        }
    };
    // Free before gold, so on a shared code the merged reward takes the free cell's place in the
    // display.
    take(freeAward, 0);
    take(goldAward, kCells);
    if (preGetAwardList.empty()) return;
    FinishCollect();
    ButtonLook(collectFreeBtn, false);
    ButtonLook(collectAllBtn, false);
}

// Expects a filled preGetAwardList with its flags already set. It lays out the display, grants,
// saves, recounts, and books the flight for 2 seconds later.
void PassPanel::FinishCollect() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    // The display: its items made from the first, one per merged reward.
    if (awardGetPanel) {
        awardGetPanel->GetGameObject()->SetActive(true);
        awardGetPanel->Show();
    }
    if (mask) {
        mask->GetGameObject()->SetActive(true);
        eng::Ref<eng::CanvasGroup> m = mask;
        // The fade-out of an earlier collect uses the same id; it is stopped here so that it does
        // not work against this fade-in.
        eng::Tweens::Kill(eng::TweenId(m.Get()));
        eng::Tweens::Fade(m.Get(), 1, 1).SetEase(eng::Ease::Linear).SetId(eng::TweenId(m.Get()));
    }
    if (!awards.empty() && awards[0]) {
        gotMissionAward* first = awards[0].Get();
        // The last flight left the first item transparent, at half size and away from its place.
        // It is reset before the cloning, so the clones start from a clean copy.
        if (first->image) first->image->color.a = 1;
        if (first->count) first->count->color.a = 1;
        first->GetTransform()->SetLocalScale({1, 1, 1});
        first->GetTransform()->SetLocalPosition({0, 0, 0});
        while (awards.size() < preGetAwardList.size()) {
            auto clone = eng::Instantiate(first->GetGameObject(), first->GetTransform()->Parent());
            awards.push_back(clone->GetComponent<gotMissionAward>());
        }
        // Rows of up to six, centred.
        const int n = static_cast<int>(preGetAwardList.size()), rows = (n + 5) / 6;
        for (int k = 0; k < n && k < static_cast<int>(awards.size()); ++k) {
            if (!awards[static_cast<size_t>(k)]) continue;
            // With 8 rewards, item 7 is in row 1, column 1 of a row of 2: x = (1 - 0.5) * 240 =
            // 120 and y = (0.5 - 1) * 260 = -130.
            const int row = k / 6, inRow = std::min(6, n - row * 6), col = k % 6;
            const float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2) * 240;
            const float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * 260;
            awards[static_cast<size_t>(k)]->GetTransform()->SetLocalPosition({x, y, 0});
        }
    }
    // The grants, and the coins credited and saved with the flags, so a
    // crash keeps both or neither.
    CumulativeMoney = 0;
    collectedPack = false;
    for (size_t k = 0; k < preGetAwardList.size(); ++k) {
        const auto& [type, value] = preGetAwardList[k];
        // The grant does not depend on the display: a reward without an item is still given. The
        // coins are summed here and added once after the loop.
        CumulativeMoney += GetAward(type, IsEffect(type) ? 0 : ParseMerged(value));
        if (IsPack(type)) collectedPack = true;
        if (k < awards.size() && awards[k]) {
            gotMissionAward* item = awards[k].Get();
            AwardGetSprite(item->image, type, value);
            // Set before GetCount, which chooses the form of the text by the type.
            item->type = type;
            item->GetCount(value);
        }
    }
    player->AddMoney(CumulativeMoney);
    player->SaveIsMissionAwardGot();
    if (ObjAnimCtrl* anim = ObjAnimCtrl::GetInstance()) anim->PassIconAnimCancel();
    // Recounts from the flags just set, so the badge and the close at season end see what is left.
    IsCanGetMissionAward();
    Invoke("HideGetAwardPanel", 2);
}

int PassPanel::GetAward(MissionAwardType type, int s) { return GrantMissionAward(type, s); }

void PassPanel::AwardGetSprite(const eng::Ref<eng::Image>& image, MissionAwardType type, const std::string& count) {
    if (!image) return;
    // The amount goes into the choice of picture for coins alone; other codes pass 0.
    const int n = type == MissionAwardType::coin ? ParseMerged(count) : 0;
    image->sprite = PassTemplates::PassAtlas()->GetSprite(MissionAwardSprite(type, n));
    if (image->sprite) image->SetNativeSize();
    // The scale comes on top of the size, so a pack of 88.5 by 126 shows as 132.75 by 189.
    image->GetTransform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    if (IsPack(type))
        if (auto* rt = dynamic_cast<eng::RectTransform*>(image->GetTransform())) rt->SetSizeDelta({88.5f, 126});
}

void PassPanel::CollectAnim() {
    // Without the hub or its button the items fly to the zero position, and the rest of the
    // sequence still runs.
    eng::Vector3 target{};
    if (auto hub = MyUIManager::GetInstance()->mainPanel; hub && hub->addMoneyBtn)
        target = hub->addMoneyBtn->GetTransform()->Position();
    eng::Sequence seq = eng::Tweens::NewSequence();
    seq.SetId(eng::TweenId(this));
    const size_t shown = std::min(awards.size(), preGetAwardList.size());
    for (size_t k = 0; k < shown; ++k) {
        gotMissionAward* item = awards[k].Get();
        if (!item) continue;
        // Each item starts 0.1 s after the one before. Item 3 moves from 0.3 to 1.8 s, shrinks
        // from 0.8 and fades from 1.5, so all three end together.
        const float t = 0.1f * static_cast<float>(k);
        eng::Transform* tr = item->GetTransform();
        seq.Insert(t, eng::Tweens::MoveX(tr, target.x, 1.5f));
        seq.Insert(t, eng::Tweens::MoveY(tr, target.y, 1.5f).SetEase(eng::Ease::OutBack));
        seq.Insert(t + 0.5f, eng::Tweens::Scale(tr, 0.5f, 1));
        if (item->image) seq.Insert(t + 1.2f, eng::Tweens::Fade(item->image.Get(), 0, 0.3f));
        // This fade is not part of the sequence, so the texts do not wait for their item's turn.
        if (item->count) eng::Tweens::Fade(item->count.Get(), 0, 0.5f).SetId(eng::TweenId(this));
    }
    // The sequence runs for over a second, so its end tests the ref before it touches the panel.
    eng::Ref<PassPanel> self(this);
    seq.OnComplete([self] {
        PassPanel* pass = self.Get();
        if (!pass) return;
        PlayerInfo::GetInstance()->ChangeMoneyInUITweening(pass->CumulativeMoney);
        if (pass->awardGetPanel) pass->awardGetPanel->Hide();
        // Copied by value, because the popup opens after the mask's fade of 1 s, and a new collect
        // may have reset the member by then.
        const bool pack = pass->collectedPack;
        if (pass->mask) {
            eng::Ref<eng::CanvasGroup> m = pass->mask;
            eng::Tweens::Fade(m.Get(), 0, 1)
                .SetEase(eng::Ease::Linear)
                .SetId(eng::TweenId(m.Get()))
                .OnComplete([m, pack] {
                    if (m) m->GetGameObject()->SetActive(false);
                    if (pack)
                        if (auto popup = MyUIManager::GetInstance()->GetPanel<AlbumPackOpenPanel>())
                            popup->AlbumPackOpen_PANEL_ACTIVE(true);
                });
        } else if (pack) {
            if (auto popup = MyUIManager::GetInstance()->GetPanel<AlbumPackOpenPanel>()) popup->AlbumPackOpen_PANEL_ACTIVE(true);
        }
        // The close comes before the upsell: it clears isActiving, and AutoShowUnlockReward then
        // returns without opening anything.
        if (pass->isSeasonEnd) pass->CloseBtnClick();
        pass->AutoShowUnlockReward();
    });
}

void PassPanel::HideGetAwardPanelComplete() {
    // Starts at 1, as the first item is the pattern for the next collect's clones and has to stay.
    for (size_t k = 1; k < awards.size(); ++k)
        if (awards[k]) eng::Destroy(awards[k]->GetGameObject());
    // On an empty list resize(1) would add an empty ref, hence the test.
    if (!awards.empty()) awards.resize(1);
}

void PassPanel::AutoShowUnlockReward() {
    // Only over an open pass: the upsell's close shows the pass again.
    if (!isActiving || PlayerInfo::GetInstance()->IsBuyPass() || grade < 8) return;
    OpenUpsell(*this);
}

}  // namespace game
