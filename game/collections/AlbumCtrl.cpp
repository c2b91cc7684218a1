/*
 * Keeps the album's rules and progress: it caches the bundle's configurations and atlases, turns
 * owned packs into random cards and records them as new or as stars. Bundle data is reached
 * through CheckBundle, which empties the caches when the bundle changes, so a configuration
 * pointer should not be kept across calls. Opening a pack goes from OpenAndDraw to RecordCard and
 * then Save; the first two do not save, which lets a caller write a whole batch once. The progress
 * itself belongs to PlayerInfo.
 */
#include "game/collections/AlbumCtrl.h"

#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/json/Json.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "game/collections/AlbumTemplates.h"
#include "game/collections/AssetUtility.h"
#include "game/collections/StampCard.h"
#include "game/core/Common.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"

namespace game {

// ---------------------------------------------------------------- lifecycle

void AlbumCtrl::Awake() {
    // A second instance is logged but still takes over as the current one.
    if (s_Instance && s_Instance.Get() != this) eng::Log::Error("Album ctrl has multiple instances");
    s_Instance = this;
    // A pop: past full size, then settling at it.
    if (m_StampCardScaleCurve.Length() == 0)
        m_StampCardScaleCurve = eng::AnimationCurve({{0.f, 0.f, 0.f, 3.f}, {0.6f, 1.15f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}});
    if (!m_TextGreyOutlineMat) m_TextGreyOutlineMat = eng::Materials::Get("TextGreyOutline");
    if (!m_TextBlackOutlineMat) m_TextBlackOutlineMat = eng::Materials::Get("TextBlackOutline");
}

void AlbumCtrl::Start() { CheckAlbumFeatureOnStartup(); }

void AlbumCtrl::OnDestroy() {
    eng::Tweens::KillTarget(this);
    OnStarsChanging.RemoveAll();
    OnStarsChangedEnd.RemoveAll();
    // An instance that was replaced must not clear its successor when it is destroyed.
    if (s_Instance.Get() == this) s_Instance.Reset();
}

void AlbumCtrl::OnApplicationPause(bool paused) {
    // A paused app can be ended by the system without a quit call, so this may be the last chance
    // to save.
    if (paused) Save();
}

void AlbumCtrl::OnApplicationQuit() { Save(); }

void AlbumCtrl::Save() {
    if (auto* player = PlayerInfo::GetInstance()) player->SaveAlbumData();
}

// ---------------------------------------------------------------- bundle caches

void AlbumCtrl::CheckBundle() {
    auto* loader = LoadAssetBundle::GetInstance();
    eng::AssetBundle* current = loader ? loader->albumAB.Get() : nullptr;
    // Without a bundle this test fails every time, so the caches are emptied and nothing from an
    // unloaded bundle lives on.
    if (current && m_CacheBundle.Get() == current) return;
    m_AlbumConfig.reset();
    m_StarCenterSo.reset();
    // Clearing the tried flags gives the new bundle its own single attempt at each configuration.
    m_AlbumConfigTried = m_StarCenterTried = false;
    m_AlbumAtlas.Reset();
    m_CardsAtlas.Reset();
    m_GradingStampDict.clear();
    m_GradingBuilt = false;
    m_CacheBundle = current;
}

namespace {

// A configuration text of the album bundle, parsed and checked; false (logged
// with the broken rule) when it is missing, unreadable or breaks a rule.
template <class T>
bool ReadConfig(const std::string& name, T& out, std::string (*check)(const T&)) {
    auto text = AssetUtility::LoadAsset<eng::TextAsset>(name, AssetUtility::AssetType::Config);
    if (!text) {
        eng::Log::Error("Album config " + name + " is missing from the album bundle");
        return false;
    }
    std::string error;
    // Parsed into a local first, so out stays untouched when the text does not read or breaks a
    // rule.
    T parsed;
    if (!eng::json::FromJson(text->Text(), parsed, &error)) {
        eng::Log::Error("Album config " + name + " does not read: " + error);
        return false;
    }
    const std::string rule = check(parsed);
    if (!rule.empty()) {
        eng::Log::Error("Album config " + name + " is refused: " + rule);
        return false;
    }
    out = std::move(parsed);
    return true;
}

}  // namespace

const game::AlbumConfig* AlbumCtrl::AlbumConfig() {
    CheckBundle();
    // The tried flag keeps a bad configuration from being read and logged again on each call.
    // While no bundle is loaded the flag stays clear, so the read happens once one arrives.
    if (!m_AlbumConfig && !m_AlbumConfigTried && m_CacheBundle) {
        m_AlbumConfigTried = true;
        game::AlbumConfig config;
        if (ReadConfig("AlbumConfig", config, &CheckAlbumConfig)) m_AlbumConfig = std::move(config);
    }
    return m_AlbumConfig ? &*m_AlbumConfig : nullptr;
}

const game::StarCenterSO* AlbumCtrl::StarCenterSo() {
    CheckBundle();
    if (!m_StarCenterSo && !m_StarCenterTried && m_CacheBundle) {
        m_StarCenterTried = true;
        game::StarCenterSO config;
        if (ReadConfig("StarCenterSO", config, &CheckStarCenter)) m_StarCenterSo = std::move(config);
    }
    return m_StarCenterSo ? &*m_StarCenterSo : nullptr;
}

eng::Ref<eng::SpriteAtlas> AlbumCtrl::AlbumAtlas() {
    CheckBundle();
    // There is no tried flag here: an atlas that fails to load is asked for again at the next
    // call.
    if (!m_AlbumAtlas) m_AlbumAtlas = AssetUtility::LoadAsset<eng::SpriteAtlas>("Album", AssetUtility::AssetType::Atlas);
    return m_AlbumAtlas;
}

game::AlbumData& AlbumCtrl::AlbumData() {
    auto* player = PlayerInfo::GetInstance();
    // The cached pointer is good only for the player it came from, so a new PlayerInfo makes it be
    // fetched again.
    if (!m_AlbumData || m_AlbumDataOwner.Get() != player) {
        m_AlbumData = &player->AlbumData();
        m_AlbumDataOwner = player;
    }
    return *m_AlbumData;
}

const std::map<int, eng::List<StampCardData>>& AlbumCtrl::GradingStampDict() {
    // Has to run before m_GradingBuilt is tested, because its CheckBundle may clear both the
    // dictionary and that flag.
    const auto* config = AlbumConfig();
    if (m_GradingBuilt || !config) return m_GradingStampDict;
    m_GradingBuilt = true;
    if (!m_CardsAtlas)
        m_CardsAtlas = AssetUtility::LoadAsset<eng::SpriteAtlas>("AlbumCards", AssetUtility::AssetType::Atlas);
    // Creates an empty list for each grade, so the lookup below finds one for grades 1..5.
    for (int g = 1; g <= 5; ++g) m_GradingStampDict[g];
    for (const auto& pack : config->stampPackConfigs)
        for (const auto& card : pack.stampCards) {
            StampCardData data;
            data.packName = pack.stampName;
            data.cardName = card.sprite;
            data.level = card.level;
            // Without the atlas the cards can still be drawn, only with no sprite.
            if (m_CardsAtlas) data.sprite = m_CardsAtlas->GetSprite(card.sprite);
            auto it = m_GradingStampDict.find(card.level);
            if (it != m_GradingStampDict.end()) it->second.Add(std::move(data));
        }
    return m_GradingStampDict;
}

// ---------------------------------------------------------------- gates

bool AlbumCtrl::IsAlbumEntranceEnabled() {
    auto* levels = LevelDate::GetInstance();
    const int index = Common::AlbumOpenedLevel;
    // A list too short to hold the index, or a negative mark at it, keeps the entrance shut.
    return levels && levels->levelStarMark.Count() > index && levels->levelStarMark[index] >= 0;
}

bool AlbumCtrl::IsAlbumFeatureEnabled() {
    if (!IsAlbumEntranceEnabled()) return false;
    auto* loader = LoadAssetBundle::GetInstance();
    // Asking for the configurations loads and checks them, so a refused one switches the whole
    // feature off.
    return loader && loader->albumAB && AlbumConfig() && StarCenterSo();
}

// ---------------------------------------------------------------- packs and cards

void AlbumCtrl::AddPacksCount(int level, int count) {
    AlbumData().AddPacks(level, count);
    Save();
}

int AlbumCtrl::GetPacksCount(int level) { return AlbumData().GetPacksCount(level); }

int AlbumCtrl::GetAllPacksCount() { return AlbumData().GetAllPacksCount(); }

int AlbumCtrl::GetCardCountInPack(int level) {
    // These sizes have to match the fillTo totals in DrawPackCards: grade 3 reads counts[2] = 5,
    // and its case fills to 5.
    static constexpr int counts[] = {4, 4, 5, 5, 6};
    if (level < 1 || level > 5) {
        eng::Log::Error("Invalid level for getting card count");
        return 0;
    }
    return counts[level - 1];
}

void AlbumCtrl::OpenPack(int level) {
    if (AlbumData().OpenPack(level)) Save();
}

StampCardData AlbumCtrl::GetRandomCardInLevel(int level) {
    const auto& dict = GradingStampDict();
    auto it = dict.find(level);
    // A grade without cards yields a blank card with empty names, not an error.
    if (it == dict.end() || it->second.Count() == 0) return {};
    return it->second[eng::Random::Range(0, it->second.Count())];
}

// Each case adds its guaranteed and lucky cards first, then fills up with low grades to the pack's
// size. A pack grade outside 1..5 gives an empty list.
eng::List<StampCardData> AlbumCtrl::DrawPackCards(int packLevel) {
    eng::List<StampCardData> cards;
    auto add = [&](int grade) { cards.Add(GetRandomCardInLevel(grade)); };
    // True once in n on average: chance(10) is one in ten.
    auto chance = [](int n) { return eng::Random::Range(0, n) == 0; };
    // The upper bound of Range is exclusive, hence the + 1 to include highGrade.
    auto fillTo = [&](int count, int lowGrade, int highGrade) {
        while (cards.Count() < count) add(lowGrade == highGrade ? lowGrade : eng::Random::Range(lowGrade, highGrade + 1));
    };
    switch (packLevel) {
        case 1:
            if (chance(10)) add(2);
            fillTo(4, 1, 1);
            break;
        case 2:
            // At most three cards come before the fill, so this pack holds at least one of grade
            // 1.
            if (chance(10)) add(3);
            add(2);
            if (chance(2)) add(2);
            fillTo(4, 1, 1);
            break;
        case 3: {
            if (chance(20)) add(4);
            add(3);
            if (chance(3)) add(3);
            // Of four equal outcomes, 0 adds up to three cards of grade 2, 1 adds two, and 2 and 3
            // add one. Up to three cards may be there already, so the loop's limit of 5 can cut
            // the three down to two.
            const int r = eng::Random::Range(0, 4);
            if (r == 0) {
                for (int i = 0; i < 3 && cards.Count() < 5; ++i) add(2);
            } else if (r == 1) {
                add(2);
                add(2);
            } else {
                add(2);
            }
            fillTo(5, 1, 1);
            break;
        }
        case 4:
            // With every chance won this makes exactly five cards and the fill adds none; with
            // every chance lost the fill adds three.
            if (chance(20)) add(5);
            add(4);
            if (chance(2)) add(4);
            add(3);
            if (chance(2)) add(3);
            fillTo(5, 1, 2);
            break;
        case 5:
            // Two to four cards come before the fill, which then adds between four and two of
            // grades 1..3.
            add(5);
            if (chance(2)) add(5);
            add(4);
            if (chance(2)) add(4);
            fillTo(6, 1, 3);
            break;
        default: break;
    }
    return cards;
}

eng::List<StampCardData> AlbumCtrl::OpenAndDraw(int packLevel) {
    if (packLevel < 1 || packLevel > 5) return {};
    // Without a configuration there is nothing to draw from: the pack waits.
    if (!AlbumConfig()) {
        eng::Log::Warning("Album pack of grade " + std::to_string(packLevel) + " kept: no album configuration");
        return {};
    }
    // The pack is used up here but not yet saved; callers save once the cards are dealt with.
    if (!AlbumData().OpenPack(packLevel)) return {};
    return DrawPackCards(packLevel);
}

eng::List<StampCardData> AlbumCtrl::GeneratePackCardData(int packLevel) {
    auto cards = OpenAndDraw(packLevel);
    // The cards are not recorded here; CollectNewStampCard does that for a single card.
    if (cards.Count() > 0) Save();
    return cards;
}

bool AlbumCtrl::RecordCard(StampCardData& card) {
    card.isCollected = true;
    // A card already owned is turned into as many stars as its grade, so a repeated grade 4 card
    // adds 4. Two equal cards in one pack count as one new card and one repeat.
    if (AlbumData().AddStampCardCollected(card.packName, card.cardName)) {
        card.isNewlyCollected = true;
        return true;
    }
    card.isNewlyCollected = false;
    AlbumData().AddStars(card.level);
    return false;
}

void AlbumCtrl::CollectNewStampCard(StampCardData& stampCardData) {
    RecordCard(stampCardData);
    Save();
}

eng::List<eng::Ref<eng::GameObject>> AlbumCtrl::GeneratePackCards(int packLevel, eng::List<StampCardData>* drawn) {
    auto cards = OpenAndDraw(packLevel);
    eng::List<eng::Ref<eng::GameObject>> views;
    if (cards.Count() == 0) {
        if (drawn) drawn->Clear();
        return views;
    }
    // Taken before the cards are recorded, so it holds the star total without this pack's repeats.
    m_TempStarsCount = AlbumData().GetStarsCount();
    for (auto& card : cards) {
        card.isClickable = false;
        RecordCard(card);
    }
    // Saved before any view is built, so a missing template cannot cost the player the cards.
    Save();
    AlbumTemplates::Register();
    auto tpl = AssetUtility::LoadAsset<eng::TemplateAsset>("StampCard", AssetUtility::AssetType::Template);
    if (tpl)
        for (auto& card : cards) {
            auto view = eng::Templates::Instantiate(tpl->builder, {}, m_CacheBundle.Get());
            // A view that fails is skipped, so the views can be fewer than the cards and their
            // indexes need not match.
            if (!view) continue;
            if (auto stampCard = view->GetComponent<StampCard>()) stampCard->Init(card);
            views.Add(view);
        }
    // Moved out last, because the loop above still reads the cards.
    if (drawn) *drawn = std::move(cards);
    return views;
}

eng::List<StampCardData> AlbumCtrl::GetStampCardData(const std::string& packName) {
    eng::List<StampCardData> cards;
    const auto* pack = GetStampPackConfigByPackName(packName);
    if (!pack) return cards;
    if (!m_CardsAtlas)
        m_CardsAtlas = AssetUtility::LoadAsset<eng::SpriteAtlas>("AlbumCards", AssetUtility::AssetType::Atlas);
    auto& data = AlbumData();
    for (const auto& card : pack->stampCards) {
        StampCardData d;
        d.packName = packName;
        d.cardName = card.sprite;
        d.level = card.level;
        if (m_CardsAtlas) d.sprite = m_CardsAtlas->GetSprite(card.sprite);
        d.isCollected = data.IsStampCardCollected(packName, card.sprite);
        d.isNewlyCollected = data.IsStampCardNewCollected(packName, card.sprite);
        d.isClickable = true;
        cards.Add(std::move(d));
    }
    return cards;
}

void AlbumCtrl::CardPlaceAnim(eng::Sequence& sequence, float delay, StampCard& stampCard, eng::Vector3 targetPos) {
    auto* t = stampCard.GetTransform();
    stampCard.HideStars();
    // Tilt and hidden stars apply at once, while the half size waits for the callback at the
    // flight's start; until the delay is over the card keeps its scale.
    t->SetLocalEulerAngles({0, 0, 30});
    eng::Ref<StampCard> card(&stampCard);
    auto flight = eng::Tweens::NewSequence();
    flight.AppendCallback([card] {
        if (card) card->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    });
    flight.Append(eng::Tweens::Move(t, targetPos, 0.8f).SetEase(eng::Ease::OutQuint));
    // With the default curve from Awake, a card starting at 0.5 peaks at 0.5 + 0.5 * 1.15 = 1.075
    // before it settles at 1.
    flight.Join(eng::Tweens::Scale(t, 1.f, 0.8f).SetEase(m_StampCardScaleCurve));
    flight.Join(eng::Tweens::LocalRotate(t, {0, 0, 0}, 0.8f));
    // Times count from the flight's own start: with a delay of 0.3 the stars show at 0.95 s and
    // the card lands at 1.1 s.
    flight.InsertCallback(0.65f, [card] {
        if (card) card->ShowStars();
    });
    sequence.Insert(delay, flight);
}

eng::SpritePtr AlbumCtrl::GetStampPackSprite(int packLevel) {
    auto atlas = AlbumAtlas();
    if (!atlas) return {};
    return atlas->GetSprite("卡包图标" + std::to_string(packLevel));
}

eng::SpritePtr AlbumCtrl::GetStampCardBackground(int level) {
    CheckBundle();
    m_AlbumAtlas = AssetUtility::LoadAsset<eng::SpriteAtlas>("Album", AssetUtility::AssetType::Atlas);
    if (!m_AlbumAtlas) {
        eng::Log::Error("Album load error");
        return {};
    }
    // Grades 1 to 3 share one background; 4 and 5 have their own.
    return m_AlbumAtlas->GetSprite("底框" + (level <= 3 ? std::string("123") : std::to_string(level)));
}

// ---------------------------------------------------------------- start-up

void AlbumCtrl::CheckAlbumFeatureOnStartup() {
    if (!IsAlbumFeatureEnabled()) return;
    CheckMapStampCardValidOnStartup();
    CheckStampPackUncollectedOnStartup();
    InitializeAlbumFeature();
}

void AlbumCtrl::CheckStampPackUncollectedOnStartup() {
    bool changed = false;
    for (int grade = 1; grade <= 5; ++grade)
        while (AlbumData().GetPacksCount(grade) > 0) {
            auto cards = OpenAndDraw(grade);
            // An empty draw means the pack was not used up, for instance without a configuration,
            // and its count would keep this loop running for ever.
            if (cards.Count() == 0) break;
            for (auto& card : cards) RecordCard(card);
            changed = true;
        }
    // One save covers all the packs opened above, whose cards are recorded without any view.
    if (changed) Save();
}

}  // namespace game
