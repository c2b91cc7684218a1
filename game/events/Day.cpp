/*
 * Draws one sign-in card from its day number and reward fields, and moves it to collectable or
 * collected. SetDayInfo redraws the whole card and ends in IsTaskComplete, so a redraw keeps a
 * collected card faded. The collectable and collected steps also write to DayManager and TaskDate,
 * so calling them changes shared state as well as the picture. The BigPrice card takes its number
 * from DayManager's row of cards, so that row should be built before it is drawn.
 */
#include "game/events/Day.h"

#include "engine/text/Format.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/TaskDate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/DayManager.h"
#include "game/events/SignInSprites.h"
#include "game/shop/Multi_FuncPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::Image>& image, bool on) {
    if (image) image->GetGameObject()->SetActive(on);
}

void Alpha(const eng::Ref<eng::Image>& image, float a) {
    if (image) image->color.a = a;
}

void Look(const eng::Ref<eng::Image>& image, const std::string& sprite) {
    if (!image) return;
    // A name with no sprite leaves the current picture in place.
    if (auto s = SignInSprite(sprite)) image->sprite = s;
}

// The card's tag and background: "签到-内容底上"/"签到-内容底下" with the suffix.
void CardLook(Day& day, const std::string& suffix) {
    Look(day.tag1, "签到-内容底上" + suffix);
    Look(day.colorBG, "签到-内容底下" + suffix);
}

}  // namespace

bool Day::IsBigPrice() const { return GetGameObject()->CompareTag("BigPrice"); }

void Day::Start() {
    ObjAnimCtrl* anim = ObjAnimCtrl::GetInstance();
    if (highLightImage) anim->HighLightAnim(highLightImage.Get());
    if (lightImage2) anim->HighLight2Anim(lightImage2.Get());
    if (highLightImage && lights[num % 7 == 0 ? 1 : 0]) highLightImage->sprite = lights[num % 7 == 0 ? 1 : 0];
    // Ordinary cards use the suffixes 1 to 7: day 16 gives "2" and day 14 gives "7". The big card
    // is left out because SetBigPrice picks its look.
    if (!IsBigPrice()) CardLook(*this, std::to_string(num % 7 == 0 ? 7 : num % 7));
    SetDayInfo();
}

void Day::SetDayInfo() {
    const bool single = type2 == DayType::None;
    const DayType types[2] = {type, type2};
    const int counts[2] = {count, count2};
    for (size_t i = 0; i < 2; ++i) {
        if (i < priceImageList.size()) Look(priceImageList[i], SignInIconName(types[i]));
        if (i < priceCountList.size() && types[i] != DayType::None)
            Look(priceCountList[i], SignInCountName(types[i], counts[i]));
    }
    if (priceImageList.size() > 1) Show(priceImageList[1], !single);
    if (add) add->SetActive(!single);
    // One reward sits in the middle of the card, two side by side.
    if (!priceImageList.empty() && priceImageList[0]) {
        eng::Transform* first = priceImageList[0]->GetTransform();
        eng::Vector3 p = first->LocalPosition();
        first->SetLocalPosition({single ? 0.f : -50.f, p.y, p.z});
    }
    // Runs after the second icon was switched by type2, so hiding the whole list here has the last
    // word. The big card and the multiples of 7 show the single priceImage in place of the icons.
    if (IsBigPrice()) {
        SetBigPrice();
        for (auto& p : priceImageList) Show(p, false);
        Show(priceImage, true);
    } else {
        const bool seventh = num % 7 == 0;
        Show(priceImage, seventh);
        if (seventh)
            for (auto& p : priceImageList) Show(p, false);
    }
    // Must follow SetBigPrice, which may have just changed num.
    if (text3) text3->text = eng::text::Format(LocalizationManager::GetInstance()->GetValue("天数"), num);
    IsTaskComplete();
}

void Day::SetBigPrice() {
    DayManager* manager = DayManager::GetInstance();
    int last = 0;
    for (auto& d : manager->days)
        if (d) last = d->num;
    // Goes strictly past the last card: 5 gives 7, 7 gives 14 and 16 gives 21. With no cards it is
    // 7.
    num = last > 0 ? last / 7 * 7 + 7 : 7;
    // b is the week number modulo 7: day 7 gives "6", day 14 gives "1", day 21 gives "2" and day
    // 49 gives "5".
    const int b = num / 7 % 7;
    CardLook(*this, b == 0 ? "5" : b == 1 ? "6" : std::to_string(b - 1));
}

void Day::IsTaskComplete() {
    const float a = isCollected ? 0.4f : 1.f;
    for (auto& p : priceImageList) Alpha(p, a);
    Alpha(priceImage, a);
    if (add)
        if (auto image = add->GetComponent<eng::Image>()) image->color.a = a;
    Show(colorBG, !isCollected);
}

void Day::SetDayCanCollect() {
    Show(highLightImage, true);
    Show(lightImage2, true);
    DayManager::GetInstance()->isCanCollect = true;
    TaskDate::GetInstance()->IsCanCollect(true);
    // IsExist is asked first because GetInstance would make the hub just to light a mark on it.
    if (MyUIManager::GetInstance()->IsExist<Multi_FuncPanel>())
        if (auto page = Multi_FuncPanel::GetInstance()->signInPanel) page->ShowCollectable(true);
}

void Day::SetDayCollected() {
    // Set before IsTaskComplete, which reads it to choose the fade.
    isCollected = true;
    IsTaskComplete();
    Show(highLightImage, false);
    Show(lightImage2, false);
    DayManager::GetInstance()->collectDay = eng::Ref<Day>(this);
    TaskDate* task = TaskDate::GetInstance();
    task->completeDayList.Add(num);
    task->SaveDayCompList();
}

void Day::VisitRefs(eng::RefVisitor& v) {
    v(highLightImage);
    v(tag1);
    v(colorBG);
    v(priceImage);
    v(lightImage2);
    v(text3);
    for (auto& p : priceImageList) v(p);
    for (auto& p : priceCountList) v(p);
    v(moneyPriceImage);
    v(priceCountImage);
    v(priceCount2Image);
    v(priceMoneyCountImage);
    v(add);
}

}  // namespace game
