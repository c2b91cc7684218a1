// The pass's reward cells, the collect display's items and the tooltip.
#include "engine/app/Screen.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/Bubble.h"
#include "game/events/PassPanel.h"
#include "game/events/PassTemplates.h"
#include "game/events/gotMissionAward.h"
#include "game/events/missionAward.h"
#include "game/play/board/Model.h"

namespace game {

namespace {

// Offsets in world units are taken at 100 screen pixels to a unit, from the screen's centre.
constexpr float kWorldUnit = 100;

// Tint of a cell whose grade is not reached yet; Init puts it on the background, the picture and
// the count.
const eng::Color kGrey{0.65f, 0.65f, 0.65f, 1};

// Codes 9 to 14 carry a text as their amount, so SetReward gives them a sum of 0 and GetCount
// shows the text unchanged.
bool IsEffect(MissionAwardType t) {
    const int i = static_cast<int>(t);
    return i >= 9 && i <= 14;
}
bool IsPack(MissionAwardType t) {
    const int i = static_cast<int>(t);
    return i >= 17 && i <= 19;
}

// The whole number of an amount text; a text that is none counts 0.
int ParseAmount(const std::string& s) {
    // Nine digits at most: 999999999 still fits a 32-bit int, so stoi below cannot overflow. A
    // longer text, a sign or a percent mark gives 0.
    if (s.empty() || s.size() > 9) return 0;
    for (char c : s)
        if (c < '0' || c > '9') return 0;
    return std::stoi(s);
}

eng::SpritePtr PassSprite(const std::string& name) {
    return name.empty() ? eng::SpritePtr{} : PassTemplates::PassAtlas()->GetSprite(name);
}

void Tint(const eng::Ref<eng::Image>& g, eng::Color c) {
    if (g) g->color = c;
}

}  // namespace

// Type and amount are stored before GetCount, which reads both. The picture is not touched here;
// it follows with the next Init.
void missionAward::SetReward(MissionAwardType type, const std::string& countText) {
    missionAwardType = type;
    amount = countText;
    sum = IsEffect(type) ? 0 : ParseAmount(countText);
    GetCount();
}

// A free cell drops its lock and a gold cell its grade image. The refs are emptied as well, so
// later null checks pass over them.
void missionAward::Start() {
    if (missionAwardGrade == 0 && lock) {
        eng::Destroy(lock);
        lock = {};
    }
    if (missionAwardGrade == 1 && gradeImage && gradeImage->GetGameObject()->ActiveSelf()) {
        eng::Destroy(gradeImage->GetGameObject());
        gradeImage = {};
    }
}

// Draws the cell from isOpen, isGot and isLock, so the caller has to set these first, as
// InitMissionAward does.
void missionAward::Init() {
    if (missionAwardGrade == 1) {
        if (bg) bg->sprite = PassSprite(isOpen ? "GOLD列表" : "GOLD列表-未解锁");
        if (lock) lock->SetActive(isLock);
    } else {
        if (bg) bg->sprite = PassSprite(isOpen ? "FREE列表" : "FREE列表-未解锁");
        if (gradeImage) gradeImage->sprite = PassSprite(isOpen ? "已解锁等级框" : "未解锁等级框");
        if (gradeText) gradeText->text = std::to_string(grade);
    }
    const eng::Color look = isOpen ? eng::Color::White() : kGrey;
    Tint(bg, look);
    Tint(award, look);
    if (count) count->color = isOpen ? eng::Color::White() : kGrey;
    if (gou) gou->SetActive(isGot);
    GetSprite();
    if (redPoint) redPoint->SetActive(!isGot && isOpen && !isLock);
}

void missionAward::GetSprite() {
    if (!award) return;
    award->sprite = PassSprite(MissionAwardSprite(missionAwardType, sum));
    if (!award->sprite) return;
    // The native size comes first, because the fixed size of a pack has to replace it.
    award->SetNativeSize();
    if (IsPack(missionAwardType))
        if (auto* rt = dynamic_cast<eng::RectTransform*>(award->GetTransform())) rt->SetSizeDelta({88.5f, 126});
}

void missionAward::GetCount() {
    if (!count) return;
    if (missionAwardType == MissionAwardType::coin)
        count->text = Model::numberHandle(amount);
    else if (IsEffect(missionAwardType))
        count->text = amount;
    else
        count->text = "x" + amount;
}

void missionAward::ShowBubble() {
    if (isGot) return;
    PassPanel* pass = PassPanel::Get();
    if (!pass || !pass->bubble) return;
    Bubble* bubble = pass->bubble.Get();
    // A bubble already up closes before the hint is chosen, so a tap on a cell that needs no hint
    // still puts the old one away.
    if (bubble->isShowing) bubble->HideBubble();
    std::string key;
    const bool gold = PlayerInfo::GetInstance()->IsBuyPass();
    // The missing gold pass is checked before the missing grade: a closed gold cell without the
    // pass gets the unlock hint, not the upgrade one.
    if (missionAwardGrade == 1 && !gold)
        key = "活动页气泡提示解锁";
    else if (!isOpen)
        key = "活动页气泡提示升级";
    if (key.empty()) return;
    if (bubble->text) bubble->text->Key(key);
    bubble->award = eng::Ref<missionAward>(this);
    eng::Transform* cell = GetTransform();
    if (eng::Transform* up = cell->Parent(); up && up->Parent()) bubble->GetTransform()->SetParent(up->Parent(), true);
    const eng::Vector3 at = cell->Position();
    // 1.2 units are 120 pixels above the cell.
    bubble->GetTransform()->SetPosition({at.x, at.y + 1.2f * kWorldUnit, at.z});
    bubble->ShowBubble();
}

// Takes the merged text, so two cells of 3 and 2 show one "x5". The item's type must be set before
// the call.
void gotMissionAward::GetCount(const std::string& s) {
    if (!count) return;
    if (type == MissionAwardType::coin)
        count->text = Model::numberHandle(s);
    else if (IsEffect(type))
        count->text = "+" + s;
    else
        count->text = "x" + s;
}

void Bubble::ShowBubble() {
    isShowing = true;
    if (frame) frame->SetActive(true);
    GetGameObject()->SetActive(true);
    // The pending hide is dropped first, so a bubble shown again gets its full 2 seconds instead
    // of ending with the earlier call.
    CancelInvoke("HideBubble");
    Invoke("HideBubble", 2);
}

void Bubble::HideBubble() {
    isShowing = false;
    CancelInvoke("HideBubble");
    if (frame) frame->SetActive(false);
}

void Bubble::WenHaoClick() {
    if (isShowing) HideBubble();
    if (award) award->CancelInvoke();
    PassPanel* pass = PassPanel::Get();
    if (!pass || !pass->wenHao) return;
    if (text) text->Key("通过获得点数升级");
    const eng::Vector3 at = pass->wenHao->GetTransform()->Position();
    GetTransform()->SetPosition({at.x, at.y + 1.1f * kWorldUnit, at.z});
    ShowBubble();
}

void Bubble::AutoHideBubble() {
    if (!isShowing) return;
    // Distance from the screen's centre in units. On a screen 1920 wide the bubble goes once its x
    // is below 590 (960 - 370) or above 1560 (960 + 600).
    const float x = (GetTransform()->Position().x - static_cast<float>(eng::Screen::Width()) / 2) / kWorldUnit;
    if (x < -3.7f || x > 6) {
        HideBubble();
        CancelInvoke();
    }
}

}  // namespace game
