#pragma once
// The album's one controller, a component of the main scene: when the album
// exists for the player, its configuration and pictures from the album
// bundle, opening packs into cards, duplicates into stars, the star center's
// spending and the completion coins. Every change to the album state is
// saved at once, and again when the app pauses or quits.
//
// AlbumCtrl.cpp         lifecycle, the bundle caches, gates, packs and cards
// AlbumCtrlRewards.cpp  stars, completion coins, catalogue queries, debug
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/containers/List.h"
#include "engine/content/AssetBundle.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/tween/Sequence.h"
#include "game/collections/AlbumConfig.h"
#include "game/collections/AlbumData.h"
#include "game/collections/StampCardData.h"

namespace game {

class PlayerInfo;
class StampCard;

class AlbumCtrl : public eng::Behaviour {
public:
    // Scene values.
    eng::AnimationCurve m_StampCardScaleCurve;  // scale of a card flying to its place
    std::shared_ptr<eng::Material> m_TextGreyOutlineMat, m_TextBlackOutlineMat;
    const std::shared_ptr<eng::Material>& TextGreyOutlineMat() const { return m_TextGreyOutlineMat; }
    const std::shared_ptr<eng::Material>& TextBlackOutlineMat() const { return m_TextBlackOutlineMat; }

    // The registered controller, or null.
    static AlbumCtrl* Instance() { return s_Instance.Get(); }

private:
    // Lazily loaded from the album bundle, for one opening of it.
    std::optional<game::AlbumConfig> m_AlbumConfig;
    game::AlbumData* m_AlbumData = nullptr;
    eng::Ref<eng::SpriteAtlas> m_AlbumAtlas;
    std::optional<game::StarCenterSO> m_StarCenterSo;

public:
    // Star-count animations: each shown value, then the final one.
    eng::Event<int> OnStarsChanging;
    eng::Event<int> OnStarsChangedEnd;

private:
    std::map<int, eng::List<StampCardData>> m_GradingStampDict;

public:
    int GameStampPackLevel = 0;  // grade of the map pack picked up in the level played; 0 when none
    int m_TempStarsCount = 0;    // the star total shown while a pack's stars fly in
    static constexpr int MapStampPacksCountMax = 3;
    eng::Ref<eng::GameObject> TutorialPassReward;  // the pass cell the get-packs guide points at
    eng::Ref<eng::GameObject> TutorialLevel;       // the map level the get-packs guide points at

    static constexpr const char* ExchangeTweenId = "ExchangeStampCardToStarsSeq";

    // Lazily loaded from the album bundle; null while it is closed or its
    // configuration breaks a rule. Dropped when the bundle closes or changes.
    const game::AlbumConfig* AlbumConfig();
    eng::Ref<eng::SpriteAtlas> AlbumAtlas();
    const game::StarCenterSO* StarCenterSo();
    // The persisted state (PlayerInfo::AlbumData).
    game::AlbumData& AlbumData();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Gates.
    // Level 41 is open.
    static bool IsAlbumEntranceEnabled();
    // Starts the stamp-pack tutorial at a step (the tutorial comes later; the
    // step asked for is kept).
    static void StartGetStampPackTutorial(int step);
    static inline int getStampPackTutorialStep = 0;
    // The grade (1 to 3) of the stamp pack placed on a map level; 0 for none.
    static int IsMapStampPackLevel(int level);
    // Whether a stamp pack lies on a map level, with the pack's icon; false
    // while the album is off.
    static bool IsStampPackShowAtLevel(int level, eng::SpritePtr& sprite);
    // The entrance, the album bundle open and its configuration sound.
    bool IsAlbumFeatureEnabled();

    // Packs and cards.
    void AddPacksCount(int level, int count);
    int GetPacksCount(int level);
    int GetAllPacksCount();
    // Cards in a pack of the grade: 4, 4, 5, 5, 6; 0 (logged) for any other.
    static int GetCardCountInPack(int level);
    void OpenPack(int level);
    // Opens one pack of the grade and returns its drawn cards (not yet recorded).
    eng::List<StampCardData> GeneratePackCardData(int packLevel);
    // A card of the grade drawn uniformly; empty when the grade has none.
    StampCardData GetRandomCardInLevel(int level);
    // Records a drawn card: new, or its grade in stars.
    void CollectNewStampCard(StampCardData& stampCardData);
    // The pack opening of the pack-opening panel: draws, records and saves
    // once, then makes one "Template/StampCard" view per card (when the
    // template exists), shown not clickable. The records are returned beside the views.
    eng::List<eng::Ref<eng::GameObject>> GeneratePackCards(int packLevel, eng::List<StampCardData>* drawn = nullptr);
    eng::List<StampCardData> GetStampCardData(const std::string& packName);
    // One card's flight to its place in the pack opening, inserted into the
    // sequence at `delay`: stars hidden and tilted 30 degrees, from half size
    // to its place in 0.8 s along the scale curve, upright, stars at 0.65 s.
    void CardPlaceAnim(eng::Sequence& sequence, float delay, StampCard& stampCard, eng::Vector3 targetPos);
    // The pack icon; null while the album bundle is closed.
    eng::SpritePtr GetStampPackSprite(int packLevel);
    eng::SpritePtr GetStampCardBackground(int level);

    // Stars.
    int GetStarsCollected();
    void AddStarsCount(int count);
    void ExchangeStampCardToStars(int level);
    void ExchangeRewardWithStars(int count);
    bool IsShowStarCenterRedPoint();
    eng::List<StarCenterItemConfig> GetStarCenterItemConfigs();

    // Completion coins.
    int GetPackCoinRewardAmount(const std::string& packName);
    int GetAlbumCoinRewardAmount();
    bool TryGetPackCoinRewardAmount(const std::string& packName, std::string& text);
    bool TryGetAlbumCoinRewardAmount(std::string& text);
    void CollectPackCoinReward(const std::string& packName);
    void CollectAlbumCoinReward();
    bool IsPackCoinRewardCollected(const std::string& packName);
    void SetPackCoinRewardCollected(const std::string& packName, bool collected);
    void ResetAlbumCoinRewardCollected();
    eng::List<StampPackConfig> GetStampPackCompletedList();
    bool IsShowPackCompletePanel();
    bool NeedsCollectAlbumCoinReward();

    // Catalogue queries.
    eng::List<StampPackConfig> GetAllStampPackConfigs();
    eng::List<std::string> GetAllStampName();
    const StampPackConfig* GetStampPackConfigByIndex(int index);
    const StampPackConfig* GetStampPackConfigByPackName(const std::string& packName);
    int GetStampPackIndex(const std::string& packName);
    int GetStampPackProgress(const std::string& stampName);
    bool IsStampCardCollected(const std::string& packName, const std::string& cardName);
    bool HasStampCardNewCollected(const std::string& packName);
    void RemoveStampCardNewCollected(const std::string& packName, const std::string& cardName);
    void RemoveStampPackNewCollected(const std::string& packName);
    const eng::Dictionary<std::string, eng::HashSet<std::string>>& GetAlbumProgress();
    bool IsFirstTimeOpenAlbum();
    void SetAlbumFirstTimeOpened();
    eng::Ref<eng::TemplateAsset> LoadStampPackDetail();
    static bool NeedScreenAdaptation();

    // Debug.
    void CompleteAPack();
    void ClearData();

    // Start-up, with the feature enabled: stale map packs dropped, unopened
    // packs opened without display, map packs placed.
    void CheckAlbumFeatureOnStartup();
    // Drops map packs on levels below the open-level count (AlbumCtrlMapPacks.cpp).
    void CheckMapStampCardValidOnStartup();
    void CheckStampPackUncollectedOnStartup();
    // Places the map packs and shows their icons on the map buttons, then
    // marks the album initialised.
    static void InitializeAlbumFeature();

    // Map packs (AlbumCtrlMapPacks.cpp).
    // A grade for a map pack: 1, 2 or 3 at 45, 35 and 20 in a hundred.
    static int GetRandomMapStampPackLevel();
    // Places packs until three wait: the first after the open level (on 41
    // itself when the album just opened), then 4 to 6 levels apart, never on
    // the level after a harvest level nor on the piggy bank's level.
    void GenerateMapStampPackLevel();
    // The first win of a level: its pack is credited and the next one placed.
    void CollectPackFromLevel(int level);
    eng::List<int> GetStampPacksLevelList();
    bool HasMapStampPack();
    // Replaces every map pack by the levels given, with grades drawn from 1..3.
    void UpdateMapStampPackLevels(const eng::List<int>& levels);
    // The guide's tip texts: 2 the lowest map pack, 1 the pass reward; "" otherwise.
    std::string GetStampPackTips(int index);

    // The album state as it is now, to the save file.
    void Save();

private:
    static inline eng::Ref<AlbumCtrl> s_Instance;

    // The album bundle the caches were read from, and what else they hold.
    eng::Ref<eng::AssetBundle> m_CacheBundle;
    bool m_AlbumConfigTried = false, m_StarCenterTried = false;
    eng::Ref<eng::SpriteAtlas> m_CardsAtlas;
    bool m_GradingBuilt = false;
    eng::Ref<PlayerInfo> m_AlbumDataOwner;  // the record m_AlbumData belongs to

    // Drops every cache when the album bundle closed or another one opened.
    void CheckBundle();
    const std::map<int, eng::List<StampCardData>>& GradingStampDict();
    // Draws the cards of one opened pack, by the grade odds.
    eng::List<StampCardData> DrawPackCards(int packLevel);
    // One pack of the grade opened and drawn, without a save; empty when none could be.
    eng::List<StampCardData> OpenAndDraw(int packLevel);
    bool RecordCard(StampCardData& card);
    void TweenStars(int from, int to, bool exchange);
};

}  // namespace game
