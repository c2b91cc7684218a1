// The album controller: stars, completion coins, catalogue queries, debug.
#include <memory>

#include "engine/app/Screen.h"
#include "engine/tween/Tweens.h"
#include "game/collections/AlbumCtrl.h"
#include "game/collections/AssetUtility.h"
#include "game/core/data/PlayerInfo.h"

namespace game {

// ---------------------------------------------------------------- stars

int AlbumCtrl::GetStarsCollected() { return AlbumData().GetStarsCount(); }

// Changes the stored total alone: no tween starts and neither star event fires, unlike in
// ExchangeRewardWithStars.
void AlbumCtrl::AddStarsCount(int count) {
    AlbumData().AddStars(count);
    Save();
}

// An int tween of the shown star count over 0.3 s, dying with the controller.
void AlbumCtrl::TweenStars(int from, int to, bool exchange) {
    // The count lives on the heap, shared by the tween's getter and setter, because both outlive
    // this function.
    auto shown = std::make_shared<int>(from);
    eng::Ref<AlbumCtrl> self(this);
    auto tween = eng::Tweens::To(
        this, [shown] { return *shown; },
        [shown, self](int v) {
            *shown = v;
            if (self) self->OnStarsChanging.Invoke(v);
        },
        to, 0.3f, "stars");
    tween.OnComplete([self, to] {
        if (self) self->OnStarsChangedEnd.Invoke(to);
    });
    // Only card exchanges carry the id, so the Kill in ExchangeStampCardToStars leaves a running
    // reward tween alone.
    if (exchange) tween.SetId(ExchangeTweenId);
}

// Moves the displayed total and leaves the stored stars untouched. With m_TempStarsCount at 10, a
// grade 3 card animates 10 to 13; a grade 2 card after it animates 13 to 15, even if the first
// tween was still short of 13. m_TempStarsCount must hold the right total before the first card.
void AlbumCtrl::ExchangeStampCardToStars(int level) {
    const int from = m_TempStarsCount;
    m_TempStarsCount = from + level;
    // Stop the previous card's tween first, or two tweens would send competing values to the same
    // listeners.
    eng::Tweens::Kill(ExchangeTweenId);
    TweenStars(from, m_TempStarsCount, true);
}

void AlbumCtrl::ExchangeRewardWithStars(int count) {
    // Read before the reduction, as the tween needs the old total to start from. The new total is
    // saved before the animation begins, so quitting halfway through does not undo the spending.
    const int before = AlbumData().GetStarsCount();
    const int after = AlbumData().ReduceStars(count);
    Save();
    TweenStars(before, after, false);
}

bool AlbumCtrl::IsShowStarCenterRedPoint() {
    const auto* so = StarCenterSo();
    // The first item's cost is the threshold: at a cost of 20, 19 stars give false and 20 give
    // true. Without a star center configuration the answer is false.
    return so && AlbumData().GetStarsCount() >= so->starCenterItemConfigs[0].starsCost;
}

eng::List<StarCenterItemConfig> AlbumCtrl::GetStarCenterItemConfigs() {
    const auto* so = StarCenterSo();
    // An unavailable configuration gives an empty list, so callers can loop over the result
    // without a null check.
    return so ? so->starCenterItemConfigs : eng::List<StarCenterItemConfig>{};
}

// ---------------------------------------------------------------- completion coins

int AlbumCtrl::GetPackCoinRewardAmount(const std::string& packName) {
    const auto* pack = GetStampPackConfigByPackName(packName);
    // 0 can mean an unknown pack or an unavailable configuration as well as a reward of zero.
    return pack ? pack->coinReward : 0;
}

int AlbumCtrl::GetAlbumCoinRewardAmount() {
    const auto* config = AlbumConfig();
    return config ? config->albumCoinReward : 0;
}

// Fills text either way; the return value tells whether it holds an amount or the
// already-collected notice. The collected mark comes from the player's state and is tested first,
// so the notice does not need the configuration. If that is unavailable and the reward is
// unclaimed, the text is "0" and the result true.
bool AlbumCtrl::TryGetPackCoinRewardAmount(const std::string& packName, std::string& text) {
    if (AlbumData().IsPackCoinRewardCollected(packName)) {
        text = "奖励已收集";
        return false;
    }
    text = std::to_string(GetPackCoinRewardAmount(packName));
    return true;
}

bool AlbumCtrl::TryGetAlbumCoinRewardAmount(std::string& text) {
    if (AlbumData().IsAlbumCoinRewardCollected()) {
        text = "奖励已收集";
        return false;
    }
    text = std::to_string(GetAlbumCoinRewardAmount());
    return true;
}

// Marks the reward as claimed, which takes the pack off GetStampPackCompletedList. The amount is
// neither read nor returned here; it comes from GetPackCoinRewardAmount.
void AlbumCtrl::CollectPackCoinReward(const std::string& packName) {
    AlbumData().SetPackCoinRewardCollected(packName);
    Save();
}

void AlbumCtrl::CollectAlbumCoinReward() {
    AlbumData().SetAlbumCoinRewardCollected();
    Save();
}

bool AlbumCtrl::IsPackCoinRewardCollected(const std::string& packName) {
    return AlbumData().IsPackCoinRewardCollected(packName);
}

// Passing false withdraws the claim, so a pack with all its cards shows up in
// GetStampPackCompletedList again.
void AlbumCtrl::SetPackCoinRewardCollected(const std::string& packName, bool collected) {
    AlbumData().SetPackCoinRewardCollected(packName, collected);
    Save();
}

void AlbumCtrl::ResetAlbumCoinRewardCollected() {
    AlbumData().ResetAlbumCoinRewardCollected();
    Save();
}

eng::List<StampPackConfig> AlbumCtrl::GetStampPackCompletedList() {
    eng::List<StampPackConfig> done;
    const auto* config = AlbumConfig();
    if (!config) return done;
    auto& data = AlbumData();
    // A pack qualifies while its progress equals its card count and its coins are unclaimed: with
    // 9 cards, 8 collected is not enough, and 9 lists it until the claim is recorded.
    for (const auto& pack : config->stampPackConfigs)
        if (data.GetStampPackProgress(pack.stampName) == pack.stampCards.Count() &&
            !data.IsPackCoinRewardCollected(pack.stampName))
            done.Add(pack);
    return done;
}

// The gate comes first, so the completed list is not built while the album is off.
bool AlbumCtrl::IsShowPackCompletePanel() { return IsAlbumFeatureEnabled() && GetStampPackCompletedList().Count() > 0; }

bool AlbumCtrl::NeedsCollectAlbumCoinReward() {
    const auto* config = AlbumConfig();
    if (!config) return false;
    auto& data = AlbumData();
    // Counts claimed packs, not completed ones: with 12 packs, 11 claims give false even if the
    // last pack is full. Its own coins have to be claimed before the album reward is due.
    return !data.IsAlbumCoinRewardCollected() &&
           data.GetPackCoinRewardCollectedCount() == config->stampPackConfigs.Count();
}

// ---------------------------------------------------------------- catalogue

eng::List<StampPackConfig> AlbumCtrl::GetAllStampPackConfigs() {
    const auto* config = AlbumConfig();
    return config ? config->stampPackConfigs : eng::List<StampPackConfig>{};
}

// Names follow the configuration's order, so a position in this list is also the index for
// GetStampPackConfigByIndex.
eng::List<std::string> AlbumCtrl::GetAllStampName() {
    eng::List<std::string> names;
    if (const auto* config = AlbumConfig())
        for (const auto& pack : config->stampPackConfigs) names.Add(pack.stampName);
    return names;
}

// Null for an index outside 0 to Count - 1 or without a configuration. The pointer leads into the
// cached configuration, so don't keep it past a closing or change of the album bundle.
const StampPackConfig* AlbumCtrl::GetStampPackConfigByIndex(int index) {
    const auto* config = AlbumConfig();
    if (!config || index < 0 || index >= config->stampPackConfigs.Count()) return nullptr;
    return &config->stampPackConfigs[index];
}

// Linear search in which the first matching name wins. The result points into the cached
// configuration and has the same short life as that of GetStampPackConfigByIndex.
const StampPackConfig* AlbumCtrl::GetStampPackConfigByPackName(const std::string& packName) {
    const auto* config = AlbumConfig();
    if (!config) return nullptr;
    for (const auto& pack : config->stampPackConfigs)
        if (pack.stampName == packName) return &pack;
    return nullptr;
}

int AlbumCtrl::GetStampPackIndex(const std::string& packName) {
    const auto* config = AlbumConfig();
    if (!config) return 0;
    for (int i = 0; i < config->stampPackConfigs.Count(); ++i)
        if (config->stampPackConfigs[i].stampName == packName) return i;
    // 0 is also the first pack's index, so the result alone does not show that the name exists;
    // GetStampPackConfigByPackName returns null for an unknown name.
    return 0;
}

int AlbumCtrl::GetStampPackProgress(const std::string& stampName) { return AlbumData().GetStampPackProgress(stampName); }

bool AlbumCtrl::IsStampCardCollected(const std::string& packName, const std::string& cardName) {
    return AlbumData().IsStampCardCollected(packName, cardName);
}

bool AlbumCtrl::HasStampCardNewCollected(const std::string& packName) {
    return AlbumData().HasStampCardNewCollected(packName);
}

void AlbumCtrl::RemoveStampCardNewCollected(const std::string& packName, const std::string& cardName) {
    AlbumData().RemoveStampCardNewCollected(packName, cardName);
    Save();
}

void AlbumCtrl::RemoveStampPackNewCollected(const std::string& packName) {
    AlbumData().RemoveStampPackNewCollected(packName);
    Save();
}

const eng::Dictionary<std::string, eng::HashSet<std::string>>& AlbumCtrl::GetAlbumProgress() {
    return AlbumData().GetAlbumProgress();
}

bool AlbumCtrl::IsFirstTimeOpenAlbum() { return AlbumData().IsAlbumFirstTimeOpened(); }

void AlbumCtrl::SetAlbumFirstTimeOpened() {
    AlbumData().SetAlbumFirstTimeOpened();
    Save();
}

eng::Ref<eng::TemplateAsset> AlbumCtrl::LoadStampPackDetail() {
    return AssetUtility::LoadAsset<eng::TemplateAsset>("StampPackDetail", AssetUtility::AssetType::Template);
}

bool AlbumCtrl::NeedScreenAdaptation() {
    const int width = eng::Screen::Width();
    // True for screens relatively taller than 16:9: 2048 by 1536 gives 0.75 and passes, while 1920
    // by 1080 gives exactly 0.5625 and does not. The width test avoids a division by zero, and the
    // casts keep integer division from cutting the ratio to 0.
    return width > 0 && static_cast<float>(eng::Screen::Height()) / static_cast<float>(width) > 0.5625f;
}

// ---------------------------------------------------------------- debug

void AlbumCtrl::CompleteAPack() {
    const auto* config = AlbumConfig();
    if (!config) return;
    auto& data = AlbumData();
    for (const auto& pack : config->stampPackConfigs) {
        // Full packs are passed over, so each call fills the first incomplete one and returns.
        // Once all are full, nothing changes and nothing is saved.
        if (data.GetStampPackProgress(pack.stampName) >= pack.stampCards.Count()) continue;
        // Progress is recorded under the card's sprite name. The whole pack is run through,
        // including cards already collected, and no stars are added for those here.
        for (const auto& card : pack.stampCards) data.AddStampCardCollected(pack.stampName, card.sprite);
        Save();
        return;
    }
}

void AlbumCtrl::ClearData() {
    auto* player = PlayerInfo::GetInstance();
    player->ClearAlbumData();
    // Point the cached state and its owner at the cleared record together, since m_AlbumDataOwner
    // tells which record m_AlbumData belongs to.
    m_AlbumData = &player->AlbumData();
    m_AlbumDataOwner = player;
}

int AlbumCtrl::IsMapStampPackLevel(int level) {
    // Goes straight to the player's record, so it works without a controller in the scene and does
    // not test the album gate; IsStampPackShowAtLevel adds that test.
    PlayerInfo* player = PlayerInfo::GetInstance();
    return player ? player->AlbumData().GetMapStampPackLevel(level) : 0;
}

// Writes sprite only when it returns true; on false the caller's value stays as it was.
bool AlbumCtrl::IsStampPackShowAtLevel(int level, eng::SpritePtr& sprite) {
    AlbumCtrl* album = Instance();
    if (!album || !album->IsAlbumFeatureEnabled()) return false;
    const int grade = IsMapStampPackLevel(level);
    if (grade <= 0) return false;
    sprite = album->GetStampPackSprite(grade);
    return true;
}

}  // namespace game
