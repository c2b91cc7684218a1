/*
 * Runs a map button through its life: set-up from the saved marks, the tap into the level, and the
 * stars won there. The saved list is the source, read through SavedMark; starMark and
 * currentStarCount are copies that SetUpStars refreshes, while starCount belongs to the running
 * play. GetStar derives starCount from the score, LevelBestMark lifts starMark to it, and
 * TryRefreshMapStar compares the saved mark with currentStarCount to find stars not yet shown.
 * Most look methods depend on levelId, so it must be set before they run.
 */
#include "game/play/map/Level.h"

#include <charconv>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/collections/AlbumCtrl.h"
#include "game/core/DelayManager.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/TaskDate.h"
#include "game/events/PiggyBank.h"
#include "game/farm/BasketPanel.h"
#include "game/farm/CropManager.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/farm/Harvest2Panel.h"
#include "game/play/board/CardPool.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/MapArt.h"
#include "game/play/rules/PropCtrl.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/ScoreProgressBar.h"
#include "game/ui/WinPanel.h"

namespace game {

namespace {

MainPanel* Hub() {
    auto ui = MyUIManager::GetInstance();
    return ui ? ui->mainPanel.Get() : nullptr;
}

// The hub's label layer, or null.
eng::Transform* LabelLayer() {
    MainPanel* hub = Hub();
    return hub && hub->levelIDObjs ? hub->levelIDObjs->GetTransform() : nullptr;
}

// Lets callers pass star slots that the scene left empty.
void SetShown(const eng::Ref<eng::Image>& image, bool shown) {
    if (image) image->GetGameObject()->SetActive(shown);
}

// A whole label text as an integer; 0 when it is not one.
int ParseInt(std::string_view text) {
    // from_chars stops at the first character that is no digit, so the end test is what rejects
    // "3k". A number too large for an int also gives 0.
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

// Level numbers count from 1. With 40 saved marks, level 40 reads marks[39] and level 41 gives -1,
// so callers need no range check of their own.
int Level::SavedMark(int levelId) {
    const auto& marks = LevelDate::GetInstance()->levelStarMark;
    return levelId >= 1 && levelId <= marks.Count() ? marks[levelId - 1] : -1;
}

// Up to 190 the listed ranges are variant 0 and the rest 1; from 191 to 390 it is the reverse.
// Level 10 gives 0, level 15 gives 1 and level 191 gives 0.
int Level::LevelTypeOf(int id) {
    auto in = [id](int a, int b) { return id >= a && id <= b; };
    if (id <= 190)
        return in(6, 14) || in(31, 50) || in(71, 90) || in(111, 130) || in(151, 170) ? 0 : 1;
    if (id <= 390) return in(211, 230) || in(251, 275) || in(301, 325) || in(346, 365) ? 1 : 0;
    // Runs of 25 from 391, alternating; the ceiling is taken in single precision.
    const float runs = std::ceil(static_cast<float>(id - 390) / 25.0f);
    // Levels 391 to 415 are run 1 and give 1; 416 to 440 are run 2 and give 0.
    return static_cast<int>(runs) % 2;
}

void Level::Awake() {
    eng::Transform* t = GetTransform();
    // The first number comes from the place among the siblings, so the order of the buttons in the
    // scene matters. It must be set before SavedMark is asked below, and starMark before
    // ShowLevel, which reads it.
    levelId = t->SiblingIndex() + 1;
    const eng::Vector3 local = t->LocalPosition();
    levelpos = {local.x, local.y};
    if (button) button->onClick.Add(eng::Ref<Level>(this), &Level::LevelBtnClick);
    starMark = currentStarCount = SavedMark(levelId);
    isOpen = starMark >= 0;
    ShowLevel(isOpen);
    if (stampImg) stampImg->GetGameObject()->SetActive(false);
}

void Level::LevelInit() {
    if (textNum) textNum->text = std::to_string(levelId);
    GetSprite();
    IDTextMove();
    CheckStampPackShow(SavedMark(levelId));
    CheckPiggyBank();
}

void Level::GetLevelType() { levelType = LevelTypeOf(levelId); }

void Level::GetSprite() {
    // The variant is worked out before the image test, so levelType is right even on a button
    // without a picture.
    GetLevelType();
    if (!levelImage) return;
    if (eng::SpriteAtlas* atlas = MapArt::MainPanelAtlas())
        levelImage->sprite = atlas->GetSprite(levelType == 1 ? MapArt::kButton6 : MapArt::kButton5);
    // The size follows the sprite, so it is set after the swap. Without an atlas the old picture
    // stays.
    levelImage->SetNativeSize();
}

void Level::IDTextMove() {
    if (!textNum) return;
    eng::Transform* label = textNum->GetTransform();
    // The flag is set only once the layer was found, so a call made too early is repeated by the
    // next one. After the move the label no longer follows the button, which is why its position
    // is written on every call.
    if (!isTransfer) {
        if (eng::Transform* layer = LabelLayer()) {
            label->SetParent(layer, true);
            isTransfer = true;
        }
    }
    const eng::Vector3 at = GetTransform()->Position();
    label->SetPosition({at.x, at.y + 0.1f, 100});
    LevelManager* levels = LevelManager::getinstance();
    // Level 1500 reads "1500" and level 2000 reads "2k". LoadLevel parses this text back into the
    // level number, so a change of format must be made there too.
    if (levelId % 1000 != 0) {
        textNum->text = std::to_string(levelId);
        textNum->fontMaterial = levels->normalLevelMat;
        textNum->autoSizeMax = 52.75f;
    } else {
        textNum->text = std::to_string(levelId / 1000) + "k";
        textNum->fontMaterial = levels->thousandsLevelMat;
        textNum->autoSizeMax = 95;
    }
}

// Stars are only switched on here, never off; hiding them is left to SetUpStars, which has to run
// first when the button changes level because starMark is read here.
void Level::ShowLevel(bool b) {
    const eng::Color tint = b ? eng::Color::White() : m_GrayColor;
    if (levelImage) levelImage->color = tint;
    if (textNum) textNum->color = tint;
    if (b)
        for (int i = 0; i < 3 && i < starMark; ++i)
            if (auto& s = stars[static_cast<size_t>(i)]) {
                s->GetGameObject()->SetActive(true);
                s->color = eng::Color::White();
            }
    if (objs) objs->SetActive(b);
}

void Level::CheckStampPackShow(int levelStarMark) {
    eng::SpritePtr sprite;
    if (!AlbumCtrl::IsStampPackShowAtLevel(levelId, sprite)) {
        HideStampPack();
        return;
    }
    if (!stampImg) return;
    stampImg->sprite = sprite;
    stampImg->GetGameObject()->SetActive(true);
    // The icon shows on locked levels as well, in grey.
    stampImg->color = levelStarMark >= 0 ? eng::Color::White() : m_GrayColor;
}

void Level::HideStampPack() {
    if (stampImg) stampImg->GetGameObject()->SetActive(false);
}

void Level::CheckPiggyBank() {
    if (piggyBankGo) piggyBankGo->SetActive(levelId == PiggyBank::level);
}

// Both copies of the mark are set together, so no star counts as new afterwards. A mark of 2 shows
// the first two stars at their stored place and normal scale and hides the third; a locked -1
// hides all three. The full reset matters because a button is reused for other levels.
void Level::SetUpStars() {
    starMark = currentStarCount = SavedMark(levelId);
    for (int i = 0; i < 3; ++i) {
        auto& s = stars[static_cast<size_t>(i)];
        if (!s) continue;
        if (starMark > i) {
            s->GetGameObject()->SetActive(true);
            s->color = eng::Color::White();
            s->GetTransform()->SetLocalPosition(starPos[static_cast<size_t>(i)]);
            s->GetTransform()->SetLocalScale({1, 1, 1});
        } else {
            s->GetGameObject()->SetActive(false);
            s->color = {1, 1, 1, 0};
        }
    }
}

void Level::GetLevelInfo() {
    SetUpStars();
    ShowLevel(starMark >= 0);
    isOpen = starMark >= 0;
    // The token is made first, since the move to the label layer below needs prop to be filled.
    PropCtrl::GetInstance()->GenerateTimerPlus(this);
    if (prop)
        if (eng::Transform* layer = LabelLayer()) prop->GetTransform()->SetParent(layer, true);
}

// levelId must already hold the new level. The label is not rewritten here; that takes a call to
// IDTextMove.
void Level::RefreshLevelInfo() {
    GetLevelType();
    GetSprite();
    SetUpStars();
    const int mark = SavedMark(levelId);
    ShowLevel(mark >= 0);
    isOpen = mark >= 0;
    CheckStampPackShow(mark);
    CheckPiggyBank();
}

// The three-star hunt is cancelled even when LoadLevel turns the tap away.
void Level::LevelBtnClick() {
    LoadLevel();
    MyGameManager::GetInstance()->CancelNoThreeStar();
}

// A locked button leaves the earlier choice and the saved last level as they are.
void Level::SetChooseLevel() {
    if (!isOpen) return;
    LevelManager::getinstance()->chooseLevel = eng::Ref<Level>(this);
    LevelDate::GetInstance()->LastLevel(levelId);
    ObjAnimCtrl::GetInstance()->StopLevelAttractAnim();
}

void Level::LoadLevel() {
    // The card pool's count is confirmed whatever follows.
    if (auto& pool = Model::GetInstance()->cardPool) pool->ConfirmPoolCount();
    if (!isOpen) return;
    // The level after the crop master's ready basket hands the basket in instead.
    if (CropMasterCtrl::isOpen) {
        Basket* basket = CropMasterCtrl::currentBasket.Get();
        // With endLevelIndex 20, a tap on level 21 opens the basket panel and the level does not
        // start.
        if (basket && levelId == basket->endLevelIndex + 1 && basket->isInit && !basket->isPicking) {
            BasketPanel::BASKET_PANEL_ACTIVE(true, BasketPanel::State::complete);
            return;
        }
    }
    MyGameManager* flow = MyGameManager::GetInstance();
    Harvest2Panel* harvest = Harvest2Panel::Current();
    // Entry needs the Selecting state, and the switch to Loading below makes a second tap fail
    // this test.
    if (!TaskDate::GetInstance()->isWelcome || flow->gameState != GameState::Selecting ||
        ObjAnimCtrl::GetInstance()->isPlayerHeadMove || (harvest && harvest->isActiving))
        return;
    SetChooseLevel();
    flow->TurnGameState(GameState::Loading);
    // The level number is read back from the label; a "k" label is thousands.
    LevelManager* levels = LevelManager::getinstance();
    if (textNum) {
        const std::string& text = textNum->text;
        int level = ParseInt(text);
        // For "3k" the first parse gives 0, so the last character is cut and 3 becomes 3000.
        if (level == 0 && !text.empty()) level = ParseInt(std::string_view(text).substr(0, text.size() - 1)) * 1000;
        levels->currentLevel = level;
    } else {
        levels->currentLevel = levelId;
    }
    // The head's travel compares the level it stands on, so the hub learns the new one after.
    ObjAnimCtrl::GetInstance()->PlayerHeadMoveAnim();
    if (MainPanel* hub = Hub()) hub->index = levels->currentLevel;
    flow->CancelChallenge();
}

// The button shows its own stars, but the animation runs for the chosen level, which need not be
// this button.
void Level::GetMapStar() {
    for (int i = 0; i < 3; ++i) SetShown(stars[static_cast<size_t>(i)], starMark > i);
    ObjAnimCtrl::GetInstance()->MapStarAnim(LevelManager::getinstance()->chooseLevel.Get());
}

void Level::TryRefreshMapStar() {
    const int saved = SavedMark(levelId);
    // Only a mark above the one already shown is offered to the basket, and as the difference:
    // shown 1 and saved 3 offer 2 stars. Otherwise, or when the basket does not take over, the
    // saved stars appear below.
    if (currentStarCount < saved && SavedMark(6) > 0 && CropMasterCtrl::isOpen) {
        Basket* basket = CropMasterCtrl::currentBasket.Get();
        if (basket && CropManager::GetCropIndexByLevel(levelId) == basket->cropIndex) {
            StarLog* log = CropMasterCtrl::starLog.Get();
            // The basket flow shows these stars itself.
            if (basket->TryComplete(saved - currentStarCount) || (log && log->needShowStarLogAnim)) return;
        }
    }
    for (int i = 0; i < 3 && i < saved; ++i)
        if (auto& s = stars[static_cast<size_t>(i)]) {
            s->GetGameObject()->SetActive(true);
            s->color = eng::Color::White();
        }
}

// The mark only rises; an equal or worse play changes nothing. The test for first stars needs the
// old mark, so the assignment comes last. The delayed call captures nothing and does not depend on
// this button still existing.
void Level::LevelBestMark() {
    if (starMark >= starCount) return;
    // The first stars of levels 15, 20 and 25 check for the next background art.
    if (starMark == 0 && (levelId == 15 || levelId == 20 || levelId == 25))
        DelayManager::DelayCallBack(1.f, [] {
            eng::Log::Info("Level: background art check");
            if (LoadAssetBundle* loader = LoadAssetBundle::GetInstance()) loader->CheckBackgroundABDownload();
        });
    starMark = starCount;
}

void Level::GetStar() {
    LevelManager* levels = LevelManager::getinstance();
    StreakBonus* streak = levels->streakBonus.Get();
    starCount = 0;
    const float p = streak ? streak->MarkPercent() : 0.f;
    // The thresholds are single-precision: 5/12 and 0.75 up to level 60, 20/53 and 40/53 above.
    const bool low = levels->currentLevel <= 60;
    const float one = low ? 0.41666666f : 0.3773585f;
    const float two = low ? 0.75f : 0.754717f;
    // The tests add up: at level 40 a share of 0.8 passes the first two and gives 2 stars. At
    // level 61 a share of 0.752 stays below 0.754717 and gives 1, where level 60 would give 2.
    if (p >= one) ++starCount;
    if (p >= two) ++starCount;
    if (p >= 1.0f) ++starCount;
    WinPanel::GetInstance()->currentLevelStarCount = starCount;
    // The map button shows the best mark, not the running count.
    for (int i = 0; i < 3; ++i) SetShown(stars[static_cast<size_t>(i)], starMark > i);

    PlayPanel* panel = PlayPanel::GetInstance();
    // The play screen follows the button of the level being played, and this one's count only when
    // there is none.
    Level* current = levels->currentLevelObj.Get();
    const int c = current ? current->starCount : starCount;
    for (int i = 0; i < 3; ++i)
        if (auto& s = panel->stars[static_cast<size_t>(i)]) s->GetGameObject()->SetActive(c > i);

    if (levels->currentLevel <= 20 || !panel->upgradeBar) return;
    ScoreProgressBar& bonus = *panel->upgradeBar;
    // From level 21 on, the third star opens the bonus bar if no award is set and the level is not
    // yet won. An open bar then advances while 3 stars hold and rewinds once the count drops to 2
    // or less.
    if (bonus.scoreAward == ScoreAward::None && c >= 3 && !MyGameManager::GetInstance()->isWin)
        bonus.UpgradeBar();
    else if (c >= 3 && bonus.isOpen)
        bonus.UpdateBarValue();
    else if (c <= 2 && bonus.isOpen)
        bonus.RewindSmooth();
}

}  // namespace game
