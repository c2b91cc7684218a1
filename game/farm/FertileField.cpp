/*
 * Runs one page of the level map: it numbers and lays out the buttons, totals their stars and
 * opens the next row after a win. InitField rebuilds the page from fieldIndex, so that must be set
 * first. OpenNextLevels changes the levels' state at once but hides their content and records the
 * finished row in OpenLockGrade; UnlockNextLevel later plays the opening from that value. StarAnim
 * shows the star gain in the same delayed way, using starIncrement.
 */
#include "game/farm/FertileField.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "engine/text/Format.h"
#include "game/core/configs.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/LevelDate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/farm/CropManager.h"
#include "game/farm/FFLevelLock.h"
#include "game/farm/FertileFieldCtrl.h"
#include "game/farm/FertileFieldPanel.h"
#include "game/farm/FertileFieldPanel2.h"
#include "game/play/flow/LevelManager.h"

namespace game {

namespace {

// The light's height at a full star total; it moves in proportion to the fill, so 15 of 45 stars
// put it at about 125.
constexpr float kLightTop = 376.f;

void SetLightY(const eng::Ref<eng::Image>& light, float y) {
    if (!light) return;
    if (auto* rt = dynamic_cast<eng::RectTransform*>(light->GetTransform())) {
        eng::Vector2 at = rt->AnchoredPosition();
        rt->SetAnchoredPosition({at.x, y});
    }
}

void Show(const eng::Ref<eng::Text>& t, bool b) {
    if (t) t->GetGameObject()->SetActive(b);
}

}  // namespace

// A row's grade is also its number of levels: 0-4 is row 5, 5-8 row 4, 9-11 row 3, 12-13 row 2 and
// 14 row 1. FirstIndexOf holds the same split and must change with it.
int FertileField::GradeOf(int levelIndex) {
    if (levelIndex < 5) return 5;
    if (levelIndex < 9) return 4;
    if (levelIndex < 12) return 3;
    if (levelIndex < 14) return 2;
    return 1;
}

int FertileField::FirstIndexOf(int grade) {
    switch (grade) {
        case 5: return 0;
        case 4: return 5;
        case 3: return 9;
        case 2: return 12;
        default: return 14;
    }
}

void FertileField::InitField() {
    FertileFieldCtrl* ctrl = FertileFieldCtrl::GetInstance();
    for (auto& level : FFLevels) {
        if (!level) continue;
        // The page object is reused for other fields, so the previous field's tiles have to go
        // first.
        for (auto& tip : level->FFTips)
            if (tip) eng::Destroy(tip->GetGameObject());
        level->FFTips.Clear();
    }
    eng::Ref<FFLevel> firstOpen;
    for (int i = 0; i < FFLevels.Count(); ++i) {
        FFLevel* level = FFLevels[i].Get();
        if (!level) continue;
        level->field = eng::Ref<FertileField>(this);
        level->levelIndex = i;
        level->grade = GradeOf(i);
        // IDs count from 1 across all fields: field 1 has 1-15 and field 2 starts at 16. The
        // stored value is at ID - 1.
        level->ID = i + 15 * fieldIndex - 14;
        level->Init();
        if (level->State == FFLevelState::Unlock && !firstOpen) firstOpen = FFLevels[i];
    }
    // A level already chosen is kept. Slide clears it before calling here so that the new page
    // picks its own: the lowest open level, or the first button when none is open.
    if (!ctrl->currentFFLevel) ctrl->currentFFLevel = firstOpen ? firstOpen : (FFLevels.Empty() ? eng::Ref<FFLevel>() : FFLevels[0]);
    // currentGrade is settled between the Init pass and the StateChange pass, because a won
    // button's face depends on it.
    currentGrade = firstOpen ? firstOpen->grade : 1;
    for (auto& level : FFLevels)
        if (level) level->StateChange();
    FFLevelsGridLayout();
    RefreshStarCount();
    // Comes after RefreshStarCount, since HarvestPlus works out the multiplier from starCount.
    RefreshText();
}

void FertileField::GoAimField() {
    fieldIndex = FertileFieldCtrl::GetInstance()->aimFieldIndex();
    InitField();
}

void FertileField::RefreshText() {
    // Field 1 grows crop 3. An index outside the crop table clears the name.
    const int crop = fieldIndex + 2;
    if (cropName)
        cropName->text = crop >= 0 && crop < configs::cropConfig.CropKeys.Count() ? CropManager::GetCropName(crop) : "";
    HarvestPlus();
}

bool FertileField::IsFieldComplete() const {
    if (FFLevels.Count() < 15) return false;
    for (const auto& level : FFLevels)
        if (!level || level->starCount < 1) return false;
    return true;
}

void FertileField::HarvestPlus() {
    FertileFieldCtrl* ctrl = FertileFieldCtrl::GetInstance();
    LocalizationManager* loc = LocalizationManager::GetInstance();
    const bool complete = IsFieldComplete();
    // Without a star on all 15 levels the multiplier stays 1, whatever the total; a complete field
    // gets 2, 3 or 5.
    multiple = complete ? MultipleFor(starCount) : 1;
    if (multipleImage) {
        multipleImage->GetGameObject()->SetActive(complete);
        if (complete && ctrl->ffAtlas) {
            multipleImage->sprite = ctrl->ffAtlas->GetSprite("X" + std::to_string(multiple));
            if (multipleImage->sprite) multipleImage->SetNativeSize();
        }
    }
    if (complete) {
        if (text2) text2->text = eng::text::Format(loc->GetValue("FertileField地图页文本已完成"), "");
    } else if (text1) {
        text1->text = loc->GetValue("FertileField地图页文本未完成");
    }
    Show(text2, complete);
    Show(text1, !complete);
}

// True when the whole row is won and the row above is still locked. For grade 4 that means 5-8
// completed and 9-11 locked. The lock test keeps a replay in a finished row from opening the next
// one again. Grade 1 has no row above, so its single level decides.
bool FertileField::IsUnlockNextRowLevel(int grade) const {
    if (grade < 1 || grade > 5 || FFLevels.Count() < 15) return false;
    const int first = FirstIndexOf(grade);
    for (int i = first; i < first + grade; ++i)
        if (!FFLevels[i] || FFLevels[i]->State != FFLevelState::Completed) return false;
    if (grade == 1) return true;
    for (int i = first + grade; i < first + grade + grade - 1; ++i)
        if (!FFLevels[i] || FFLevels[i]->State != FFLevelState::Lock) return false;
    return true;
}

void FertileField::OpenNextLevels(int grade, int levelIndex) {
    FertileFieldCtrl* ctrl = FertileFieldCtrl::GetInstance();
    // The top level has no row above it: currentGrade becomes 0 and OpenLockGrade is left as it
    // was.
    if (levelIndex == 14) {
        currentGrade = grade - 1;
        isNeedUnlockAnim = true;
        return;
    }
    const int first = FirstIndexOf(grade);
    for (int i = first; i < first + grade && i < FFLevels.Count(); ++i) {
        FFLevel* level = FFLevels[i].Get();
        if (!level) continue;
        level->bgLength = 308;
        if (level->Bg && ctrl->ffAtlas) {
            level->Bg->sprite = ctrl->ffAtlas->GetSprite("按钮-已完成");
            if (level->Bg->sprite) level->Bg->SetNativeSize();
        }
    }
    // Only the level just won has its drawn stars made transparent; the rest of the row keeps
    // them.
    if (levelIndex >= 0 && levelIndex < FFLevels.Count() && FFLevels[levelIndex])
        for (auto& s : FFLevels[levelIndex]->stars)
            if (s) s->color.a = 0;
    auto& data = LevelDate::GetInstance()->FF_LevelData;
    for (int i = first + grade; i < first + grade + grade - 1 && i < FFLevels.Count(); ++i) {
        FFLevel* level = FFLevels[i].Get();
        if (!level) continue;
        // A stored 0 means open without stars, where a negative value means locked.
        if (level->ID >= 1 && level->ID <= data.Count()) data[level->ID - 1] = 0;
        level->starCount = 0;
        level->State = FFLevelState::Unlock;
        level->StateChange();
        // The level already counts as open, but its content stays hidden under a new lock until
        // UnlockNextLevel reaches it.
        level->HideUnlockObj();
        FFLevelLock::Create(*level);
    }
    currentGrade = grade - 1;
    // This is the finished row, not the one opened; UnlockNextLevel works out the row above from
    // it.
    OpenLockGrade = grade;
    isNeedUnlockAnim = true;
}

// Goes from the last index down because each button is placed against its right neighbour, which
// must already have its x. With widths of 312 a row's last button sits at 156, the next ones to
// the left at -156 and -468. A missing neighbour makes a button start like a row end.
void FertileField::FFLevelsGridLayout() {
    for (int i = FFLevels.Count() - 1; i >= 0; --i) {
        FFLevel* level = FFLevels[i].Get();
        if (!level) continue;
        eng::Transform* t = level->GetTransform();
        const eng::Vector3 at = t->LocalPosition();
        const bool rowEnd = i == 4 || i == 8 || i == 11 || i == 13 || i == 14;
        float x = level->bgLength / 2.f;
        if (!rowEnd && i + 1 < FFLevels.Count() && FFLevels[i + 1]) {
            const FFLevel* next = FFLevels[i + 1].Get();
            x = next->GetTransform()->LocalPosition().x - level->bgLength / 2.f - next->bgLength / 2.f;
        }
        t->SetLocalPosition({x, at.y, at.z});
    }
}

void FertileField::RefreshStarCount() {
    starCount = 0;
    // Levels with a negative or zero count add nothing. The divisor 45 is 15 levels of 3 stars, so
    // 30 stars fill two thirds.
    for (const auto& level : FFLevels)
        if (level && level->starCount > 0) starCount += level->starCount;
    if (starCountText) starCountText->text = std::to_string(starCount);
    const float fill = starCount / 45.f;
    if (stars[1]) stars[1]->SetFillAmount(fill);
    SetLightY(starLight, fill * kLightTop);
}

void FertileField::GetResource() {
    FertileFieldCtrl* ctrl = FertileFieldCtrl::GetInstance();
    LoadAssetBundle* bundles = LoadAssetBundle::GetInstance();
    if (stars[0]) stars[0]->sprite = bundles->GetFF_Resource("大星星-灰");
    if (stars[1]) stars[1]->sprite = bundles->GetFF_Resource("大星星");
    if (starMask) starMask->sprite = bundles->GetFF_Resource("大星星黑");
    // The big star's pictures come straight from the bundle; only the buttons need the atlas.
    if (!ctrl->ffAtlas) return;
    for (auto& level : FFLevels) {
        if (!level) continue;
        if (level->levelImage) level->levelImage->sprite = ctrl->ffAtlas->GetSprite("LEVEL");
        if (level->completeImage) level->completeImage->sprite = ctrl->ffAtlas->GetSprite("小绿勾");
    }
}

eng::Routine FertileField::StarAnim() {
    // starCount must already include the gain. With 12 stars and an increment of 2 the label shows
    // 10, then 11 and 12 at half-second steps. An increment of 0 skips the count, but the fill and
    // light still move to the current total.
    int shown = starCount - starIncrement;
    if (starCountText) starCountText->text = std::to_string(shown);
    while (shown < starCount) {
        co_await eng::Seconds(0.5);
        ++shown;
        if (starCountText) starCountText->text = std::to_string(shown);
    }
    const float fill = starCount / 45.f;
    if (stars[1]) eng::Tweens::FillAmount(stars[1].Get(), fill, 1.f);
    if (starLight)
        if (auto* rt = dynamic_cast<eng::RectTransform*>(starLight->GetTransform()))
            eng::Tweens::AnchorPosY(rt, fill * kLightTop, 1.f);
}

eng::Routine FertileField::UnlockNextLevel() {
    if (OpenLockGrade == 0) co_return;
    FertileFieldCtrl* ctrl = FertileFieldCtrl::GetInstance();
    ctrl->isUnlocking = true;
    // With row 5 finished this is index 5, and the loop covers 5-8, the four levels of row 4.
    const int above = FirstIndexOf(OpenLockGrade) + OpenLockGrade;
    for (int i = above; i < above + OpenLockGrade - 1 && i < FFLevels.Count(); ++i) {
        // Spaces the starts half a second apart; a lock that has started runs on by itself.
        co_await eng::Seconds(0.5);
        FFLevel* level = FFLevels[i].Get();
        if (!level) continue;
        // The lock breaks and fades the level in itself.
        if (level->lockObj)
            level->lockObj->SetActive(true);
        else
            level->UnLockAnim();
    }
    co_await eng::Seconds(0.5);
    ctrl->isUnlocking = false;
    if (FertileFieldPanel* panel = ctrl->Panel(); panel && panel->content) panel->content->interactable = true;
    // A retry enters the level only after the opening, and not while the notice panel is up.
    if (LevelManager::getinstance()->endLevelOperation == EndLevelOperation::Retry &&
        !FertileFieldPanel2::GetInstance()->IsShown() && ctrl->currentFFLevel)
        ctrl->currentFFLevel->LoadLevel();
}

}  // namespace game
