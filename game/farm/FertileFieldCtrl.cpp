/*
 * Holds the state of the running challenge, answers questions on saved field data and pages the
 * map. GeneratePlayPanelTips sets up the tiles, the current target and the undo stack; cards then
 * come in through CheckTip, and PopOutStack takes one back. Paging alternates two page objects,
 * with FertileFieldIndex telling which is current, and isMoving blocks a new slide until the last
 * has ended.
 */
#include "game/farm/FertileFieldCtrl.h"

#include <algorithm>

#include "engine/content/AssetBundle.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/animation/InterfaceCtrl.h"
#include "game/core/content/LoadAssetBundle.h"
#include "game/core/data/LevelDate.h"
#include "game/farm/FFTipTile.h"
#include "game/farm/FertileField.h"
#include "game/farm/FertileFieldPanel.h"
#include "game/farm/FertileFieldPanel2.h"
#include "game/play/board/Card.h"
#include "game/play/flow/MyGameManager.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/TipsTable.h"

namespace game {

eng::Ref<FertileFieldCtrl> FertileFieldCtrl::instance;

FertileFieldCtrl* FertileFieldCtrl::GetInstance() {
    if (!instance) instance = eng::GameObject::Create("FertileFieldCtrl")->AddComponent<FertileFieldCtrl>();
    return instance.Get();
}

// Whole fields only; leftover entries short of 15 are not counted.
int FertileFieldCtrl::FieldCount() { return LevelDate::GetInstance()->FF_LevelData.Count() / 15; }

void FertileFieldCtrl::Awake() {
    // One controller per scene: a second one goes again at once.
    if (instance && instance.Get() != this) {
        eng::Destroy(GetGameObject());
        return;
    }
    instance = this;
    End_Index = FieldCount();
}

void FertileFieldCtrl::OnDestroy() {
    // A second controller being destroyed must not clear the reference to the registered one.
    if (instance == this) instance.Reset();
}

// ---- The challenge ----

void FertileFieldCtrl::GeneratePlayPanelTips(const std::vector<TaskItem>& tasks) {
    // Tiles of an earlier challenge go first, and the stack with them, since its counts refer to
    // those tiles.
    for (auto& t : challengeTipsList)
        if (t) eng::Destroy(t->GetGameObject());
    challengeTipsList.Clear();
    playPanelTipsStack.clear();
    eng::GameObject* container = ffhud::Targets(PlayPanel::GetInstance());
    for (int i = 0; i < static_cast<int>(tasks.size()); ++i) {
        eng::Ref<FFTip> tip = ffhud::MakeTile(container, preTip.Get());
        tip->rank = tasks[static_cast<size_t>(i)].rank;
        tip->suit = tasks[static_cast<size_t>(i)].suit;
        tip->index = i;
        tip->GetTransform()->SetLocalScale({1, 1, 0});
        tip->Init();
        // A copied tile may bring a visible tick along; this makes it transparent.
        tip->Refresh();
        // The arrow leads to the next target, so the last tile has none.
        if (tip->jiantou) tip->jiantou->GetGameObject()->SetActive(i + 1 < static_cast<int>(tasks.size()));
        challengeTipsList.Add(tip);
    }
    ffhud::LayoutRow(challengeTipsList, 110.f);
    // An empty task list gives -1, and SetCurrentTip(0) then stores a target with no tile, so
    // CheckTip ignores cards.
    theLastIndex = static_cast<int>(tasks.size()) - 1;
    isChallengeComplete = false;
    SetCurrentTip(0);
    // The bottom entry says that no target is done. After one match the stack is 0, 1, and undoing
    // that card finds the 0 to go back to.
    playPanelTipsStack.push_back(0);
    // The banner starts where the entry dialog showed the targets; the HUD's show flies it to its place.
    PlayPanel* hud = PlayPanel::GetInstance();
    EntrancePanel* entry = EntrancePanel::GetInstance();
    if (hud && hud->ffBlock && entry && entry->ffTargets) {
        // The dialog's targets may sit in screen pixels; the banner is a board object.
        eng::Transform* banner = hud->ffBlock->GetTransform();
        eng::Vector3 at = tips::ScreenPosition(entry->ffTargets.Get());
        if (eng::Camera* camera = eng::Camera::Main()) at = camera->ScreenToWorldPoint(at);
        // The banner keeps its own depth; only x and y are taken from the dialog.
        at.z = banner->Position().z;
        banner->SetPosition(at);
    }
}

// With true the map fades out and stops taking input at once, before the fade ends. With false it
// comes back and the challenge's tiles and stack are dropped.
void FertileFieldCtrl::FertilefieldMode(bool b) {
    if (FertileFieldPanel* panel = Panel(); panel && panel->content) {
        eng::Tweens::KillTarget(panel->content.Get());
        eng::Tweens::Fade(panel->content.Get(), b ? 0.f : 1.f, 0.5f);
        panel->content->interactable = !b;
        panel->content->blocksRaycasts = !b;
    }
    if (b) return;
    for (auto& t : challengeTipsList)
        if (t) eng::Destroy(t->GetGameObject());
    challengeTipsList.Clear();
    playPanelTipsStack.clear();
}

void FertileFieldCtrl::SetCurrentTip(int index) {
    if (index < 0 || index >= challengeTipsList.Count() || !challengeTipsList[index]) {
        // The index is kept even when it has no tile; getTip then returns null.
        currentTip = CurrentTip{0, 0, index};
        return;
    }
    const FFTip& tip = *challengeTipsList[index];
    currentTip = CurrentTip{tip.rank, tip.suit, index};
}

void FertileFieldCtrl::CheckTip(const Card& card, bool isAdditionCheck) {
    if (isChallengeComplete) {
        // Cards played after the win still add an entry, so that each undo has one to take off.
        playPanelTipsStack.push_back(0);
        return;
    }
    // The additional check is for the first target, whatever the current one is.
    FFTip* tip = isAdditionCheck ? (challengeTipsList.Empty() ? nullptr : challengeTipsList[0].Get()) : currentTip.getTip();
    if (!tip) return;
    if (isAdditionCheck)
        tip->CheckTip(card, tip->rank, tip->suit, true);
    else
        tip->CheckTip(card, currentTip.rank, currentTip.suit, false);
}

void FertileFieldCtrl::RefreshPlayPanelTips() {
    for (auto& t : challengeTipsList)
        if (t) t->Refresh();
    SetCurrentTip(0);
    // This entry stands for the draw or card that broke the chain. If that card then meets the
    // first target, FFTip::CheckTip replaces it.
    playPanelTipsStack.push_back(0);
}

void FertileFieldCtrl::ChallengeComplete() {
    isChallengeComplete = true;
    PlayPanel::GetInstance()->FertileFieldComplete(true);
}

// Takes back the last card's entry and restores the ticks of the one before. With 0, 1, 2, 0 the
// last card broke a chain of two: the 0 goes, the 2 below it ticks the first two tiles again, and
// the third target becomes current.
void FertileFieldCtrl::PopOutStack() {
    auto pop = [this] {
        if (playPanelTipsStack.empty()) return 0;
        const int a = playPanelTipsStack.back();
        playPanelTipsStack.pop_back();
        return a;
    };
    if (isChallengeComplete) {
        const int a = pop();
        // A 0 here belongs to a card played after the win, so the challenge stays complete.
        if (a == 0) return;
        // Otherwise the winning card is undone: with three targets the entry is 3, so tile 2 loses
        // its tick and becomes current, while the earlier ticks stay.
        if (a - 1 < challengeTipsList.Count() && challengeTipsList[a - 1]) challengeTipsList[a - 1]->Refresh();
        SetCurrentTip(a - 1);
        PlayPanel::GetInstance()->FertileFieldComplete(false);
        isChallengeComplete = false;
        return;
    }
    completeCount = pop();
    preCompleteCount = playPanelTipsStack.empty() ? 0 : playPanelTipsStack.back();
    // Clearing comes before restoring, as the two ranges overlap: going from 2 back to 1 clears
    // tiles 0 and 1, then ticks tile 0 again.
    for (int i = 0; i < completeCount && i < challengeTipsList.Count(); ++i)
        if (challengeTipsList[i]) challengeTipsList[i]->Refresh();
    for (int i = 0; i < preCompleteCount && i < challengeTipsList.Count(); ++i)
        if (challengeTipsList[i]) challengeTipsList[i]->CompleteState();
    SetCurrentTip(preCompleteCount);
}

// True only when the targets are all "any red" or all "any black"; one fixed suit or a mix ends
// it. brushColor becomes 1 for red and 0 for black, and keeps its old value when the result is
// false.
bool FertileFieldCtrl::IsPaintAward() {
    if (!MyGameManager::GetInstance()->isFertileFieldMode || challengeTipsList.Empty() || !challengeTipsList[0])
        return false;
    const int suit = challengeTipsList[0]->suit;
    if (suit != 5 && suit != 6) return false;
    for (const auto& t : challengeTipsList)
        if (!t || t->suit != suit) return false;
    brushColor = suit % 2;
    return true;
}

// ---- Field data ----

void FertileFieldCtrl::OpenNextFieldFFLevel(int levelID) {
    LevelDate* date = LevelDate::GetInstance();
    auto& data = date->FF_LevelData;
    // levelID is used as a zero-based index here, unlike FFLevel::ID. The ID of field 1's top
    // level, 15, is therefore the index of field 2's first level.
    if (levelID < 0 || levelID >= LevelDate::FF_LEVEL_COUNT || levelID >= data.Count()) return;
    // Opens the five levels of the bottom row, but only if the first is still locked, so stars
    // already won there are not overwritten.
    if (data[levelID] == -1)
        for (int i = levelID; i < levelID + 5 && i < data.Count(); ++i) data[i] = 0;
    date->SaveFF_LevelData();
}

int FertileFieldCtrl::FieldAllLevelCompleteMultiple(int fieldIndex) const {
    const auto& levels = LevelDate::GetInstance()->FF_LevelData;
    // The index here starts at 3 for the first field, the same offset RefreshText uses for crops.
    // Index 4 reads entries 15-29, and an index outside the data gives 1.
    if (fieldIndex < 3 || fieldIndex > levels.Count() / 15 + 2) return 1;
    const int first = 15 * (fieldIndex - 3);
    int stars = 0;
    for (int i = first; i < first + 15; ++i) {
        if (i >= levels.Count() || levels[i] <= 0) return 1;
        stars += levels[i];
    }
    // These limits have to agree with FertileField::MultipleFor, which sets the multiplier shown
    // on the page.
    if (stars > 44) return 5;
    if (stars > 34) return 3;
    return 2;
}

int FertileFieldCtrl::aimFieldIndex() const {
    const auto& data = LevelDate::GetInstance()->FF_LevelData;
    const int fields = data.Count() / 15;
    if (fields < 1) return Start_Index;
    // Starts at the last level, so a fully won map leads to the last field.
    int first = fields * 15 - 1;
    for (int i = 0; i < fields * 15; ++i)
        if (data[i] <= 0) {
            first = i;
            break;
        }
    const int f = first / 15;
    // A field whose first level is still locked can't be the aim, so the one before it is taken.
    // With field 1 won and entry 15 at -1 the result is 1; once that entry is 0 it is 2.
    const int aim = data[15 * f] >= 0 ? f + 1 : f;
    return std::clamp(aim, Start_Index, std::max(Start_Index, fields));
}

void FertileFieldCtrl::ClearState() {
    if (FertileField* field = currentField()) {
        // With both at 0, StarAnim has nothing to count up and UnlockNextLevel returns at once.
        field->starIncrement = 0;
        field->OpenLockGrade = 0;
    }
}

// ---- Paging ----

FertileFieldPanel* FertileFieldCtrl::Panel() const { return eng::GameObject::FindObjectOfType<FertileFieldPanel>(true).Get(); }

FertileField* FertileFieldCtrl::fertileField1() const {
    FertileFieldPanel* p = Panel();
    return p ? p->fertileField1.Get() : nullptr;
}

FertileField* FertileFieldCtrl::fertileField2() const {
    FertileFieldPanel* p = Panel();
    return p ? p->fertileField2.Get() : nullptr;
}

FertileField* FertileFieldCtrl::currentField() const { return FertileFieldIndex == 1 ? fertileField1() : fertileField2(); }

eng::GameObject* FertileFieldCtrl::AllFertileFieldOBj() const {
    FertileFieldPanel* p = Panel();
    return p ? p->allFields.Get() : nullptr;
}

namespace {

// Slides the other page in from one side (dir +1 from the right, -1 from the left).
void Slide(FertileFieldCtrl& ctrl, int dir) {
    FertileField* from = ctrl.currentField();
    FertileField* to = ctrl.FertileFieldIndex == 1 ? ctrl.fertileField2() : ctrl.fertileField1();
    eng::GameObject* all = ctrl.AllFertileFieldOBj();
    if (!from || !to || !all) return;
    const float width = InterfaceCtrl::GetInstance()->canvasSize.x;
    ctrl.isMoving = true;
    const eng::Vector3 at = from->GetTransform()->LocalPosition();
    // The new page is put one canvas width beside the current one, and then the container holding
    // both moves the opposite way. The pages' own positions therefore keep growing with each slide
    // in the same direction.
    to->GetTransform()->SetLocalPosition({at.x + dir * width, 0, 0});
    ctrl.FertileFieldIndex = ctrl.FertileFieldIndex == 1 ? 2 : 1;
    // InitField keeps a level that is already chosen, so the old page's level must be cleared
    // first. The new fieldIndex also has to be in place, because the level IDs come from it.
    ctrl.currentFFLevel.Reset();
    to->fieldIndex = from->fieldIndex + dir;
    to->InitField();
    const float x = all->GetTransform()->LocalPosition().x - dir * width;
    eng::Ref<FertileFieldCtrl> self(&ctrl);
    eng::Tweens::LocalMoveX(all->GetTransform(), x, 1.f).OnComplete([self] {
        if (self) self->isMoving = false;
    });
    if (FertileFieldPanel* panel = ctrl.Panel(); panel && panel->preMapBtn)
        panel->preMapBtn->SetActive(to->fieldIndex != ctrl.Start_Index);
}

}  // namespace

void FertileFieldCtrl::NextMap() {
    if (isMoving) return;
    FertileField* field = currentField();
    if (!field) return;
    const auto& data = LevelDate::GetInstance()->FF_LevelData;
    // fieldIndex counts from 1, so times 15 it is the zero-based index of the next field's first
    // level: 15 for field 1. That whole field must be present in the data.
    const int next = field->fieldIndex * 15;
    if (next + 15 > data.Count()) return;
    // A locked next field brings up the notice instead of the slide.
    if (data[next] < 0) {
        FertileFieldPanel2* notice = FertileFieldPanel2::GetInstance();
        notice->state = 1;
        notice->FertileFieldPanel2Active(true);
        return;
    }
    Slide(*this, 1);
}

void FertileFieldCtrl::PreMap() {
    if (isMoving) return;
    FertileField* field = currentField();
    if (!field || field->fieldIndex <= Start_Index) return;
    Slide(*this, -1);
}

// ---- Sprites ----

void FertileFieldCtrl::GetFFAtlas() {
    LoadAssetBundle* bundles = LoadAssetBundle::GetInstance();
    // Without the bundle, the atlas in use and the panel's flag stay unchanged.
    if (!bundles->fertilefielduiAB) return;
    ffAtlas = bundles->fertilefielduiAB->LoadAsset<eng::SpriteAtlas>("fertileFieldAtlas.spriteatlas");
    FertileFieldPanel::isGetResource = false;
}

void FertileFieldCtrl::GetFF_Resource() {
    // The pictures go on the scene's tile, which MakeTile copies, so tiles made later carry them.
    if (!preTip || !ffAtlas) return;
    if (preTip->gou) preTip->gou->sprite = ffAtlas->GetSprite("小绿勾");
    if (preTip->jiantou) preTip->jiantou->sprite = ffAtlas->GetSprite("任务顺序签");
}

}  // namespace game
