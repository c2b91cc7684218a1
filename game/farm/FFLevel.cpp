/*
 * Drives one level button of the fertile field, from its saved stars to its look, its start and
 * its reward. Init reads the saved count, derives the state and lets StateChange pick the face and
 * build the task tips. During play GetStar turns the streak into starMark; afterwards StarMark
 * raises the button's own count and GetStarAnim flies in the stars that were gained. StarMark has
 * to come before GetStarAnim, which reads the increment it leaves on the field, and before
 * SaveLevelData, because the first-win test needs the old saved value. The controller singleton
 * carries the current level and the loading flags between these steps.
 */
#include "game/farm/FFLevel.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/Jsons.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/TaskDate.h"
#include "game/farm/FFTipTile.h"
#include "game/farm/FertileField.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/farm/FertileFieldPanel.h"
#include "game/farm/FertileFieldPanel2.h"
#include "game/play/flow/LevelManager.h"
#include "game/play/flow/MyGameManager.h"
#include "game/play/rules/StreakBonus.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/ScoreProgressBar.h"

namespace game {

namespace {

void SetAlpha(const eng::Ref<eng::Image>& image, float a) {
    if (image) image->color.a = a;
}

// Switches the field content's response to input. Without an open panel or content it does
// nothing.
void Input(bool b) {
    if (FertileFieldPanel* panel = FertileFieldCtrl::GetInstance()->Panel(); panel && panel->content)
        panel->content->interactable = b;
}

bool RetryChosen() { return LevelManager::getinstance()->endLevelOperation == EndLevelOperation::Retry; }

}  // namespace

void FFLevel::VisitRefs(eng::RefVisitor& v) {
    v(Bg);
    v(challengeNumImage);
    v(levelImage);
    v(completeImage);
    v(unlockObj);
    v(completeObj);
    v(tipsContainer);
    v(btn);
    v(lockObj);
    for (auto& t : FFTips) v(t);
    for (auto& s : stars) v(s);
    v(field);
}

int FFLevel::StarsFor(float p) {
    int n = 0;
    if (p >= 5.f / 12.f) ++n;
    if (p >= 0.75f) ++n;
    if (p >= 1.0f) ++n;
    return n;
}

// Returns the sprite name and, through width, the size to use when that sprite can't be found.
// Index 14 is the top level and has faces of its own. The grade matters just for completed levels
// below the top: in the current row they are 320 wide, elsewhere 308.
std::string FFLevel::FaceOf(FFLevelState state, int levelIndex, int grade, int currentGrade, int& width) {
    const bool top = levelIndex == 14;
    switch (state) {
        case FFLevelState::Lock:
            width = top ? 340 : 312;
            return top ? "按钮-最上层-未解锁" : "按钮-未解锁";
        case FFLevelState::Unlock:
            width = top ? 352 : 320;
            return top ? "按钮-最上层-进行中" : "按钮-未完成-进行中";
        case FFLevelState::Completed:
        default:
            if (top) {
                width = 352;
                return "按钮-最上层-已完成";
            }
            if (grade == currentGrade) {
                width = 320;
                return "按钮-已完成-当前行";
            }
            width = 308;
            return "按钮-已完成";
    }
}

void FFLevel::Init() {
    const auto& data = LevelDate::GetInstance()->FF_LevelData;
    // IDs count from 1 and the data from 0. An ID outside the table gives -1, which stays distinct
    // from a saved 0.
    starCount = ID >= 1 && ID <= data.Count() ? data[ID - 1] : -1;
    State = StateOf(starCount);
    StateChange();
    for (int i = 0; i < 3; ++i) {
        auto& s = stars[static_cast<size_t>(i)];
        if (!s) continue;
        // Tweens still running from an earlier animation would go on writing over the values set
        // below, so they are ended first, on the image and on its transform.
        eng::Tweens::KillTarget(s.Get());
        eng::Tweens::KillTarget(s->GetTransform());
        // With two stars on a completed level, stars 0 and 1 show and star 2 is clear.
        s->color.a = State == FFLevelState::Completed && i < starCount ? 1.f : 0.f;
        s->GetTransform()->SetLocalPosition({0, 0, 0});
        s->GetTransform()->SetLocalScale({1, 1, 1});
    }
}

void FFLevel::StateChange() {
    FertileFieldCtrl* ctrl = FertileFieldCtrl::GetInstance();
    // Without a field, row 1 counts as the current one.
    const int currentGrade = field ? field->currentGrade : 1;
    const std::string face = FaceOf(State, levelIndex, grade, currentGrade, bgLength);
    if (Bg) {
        if (ctrl->ffAtlas) Bg->sprite = ctrl->ffAtlas->GetSprite(face);
        // A sprite brings its own size. Without one, only the width is set, from FaceOf, and the
        // height stays.
        if (Bg->sprite)
            Bg->SetNativeSize();
        else if (auto* rt = dynamic_cast<eng::RectTransform*>(Bg->GetTransform()))
            rt->SetSizeDelta({static_cast<float>(bgLength), rt->SizeDelta().y});
    }
    // The number sprites count from 1, so levelIndex 0 asks for number 1.
    if (State == FFLevelState::Unlock && challengeNumImage && ctrl->ffAtlas)
        challengeNumImage->sprite = ctrl->ffAtlas->GetSprite("关卡按钮" + std::to_string(levelIndex + 1));
    if (unlockObj) unlockObj->SetActive(State == FFLevelState::Unlock);
    if (completeObj) completeObj->SetActive(State == FFLevelState::Completed);
    // Tips are built once and survive later state changes.
    if (FFTips.Empty()) GenerateTips();
}

void FFLevel::GenerateTips() {
    PushConfigTest document;
    // A failed read leaves the list empty, so the next StateChange tries again.
    if (!Jsons::ReadFertileFieldFile(ID, document)) return;
    FertileFieldCtrl* ctrl = FertileFieldCtrl::GetInstance();
    eng::GameObject* parent = tipsContainer ? tipsContainer.Get() : GetGameObject();
    const auto& tasks = document.GameDocuments.task;
    for (size_t i = 0; i < tasks.size(); ++i) {
        eng::Ref<FFTip> tip = ffhud::MakeTile(parent, ctrl->preTip.Get());
        tip->GetTransform()->SetLocalScale({0.6f, 0.6f, 0.6f});
        tip->rank = tasks[i].rank;
        tip->suit = tasks[i].suit;
        tip->index = static_cast<int>(i);
        tip->Init();
        FFTips.Add(tip);
    }
    // The last tile has no follower, so its jiantou is turned off before the row is laid out.
    if (!FFTips.Empty() && FFTips.Back()->jiantou) FFTips.Back()->jiantou->GetGameObject()->SetActive(false);
    ffhud::LayoutRow(FFTips, 60.f);
}

void FFLevel::LoadLevel() {
    FertileFieldCtrl* ctrl = FertileFieldCtrl::GetInstance();
    // Completed levels pass this test and can be replayed; just locked ones, or a refusal from the
    // controller, stop here.
    if (State == FFLevelState::Lock || !ctrl->IsCanLoadLevel()) return;
    ctrl->isLoading = true;
    // The level and the cleared result flags are stored before the entrance panel opens, so it
    // doesn't see those of the previous level.
    ctrl->currentFFLevel = eng::Ref<FFLevel>(this);
    ctrl->isChallengeComplete = false;
    ctrl->isNoFinishChallengeWin = false;
    EntrancePanel::GetInstance()->ENTRANCE_PANEL_ACTIVE(true);
    ctrl->ClearState();
}

void FFLevel::GetStar() {
    StreakBonus* streak = LevelManager::getinstance()->streakBonus.Get();
    // Without a streak bonus the mark is 0, which hides all three stars.
    starMark = StarsFor(streak ? streak->MarkPercent() : 0.f);
    PlayPanel* panel = PlayPanel::GetInstance();
    for (int i = 0; i < 3; ++i)
        if (auto& s = panel->stars[static_cast<size_t>(i)]) s->GetGameObject()->SetActive(starMark > i);
    if (!panel->upgradeBar) return;
    ScoreProgressBar& bonus = *panel->upgradeBar;
    // Below three stars an open bar is rewound. At three it is opened if no award is set and the
    // game isn't won yet; otherwise an open bar just refreshes its value.
    if (starMark < 3) {
        if (bonus.isOpen) bonus.RewindSmooth();
    } else if (bonus.scoreAward == ScoreAward::None && !MyGameManager::GetInstance()->isWin) {
        bonus.UpgradeBar();
    } else if (bonus.isOpen) {
        bonus.UpdateBarValue();
    }
}

void FFLevel::StarMark() {
    FertileFieldCtrl* ctrl = FertileFieldCtrl::GetInstance();
    if (starMark > starCount) {
        // Must be worked out before starCount is overwritten. Going from 1 star to 3 gives 2; an
        // old count of -1 is taken as 0, so reaching 2 gives 2.
        if (field) field->starIncrement = starMark - std::max(starCount, 0);
        starCount = starMark;
        if (starCount > 0) State = FFLevelState::Completed;
        StateChange();
        ctrl->isAddStaring = true;
        Input(false);
    }
    // Runs without an improvement too, so the layout and star total are refreshed after a replay.
    LevelComplete();
}

void FFLevel::LevelComplete() {
    if (!field) return;
    const auto& data = LevelDate::GetInstance()->FF_LevelData;
    // Looks at the saved count because StarMark has already raised starCount. If SaveLevelData ran
    // first, this would no longer be 0 and the next levels wouldn't open.
    const bool firstWin = ID >= 1 && ID <= data.Count() && data[ID - 1] == 0;
    if (firstWin && field->IsUnlockNextRowLevel(grade)) field->OpenNextLevels(grade, levelIndex);
    field->FFLevelsGridLayout();
    field->RefreshStarCount();
}

void FFLevel::SaveLevelData() {
    LevelDate* progress = LevelDate::GetInstance();
    if (ID < 1 || ID > progress->FF_LevelData.Count()) return;
    // Keeps the best result: an equal or lower mark changes nothing and skips the save.
    if (starMark <= progress->FF_LevelData[ID - 1]) return;
    progress->FF_LevelData[ID - 1] = starMark;
    progress->SaveFF_LevelData();
}

void FFLevel::GetStarAnim() {
    FertileFieldCtrl* ctrl = FertileFieldCtrl::GetInstance();
    eng::Ref<FFLevel> self(this);
    // Runs after the stars have landed. The Ref is tested because the button may be gone by then.
    auto finish = [self] {
        if (!self) return;
        FertileFieldCtrl* c = FertileFieldCtrl::GetInstance();
        FertileField* f = self->field.Get();
        if (f && f->isNeedUnlockAnim) {
            // Cleared first, so the notice comes up once for each unlock. This path returns early,
            // leaving input as it is and starting no retry here.
            f->isNeedUnlockAnim = false;
            FertileFieldPanel2* notice = FertileFieldPanel2::GetInstance();
            notice->state = self->levelIndex == 14 ? 2 : 3;
            notice->FertileFieldPanel2Active(true);
            return;
        }
        Input(true);
        if (RetryChosen() && c->currentFFLevel) c->currentFFLevel->LoadLevel();
    };
    // With no new stars there is nothing to animate, so a chosen retry starts at once.
    if (!field || field->starIncrement <= 0) {
        if (RetryChosen()) LoadLevel();
        return;
    }
    static const eng::Vector3 kFrom[3] = {{-100, -67, 0}, {0, -92, 0}, {100, -67, 0}};
    for (int i = 0; i < 3; ++i)
        if (auto& s = stars[static_cast<size_t>(i)]) {
            // Stars wait left, middle and right below their places at four times their size; the
            // loop further down puts those already owned back at rest.
            s->GetTransform()->SetLocalPosition(kFrom[i]);
            s->GetTransform()->SetLocalScale({4, 4, 4});
        }
    ctrl->isAddStaring = true;
    // The stars held before this win. With starMark 3 and an increment of 2 this is 1: star 0
    // stays at rest, star 1 starts at 0.5 s and star 2 at 1.0 s.
    const int before = starMark - field->starIncrement;
    const bool sale = [] {
        auto ui = MyUIManager::GetInstance();
        return ui && ui->mainPanel && ui->mainPanel->FiftyEightySaleActive();
    }();
    eng::Sequence seq = eng::Tweens::NewSequence();
    int fresh = 0;
    for (int i = 0; i < starMark && i < 3; ++i) {
        auto& s = stars[static_cast<size_t>(i)];
        if (!s) continue;
        eng::Transform* t = s->GetTransform();
        if (i < before) {
            t->SetLocalPosition({0, 0, 0});
            t->SetLocalScale({1, 1, 1});
            s->color.a = 1;
            continue;
        }
        // Counts just the new stars, so owned or absent ones leave no gap. Each flight takes 0.5
        // s, so one star lands as the next sets off.
        const float at = 0.5f * static_cast<float>(++fresh);
        s->color.a = 0;
        seq.Insert(at, eng::Tweens::Fade(s.Get(), 1.f, 0.5f));
        seq.Insert(at, eng::Tweens::LocalMove(t, {0, 0, 0}, 0.5f).SetEase(eng::Ease::InBack));
        seq.Insert(at, eng::Tweens::Scale(t, 1.f, 0.5f).SetEase(eng::Ease::InBack));
        // Each new star adds one to the sale's count as its flight begins. Whether the sale is
        // active was decided once, before the sequence was built.
        if (sale)
            seq.InsertCallback(at, [] {
                TaskDate* task = TaskDate::GetInstance();
                task->FiftyEightySaleStarCount(task->FiftyEightySaleStarCount() + 1);
            });
    }
    seq.OnComplete([self, finish] {
        FertileFieldCtrl::GetInstance()->isAddStaring = false;
        // The harvest is updated before finish, which may load a level.
        if (self && self->field) self->field->HarvestPlus();
        finish();
    });
    field->StartRoutine(field->StarAnim());
}

// Makes the tips and number clear without deactivating them, so that UnLockAnim can fade them in.
void FFLevel::HideUnlockObj() {
    for (auto& tip : FFTips) {
        if (!tip) continue;
        SetAlpha(tip->mainImage, 0);
        SetAlpha(tip->jiantou, 0);
        SetAlpha(tip->tip2, 0);
    }
    SetAlpha(levelImage, 0);
    SetAlpha(challengeNumImage, 0);
}

void FFLevel::UnLockAnim() {
    for (auto& tip : FFTips) {
        if (!tip) continue;
        if (tip->mainImage) eng::Tweens::Fade(tip->mainImage.Get(), 1.f, 0.5f);
        if (tip->jiantou) eng::Tweens::Fade(tip->jiantou.Get(), 1.f, 0.5f);
        // tip2 fades in just for a task with both a rank and a suit; otherwise it stays clear as
        // HideUnlockObj left it.
        if (tip->tip2 && tip->rank != 0 && tip->suit != 0) eng::Tweens::Fade(tip->tip2.Get(), 1.f, 0.5f);
    }
    if (levelImage) eng::Tweens::Fade(levelImage.Get(), 1.f, 0.5f);
    if (challengeNumImage) eng::Tweens::Fade(challengeNumImage.Get(), 1.f, 0.5f);
}

}  // namespace game
