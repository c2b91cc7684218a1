/*
 * Holds the saved progress of the jigsaw chapters and applies the rules for starting, ending,
 * collecting and paying. LoadData fills the static state, and later changes are written to the
 * save key by key. Start runs the chapter at playIndex for 30 days; End closes it, moves playIndex
 * on and stamps endTime, from which the one-day wait for the next chapter counts. Neither checks a
 * condition, so a caller has to ask IsReadyOpen, HasNewOpen or IsEnd first.
 */
#include "game/collections/JigsawRecall.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "engine/text/Format.h"
#include "engine/time/Clock.h"
#include "engine/time/TimeSpan.h"
#include "game/core/Common.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/DataFile.h"
#include "game/core/data/LevelDate.h"
#include "game/play/rules/StreakBonus.h"

namespace game {

namespace {

// Must add up to PiecesPerChapter (9 + 16 + 25 = 50); IsComplete repeats the same limits as 8 and
// 24.
constexpr int PiecesIn[3] = {9, 16, 25};
constexpr int PiecesBefore[3] = {0, 9, 25};

constexpr int64_t TicksPerDay = eng::TimeSpan::TicksPerDay;

// The result points into the JigsawChapters vector, so do not keep it across LoadRes, which can
// grow or clear the list.
const JigsawChapter* ChapterAt(int index) {
    if (index < 0 || index >= JigsawRecall::DataCount()) return nullptr;
    return &JigsawRecall::JigsawChapters[static_cast<size_t>(index)];
}

// Spans are taken on raw ticks, so a new save's smallest date-time plus a day,
// or now minus it, stays in range.
int64_t NowTicks() { return eng::Clock::Now().Ticks(); }
// Zero or less once a full day has passed since endTime; a new save starts at the smallest date,
// so its first chapter needs no wait.
int64_t TicksUntilReady() { return JigsawRecall::endTime.Ticks() + TicksPerDay - NowTicks(); }
int64_t TicksUntilEnd() { return JigsawRecall::endTime.Ticks() - NowTicks(); }

}  // namespace

// ---------- saving properties ----------

void JigsawRecall::Tip(bool value) {
    tip = value;
    DataFile::Save("JigsawRecallTip", tip);
}

bool JigsawRecall::Active() { return active && LoadAssetBundle::GetInstance()->JigsawRecallMainAB; }

void JigsawRecall::Active(bool value) {
    active = value;
    DataFile::Save("JigsawRecallActive", active);
}

void JigsawRecall::BoxFragment(int value) {
    boxFragment = value;
    DataFile::Save("JigsawRecallBoxFragment", boxFragment);
}

void JigsawRecall::Box(int value) {
    box = value;
    DataFile::Save("JigsawRecallBox", box);
}

void JigsawRecall::PlayIndex(int value) {
    playIndex = value;
    DataFile::Save("JigsawRecallPlayIndex", playIndex);
}

void JigsawRecall::SaveJigsaws() { DataFile::Save("JigsawRecallJigsaws", jigsaws); }
void JigsawRecall::SaveRewardCoins() { DataFile::Save("JigsawRecallRewardCoins", rewardCoins); }

// ---------- lifecycle ----------

bool JigsawRecall::IsOpen() { return LevelDate::GetInstance()->OpenLevelCount() > Common::JigsawRecallLevel; }

bool JigsawRecall::IsReadyOpen() { return IsOpen() && TicksUntilReady() <= 0; }

std::string JigsawRecall::OpenCountdown() {
    const eng::TimeSpan left(std::max<int64_t>(0, TicksUntilReady()));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", left.Hours(), left.Minutes(), left.Seconds());
    return text;
}

std::string JigsawRecall::EndCountdown() {
    const int64_t ticks = TicksUntilEnd();
    if (ticks <= 0) return "End";
    const eng::TimeSpan left(ticks);
    return eng::text::Format("{0}d {1}h", left.Days(), left.Hours());
}

bool JigsawRecall::IsEnd() { return TicksUntilEnd() <= 0; }

// After the last loaded chapter ends, playIndex equals DataCount(), so this stays false until
// another chapter is loaded.
bool JigsawRecall::HasNewOpen() { return IsOpen() && playIndex < DataCount(); }

void JigsawRecall::Start() {
    Active(true);
    const float ticket = StreakBonus::TicketPriceJudgeTemp(LevelDate::GetInstance()->OpenLevelCount());
    // The cast drops the fraction before doubling: a ticket of 1250.9 gives 2500, not 2501.
    rewardCoins.Set(playIndex, 2 * static_cast<int>(ticket));
    SaveRewardCoins();
    endTime = eng::Clock::Now() + eng::TimeSpan::FromDays(30);
    DataFile::Save("JigsawRecallEndTime", endTime);
}

// Each call moves playIndex on by one, so call it once per chapter. Setting endTime to now makes
// the wait run from the actual end, not from the planned one.
void JigsawRecall::End() {
    Active(false);
    endTime = eng::Clock::Now();
    DataFile::Save("JigsawRecallEndTime", endTime);
    PlayIndex(playIndex + 1);
}

// ---------- pieces ----------

int JigsawRecall::UnCompleteIndex() {
    // Goes backwards so that the latest unfinished chapter wins. A chapter without an entry counts
    // as 0 pieces and is returned too.
    for (int i = playIndex; i >= 0; --i)
        if (GetJigsaw(i) < PiecesPerChapter) return i;
    return -1;
}

bool JigsawRecall::IsComplete(int index, int level) {
    const int n = GetJigsaw(index);
    switch (level) {
        case 0: return n > 8;
        case 1: return n > 24;
        case 2: return n >= PiecesPerChapter;
        default: return false;
    }
}

int JigsawRecall::GetJigsaw(int index) { return jigsaws.GetValueOrDefault(index, 0); }

int JigsawRecall::GetJigsaw(int index, int level) {
    if (level < 0 || level > 2) return 0;
    const size_t k = static_cast<size_t>(level);
    // With 30 pieces, level 0 gives 9, level 1 gives 30 - 9 = 21 cut to 16, and level 2 gives 30 -
    // 25 = 5.
    return std::clamp(GetJigsaw(index) - PiecesBefore[k], 0, PiecesIn[k]);
}

void JigsawRecall::AddJigsaw(int index) {
    const int n = GetJigsaw(index);
    if (n >= PiecesPerChapter) return;
    jigsaws.Set(index, n + 1);
    SaveJigsaws();
}

// A chapter never started has no entry and pays nothing.
int JigsawRecall::GetRewardCoins(int index) { return rewardCoins.GetValueOrDefault(index, 0); }

// Three boxes return 3000, and loose fragments are dropped unpaid. Nothing is credited here: the
// caller must pay out the result, since a second call returns 0.
int JigsawRecall::Box2Coins() {
    const int coins = box * CoinsPerLeftBox;
    Box(0);
    BoxFragment(0);
    return coins;
}

// ---------- chapter content ----------

eng::Ref<eng::Sprite> JigsawRecall::GetCoverSp(int index) {
    const JigsawChapter* chapter = ChapterAt(index);
    return chapter ? chapter->CoverSp() : eng::Ref<eng::Sprite>();
}

eng::Ref<eng::Sprite> JigsawRecall::GetJigsawSp(int index, int level) {
    const JigsawChapter* chapter = ChapterAt(index);
    if (!chapter || level < 0 || level > 2) return {};
    return chapter->JigsawSps[static_cast<size_t>(level)];
}

std::string JigsawRecall::GetTileStr(int index) {
    const JigsawChapter* chapter = ChapterAt(index);
    return chapter ? chapter->TileStr() : std::string();
}

// ---------- saved state ----------

void JigsawRecall::LoadData() {
    // Fields are set directly, not through the saving properties, so loading writes nothing back.
    endTime = DataFile::Load<eng::DateTime>("JigsawRecallEndTime", eng::DateTime::MinValue);
    tip = DataFile::Load<bool>("JigsawRecallTip", false);
    active = DataFile::Load<bool>("JigsawRecallActive", false);
    boxFragment = DataFile::Load<int>("JigsawRecallBoxFragment", 0);
    box = DataFile::Load<int>("JigsawRecallBox", 0);
    playIndex = DataFile::Load<int>("JigsawRecallPlayIndex", 0);
    jigsaws = DataFile::Load<eng::Dictionary<int, int>>("JigsawRecallJigsaws", eng::Dictionary<int, int>{});
    rewardCoins = DataFile::Load<eng::Dictionary<int, int>>("JigsawRecallRewardCoins", eng::Dictionary<int, int>{});
}

}  // namespace game
