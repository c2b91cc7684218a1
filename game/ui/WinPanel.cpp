// The win screen: opening, the looks, the star group and flags, closing.
// Settlement and the x2 are in WinPanelSettle.cpp, the ways out in WinPanelLeave.cpp.
#include "game/ui/WinPanel.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/animation/CardAnimCtrl.h"
#include "game/collections/AlbumCtrl.h"
#include "game/collections/JigsawRecall.h"
#include "game/collections/JigsawRecallAddBoxPanel.h"
#include "game/core/Ctrl.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/MissionManager.h"
#include "game/events/RubyRush.h"
#include "game/events/RubyRushAddGemsPanel.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/play/board/Model.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/map/Level.h"
#include "game/play/rules/StreakBonus.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioManager.h"
#include "game/shop/ADManager.h"
#include "game/ui/FlowPanels.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/ScoreProgressBar.h"

namespace game {

eng::Ref<WinPanel> WinPanel::instance;

namespace {

// Saves the stars of a win whose settlement the app quit in.
class WinQuitSave : public eng::Behaviour {
public:
    void OnApplicationQuit() override { WinPanel::SaveStarsOnQuit(); }
};

// The saver sits on its own object, kept across scene loads, so the quit hook outlives the win
// panel that made it. The static reference keeps it to one.
void EnsureQuitSave() {
    static eng::Ref<WinQuitSave> saver;
    if (saver) return;
    auto go = eng::GameObject::Create("WinQuitSave");
    eng::DontDestroyOnLoad(go.Get());
    saver = go->AddComponent<WinQuitSave>();
}

void SetText(const eng::Ref<eng::Text>& text, int value) {
    if (text) text->text = std::to_string(value);
}

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

template <class T>
void ShowComp(const eng::Ref<T>& c, bool on) {
    // Switches the whole object that carries the component, not the component alone.
    if (c) c->GetGameObject()->SetActive(on);
}

// Sets both coordinates; callers pass a y read with LocalY, so a button can be moved along x at a
// chosen height.
void SetLocalX(const eng::Ref<eng::Button>& b, float x, float y) {
    if (!b) return;
    auto* rect = dynamic_cast<eng::RectTransform*>(b->GetTransform());
    if (rect) rect->SetAnchoredPosition({x, y});
}

float LocalY(const eng::Ref<eng::Button>& b) {
    if (!b) return 0;
    auto* rect = dynamic_cast<eng::RectTransform*>(b->GetTransform());
    return rect ? rect->AnchoredPosition().y : 0;
}

}  // namespace

WinPanel* WinPanel::GetInstance() {
    if (instance) return instance.Get();
    // This only finds or makes the panel. The one-time setup waits for EnsureCreated, which the
    // first opening or ShowObjs_win runs.
    if (auto made = MyUIManager::GetInstance()->GetPanel<WinPanel>()) {
        instance = made;
        return instance.Get();
    }
    instance = eng::GameObject::Create("WinPanel")->AddComponent<WinPanel>();
    return instance.Get();
}

void WinPanel::Awake() {
    instance = this;
    EnsureQuitSave();
}

// Must run its body once: a second pass would add the click handlers again and shrink bg again,
// since its scale is multiplied and not set.
void WinPanel::EnsureCreated() {
    if (created) return;
    created = true;
    if (!winPanel) winPanel = GetComponent<eng::PanelAnimation>();
    if (!cg) cg = GetComponent<eng::CanvasGroup>();
    // The template binds the buttons by name; a screen without bindings gets them here.
    if (btn_collect && !btn_collect->GetGameObject()->GetComponent<PanelBinding>())
        btn_collect->onClick.Add(eng::Ref<WinPanel>(this), &WinPanel::Btn_CollectClick);
    if (replayBtn && !replayBtn->GetGameObject()->GetComponent<PanelBinding>())
        replayBtn->onClick.Add(eng::Ref<WinPanel>(this), &WinPanel::Btn_ReplayClick);
    if (watchADBtn && !watchADBtn->GetGameObject()->GetComponent<PanelBinding>())
        watchADBtn->onClick.Add(eng::Ref<WinPanel>(this), &WinPanel::WatchADBtnClick);
    // Every digit is laid out once, so later numbers need no new glyphs.
    for (auto* t : {&ccText, &lcText, &sumText, &challengeText})
        if (*t) (*t)->text = "0123456789";
    InitColorFlags();
    const float aspect = AspectP();
    // The window shrinks as the aspect value grows: 0.5 gives a factor of 0.9.
    if (aspect > 0 && bg) bg->SetLocalScale(bg->LocalScale() * eng::Mathf::Lerp(1.f, 0.8f, aspect));
    WatchADBtnScaleAnim(true);
}

void WinPanel::OnDestroy() {
    if (instance == this) instance.Reset();
}

void WinPanel::Update() {
    // The flag is copied to the group every frame, so code that wants to lock or unlock the screen
    // must change interactable; a value written to the group alone lasts until the next Update.
    if (cg) cg->interactable = interactable;
}

void WinPanel::VisitRefs(eng::RefVisitor& v) {
    v(winPanel), v(bg), v(cg), v(obj_totalMoney), v(objs_stars), v(colorFlags);
    for (auto& s : stars) v(s);
    for (auto& s : starBgs) v(s);
    for (auto& i : img_colorflags) v(i);
    v(BonebonusObj), v(BonebonusImage), v(challengeWinTextOBJ), v(stampPackObj), v(stampPackImage);
    v(btn_collect), v(watchADBtn), v(replayBtn);
    v(ccText), v(lcText), v(sumText), v(challengeText), v(text_btn_collectAD);
    v(cheng2Image), v(moneyAddition), v(ballRewardRt), v(ballRewardLightRt), v(ballRewardPs), v(ballRewardCg);
    v(preRotateMoney);
}

bool WinPanel::FertileField() const { return MyGameManager::GetInstance()->isFertileFieldMode; }

// True withholds the x2 offer. A player for whom both group checks fail is not limited. For the
// others the limit holds up to 150 open levels, after that for buyers, and otherwise once their
// money covers five ticket prices: at a price of 1000, from 5000 coins on.
bool WinPanel::RewardLimit() const {
    PlayerInfo* player = PlayerInfo::GetInstance();
    if (!player->IOSCA22300() && !player->Google_CA_GB_22600()) return false;
    const int open = LevelDate::GetInstance()->OpenLevelCount();
    if (open <= 150) return true;
    if (Date::GetInstance()->IsFirstPurChase() || player->IsHaveBuySth()) return true;
    return 5.f * StreakBonus::TicketPriceJudgeTemp(open) <= static_cast<float>(player->Money());
}

namespace {

bool NoAds() {
    auto ads = Ctrl::GetInstance()->adManager;
    // A missing ad manager counts as having no ads, so the x2 button stays hidden.
    return !ads || ads->thereIsNoAds.load();
}

}  // namespace

// Besides setting the texts, this grants the award of a completed score bar, so it must run once
// per win: a second call would add another wild card or +5 pack.
void WinPanel::RefreshWinMoneyText() {
    // The texts start at zero while the amounts are kept in the fields.
    SetText(ccText, 0), SetText(lcText, 0), SetText(sumText, 0);
    if (FertileField()) SetText(challengeText, 0);
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    if (streak) {
        // The amounts are worked out first and then copied; the fields below would otherwise hold
        // the figures from before this win.
        streak->LevelCompleteMoneyCul();
        collectMoney = streak->collectMoney;
        levelCpMoney = streak->levelCpMoney;
    }
    // With 300 for completion, 120 collected and no challenge money the sum is 420.
    SumMoney = levelCpMoney + collectMoney + ChallengeCpMoney;
    ScoreProgressBar* bar = PlayPanel::GetInstance()->upgradeBar.Get();
    if (bar && bar->isComplete) {
        PlayerInfo* player = PlayerInfo::GetInstance();
        const bool wild = bar->scoreAward == ScoreAward::Wild;
        if (wild)
            player->WildCardCount(player->WildCardCount() + 1);
        else if (bar->scoreAward == ScoreAward::Add5)
            player->Add5Count(player->Add5Count() + 1);
        if (BonebonusImage) {
            BonebonusImage->sprite = bar->awardSprite[wild ? 1 : 0];
            // The size follows the sprite, so it is set after the sprite has been chosen.
            BonebonusImage->SetNativeSize();
            BonebonusImage->GetTransform()->SetLocalPosition({-157.51f, 4.66f, 0});
        }
    }
}

// Closing undoes the win's state and returns early. Opening runs the numbered steps in order:
// money and award are settled before the buttons, the counters and the event panels that follow.
void WinPanel::WIN_PANEL_ACTIVE(bool show) {
    if (!show) {
        setPanelActive(winPanel, false, panelID);
        isActiving = isShowing = false;
        if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(false);
        if (objs_stars) {
            // The fade ends 1.5 seconds later, so the callback holds and tests its own reference
            // instead of reaching through this panel. The group collapses to zero scale only once
            // it is invisible.
            eng::Ref<eng::CanvasGroup> group = objs_stars;
            eng::Tweens::Fade(objs_stars, 0.f, 1.5f).OnComplete([group] {
                if (group) group->GetTransform()->SetLocalScale({0, 0, 0});
            });
        }
        InitColorFlags();
        // Cleared here so that the next win's sum does not include this win's challenge money.
        addtionMoney = 0;
        ChallengeCpMoney = 0;
        AudioManager::StopWinAudio();
        MyUIManager* ui = MyUIManager::GetInstance().Get();
        // The three panels are looked up without making them; asking GetPanel straight away could
        // build a panel just to hide it.
        if (auto* end = EndPropBuyPanel::Existing(); end && end->isShowing) end->PANEL_ACTIVE_Hide();
        if (ui->IsExist<JigsawRecallAddBoxPanel>())
            if (auto p = ui->GetPanel<JigsawRecallAddBoxPanel>(); p && p->isShowing) p->PANEL_ACTIVE_Hide();
        if (ui->IsExist<RubyRushAddGemsPanel>())
            if (auto p = ui->GetPanel<RubyRushAddGemsPanel>(); p && p->isShowing) p->PANEL_ACTIVE_Hide();
        interactable = false;
        return;
    }

    // Has to come first, as the steps below use the references and the setup it completes.
    EnsureCreated();
    MyGameManager* flow = MyGameManager::GetInstance();
    LevelManager* levels = LevelManager::getinstance();
    PlayerInfo* player = PlayerInfo::GetInstance();
    TaskDate* task = TaskDate::GetInstance();
    const bool ff = FertileField();
    const bool challenge = flow->isChallenge;
    // The level object can be null, so the star counts below fall back to currentLevelStarCount.
    Level* button = levels->currentLevelObj.Get();
    FFLevel* ffLevel = FertileFieldCtrl::GetInstance()->currentFFLevel.Get();

    // 1.
    hasLeft = false;
    doubled = false;
    flightRunning = false;
    ballBonus = 0;
    ballBonusShown = false;
    setPanelActive(winPanel, true, panelID);
    isActiving = isShowing = true;
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(true);
    // 2.
    watchADPulse.Rewind();
    // 3.
    RefreshWinMoneyText();
    // 4.
    if (!challenge) {
        // A normal level records its stars, and a fertile-field level with its challenge complete
        // records starMark; without that completion it records -3. Challenge-mode wins leave the
        // value alone.
        if (!ff)
            player->levelFlurry.win = button ? button->starCount : currentLevelStarCount;
        else if (FertileFieldCtrl::GetInstance()->isChallengeComplete) {
            player->FFStreakTaskCompletedCount(player->FFStreakTaskCompletedCount() + 1);
            player->levelFlurry.win = ffLevel ? ffLevel->starMark : 0;
        } else
            player->levelFlurry.win = -3;
    }
    // 5. and 6.
    const bool limit = RewardLimit();
    const bool canWatch = Date::GetInstance()->isCanWatchAd();
    const bool noAds = NoAds();
    // The offer needs all four conditions: no limit, ad viewing allowed, ads present and no
    // doubling counted yet.
    const bool showX2 = !limit && canWatch && !noAds && task->DoubleMoneyTimes() == 0;
    ShowComp(watchADBtn, showX2);
    if (cheng2Image) {
        cheng2Image->GetTransform()->SetLocalScale({0, 0, 0});
        cheng2Image->GetGameObject()->SetActive(false);
    }
    if (showX2 && text_btn_collectAD)
        text_btn_collectAD->text = LocalizationManager::GetInstance()->GetValue("COLLECT") + " x2";
    // Reported only when the lack of ads is the one thing that keeps the button away; the other
    // three conditions are the same as for showX2.
    if (!limit && canWatch && noAds && task->DoubleMoneyTimes() == 0)
        AnalyticsManager::GetInstance()->SendReward_Btn_Not_Show("multiple_reward");
    const float y = LocalY(watchADBtn);
    // Collect takes the ad button's height in both layouts. In this branch it stands at x 100 with
    // replay at -220; in the other the ad button is at 288, collect at -170 and replay at -468.
    if (limit || !canWatch || noAds) {
        SetLocalX(btn_collect, 100, y);
        ShowComp(watchADBtn, false);
        ShowComp(btn_collect, true);
        SetLocalX(replayBtn, -220, LocalY(replayBtn));
    } else {
        SetLocalX(watchADBtn, 288, y);
        SetLocalX(btn_collect, -170, y);
        SetLocalX(replayBtn, -468, LocalY(replayBtn));
    }
    // 7.
    if (moneyAddition) {
        if (auto atlas = Model::GetInstance()->atlasmainPanelUI) moneyAddition->sprite = atlas->GetSprite("通用-金币110");
        moneyAddition->SetNativeSize();
        moneyAddition->GetTransform()->SetLocalScale({1, 1, 1});
    }
    // 8. One check, then one unit per star: a three-star win at 7 gets all three.
    const int playStars = ff ? (ffLevel ? ffLevel->starMark : 0)
                             : challenge ? currentLevelStarCount : (button ? button->starCount : currentLevelStarCount);
    const int winStarsId = static_cast<int>(MissionsType::win8Stars);
    MissionManager* missions = MissionManager::GetInstance();
    if (missions->dailyMissions.ContainsKey(winStarsId) && missions->dailyMissions[winStarsId] <= 7)
        for (int i = 0; i < playStars; ++i) MissionManager::Report(MissionsType::win8Stars);
    // 9. to 11.
    if (missions->isOpen) player->PtsCount(player->PtsCount() + 1);
    player->CurrentStreakWinCount(player->CurrentStreakWinCount() + 1);
    // Only the fertile-field flag decides here, so a challenge win counts with the farm levels.
    if (ff) {
        player->FFWinCount(player->FFWinCount() + 1);
        player->FFTotalCount(player->FFTotalCount() + 1);
    } else {
        player->FarmWinCount(player->FarmWinCount() + 1);
        player->FarmTotalCount(player->FarmTotalCount() + 1);
    }
    // The panel is reused between wins, so the look is chosen again at each opening.
    SetLook(ff);
    // 12.
    ScoreProgressBar* bar = PlayPanel::GetInstance()->upgradeBar.Get();
    // The award itself was granted in RefreshWinMoneyText; this step counts the completion and
    // shows the picture.
    if (bar && bar->isComplete) {
        player->HighScoreCompletedCount(player->HighScoreCompletedCount() + 1);
        if (BonebonusImage) BonebonusImage->color = eng::Color::White();
        Show(BonebonusObj, true);
    } else {
        Show(BonebonusObj, false);
    }
    // 13.
    AlbumCtrl* album = AlbumCtrl::Instance();
    if (album && album->GameStampPackLevel > 0) {
        if (stampPackImage) stampPackImage->sprite = album->GetStampPackSprite(album->GameStampPackLevel);
        Show(stampPackObj, true);
    } else {
        Show(stampPackObj, false);
    }
    // 14.
    int newStars = 0, oldStars = 0;
    // The two level types use their fields the other way round: this run's stars are starMark on
    // an FFLevel and starCount on a Level. Both are read before StarMark() is called, so that call
    // cannot change the gain computed from them.
    if (ff) {
        if (ffLevel) {
            oldStars = ffLevel->starCount;
            newStars = ffLevel->starMark;
            ffLevel->StarMark();
        }
    } else if (challenge) {
        // oldStars stays 0 for a challenge, so every star of it counts as gained.
        newStars = currentLevelStarCount;
    } else if (button) {
        newStars = button->starCount;
        oldStars = button->starMark;
    }
    // 15.
    levels->TryShowGameEndIAP(ff ? 0 : 2);
    // 16. and 17.
    const bool skip = CardAnimCtrl::GetInstance()->AniSkip;
    // Opens only when the win gained stars. Going from one star to three passes 1 and 2; repeating
    // an old result opens nothing.
    if (JigsawRecall::Active() && newStars - oldStars >= 1) {
        if (auto p = MyUIManager::GetInstance()->GetPanel<JigsawRecallAddBoxPanel>()) {
            p->PANEL_ACTIVE_Show(oldStars, newStars - oldStars);
            if (skip) p->NotAni();
        }
    }
    // Unlike the jigsaw panel, this one does not depend on newly gained stars: a win while the
    // event runs is enough.
    if (player->RubyRushGroup() == "A" && RubyRush::Time2State() == RubyRush::State::Runing) {
        if (auto p = MyUIManager::GetInstance()->GetPanel<RubyRushAddGemsPanel>()) {
            p->PANEL_ACTIVE_Show();
            if (skip) p->NotAni();
        }
    }
    // 18.
    interactable = false;
    // The flag would reach the group only at the next Update; writing both locks the screen at
    // once.
    if (cg) cg->interactable = false;
}

void WinPanel::SetLook(bool fertileField) {
    if (bg) {
        auto* image = bg->GetGameObject()->GetComponent<eng::Image>().Get();
        const char* sprite = fertileField ? "红色胜利窗口" : "蓝色胜利窗口";
        if (image) {
            auto& local = LoadAssetBundle::GetInstance()->localAssets;
            if (auto found = local ? local->LoadAsset<eng::Sprite>(sprite) : eng::Ref<eng::Sprite>()) {
                image->sprite = found;
                // White removes the tint that the fallback below may have left from an earlier
                // win.
                image->color = eng::Color::White();
                image->SetNativeSize();
            } else {
                // Without the bundle the window keeps its size and takes the look's colour.
                image->sprite = {};
                image->color = fertileField ? eng::Color{0.78f, 0.24f, 0.22f, 1} : eng::Color{0.20f, 0.42f, 0.78f, 1};
            }
        }
        // The height is set afresh at each call before it is scaled, so it does not shrink from
        // win to win: 370 at an aspect of 0.5 becomes 333.
        bg->SetAnchoredPosition({bg->AnchoredPosition().x, fertileField ? 418.f : 370.f});
        const float aspect = AspectP();
        if (aspect > 0) bg->SetAnchoredPosition(bg->AnchoredPosition() * eng::Mathf::Lerp(1.f, 0.8f, aspect));
    }
    Show(challengeWinTextOBJ, fertileField);
}

void WinPanel::ShowObjs_win(bool show) {
    // The stars may be asked for before the win screen has opened, so the setup is ensured here as
    // well.
    EnsureCreated();
    if (!objs_stars) return;
    if (!show) {
        eng::Tweens::Scale(objs_stars->GetTransform(), 0.85f, 1.5f);
        return;
    }
    // The group grows from the zero scale that InitObjs_stars or the last closing left, and its
    // alpha is restored for the same reason.
    eng::Tweens::Scale(objs_stars->GetTransform(), 0.85f, 1.f);
    objs_stars->alpha = 1;
    if (!colorFlags) return;
    eng::Ref<WinPanel> self(this);
    // The flags fade in over one second with their plain material; the shared material goes on
    // when the fade ends, and its magnitude then runs from 0 to 15 in three seconds.
    eng::Tweens::Fade(colorFlags, 1.f, 1.f).OnComplete([self] {
        if (!self || !self->material_colorFlasg) return;
        for (size_t i = 0; i < self->img_colorflags.size() && i < 2; ++i)
            if (self->img_colorflags[i]) self->img_colorflags[i]->material = self->material_colorFlasg->Name();
        // The tween's getter and setter hold the material itself, so they do not reach through the
        // panel.
        auto material = self->material_colorFlasg;
        material->SetFloat("_Magnitude", 0);
        // Kept in a member so that InitColorFlags can stop it when the screen closes early.
        self->magnitudeTween = eng::Tweens::To(
            self, [material] { return material->GetFloat("_Magnitude"); },
            [material](float m) { material->SetFloat("_Magnitude", m); }, 15.f, 3.f);
    });
}

// Sets the hidden starting state from which ShowObjs_win grows the group.
void WinPanel::InitObjs_stars() {
    if (!objs_stars) return;
    objs_stars->alpha = 0;
    objs_stars->GetTransform()->SetLocalScale({0, 0, 0});
}

// Runs at setup and at each closing, so the flags start invisible and unanimated for the next win.
void WinPanel::InitColorFlags() {
    if (!colorFlags) {
        if (auto found = eng::GameObject::Find("colorFlag(fade0)")) colorFlags = found->GetComponent<eng::CanvasGroup>();
    }
    if (!colorFlags) return;
    // The list is rebuilt from the children, so it is emptied first to avoid duplicates. The
    // group's own image is left out, since the search also returns components on the starting
    // object.
    img_colorflags.clear();
    for (auto& image : colorFlags->GetGameObject()->GetComponentsInChildren<eng::Image>(true))
        if (image->GetGameObject() != colorFlags->GetGameObject()) img_colorflags.push_back(image);
    for (size_t i = 0; i < img_colorflags.size() && i < 2; ++i) img_colorflags[i]->material.clear();
    colorFlags->alpha = 0;
    // The tween is stopped before the magnitude is reset; a running one would write its own value
    // over the zero.
    magnitudeTween.Kill();
    if (!material_colorFlasg) material_colorFlasg = eng::Materials::Instance("Flash");
    material_colorFlasg->SetFloat("_Magnitude", 0);
}

void WinPanel::SaveStarsOnQuit() {
    // In Account the screen may not have been made yet: nothing here needs it.
    MyGameManager* flow = MyGameManager::GetInstance();
    const GameState s = flow->gameState;
    // The three states cover the settlement through to the win screen; in other states quitting
    // saves nothing here.
    if (s != GameState::Account && s != GameState::AccountStar && s != GameState::Win) return;
    if (flow->isFertileFieldMode) {
        if (auto* ff = FertileFieldCtrl::GetInstance()->currentFFLevel.Get()) ff->SaveLevelData();
    } else if (!flow->isChallenge) {
        LevelManager* levels = LevelManager::getinstance();
        // The best mark is taken before SaveLevelDate so that the save can include it. A challenge
        // win reaches neither call.
        if (auto* button = levels->currentLevelObj.Get()) button->LevelBestMark();
        levels->SaveLevelDate();
    }
}

}  // namespace game
