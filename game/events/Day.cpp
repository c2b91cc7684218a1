#include "game/events/Day.h"

#include "engine/text/Format.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/TaskDate.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/DayManager.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::Image>& image, bool on) {
    if (image) image->GetGameObject()->SetActive(on);
}

void Alpha(const eng::Ref<eng::Image>& image, float a) {
    if (image) image->color.a = a;
}

}  // namespace

bool Day::IsBigPrice() const { return GetGameObject()->CompareTag("BigPrice"); }

void Day::Start() {
    ObjAnimCtrl* anim = ObjAnimCtrl::GetInstance();
    if (highLightImage) anim->HighLightAnim(highLightImage.Get());
    if (lightImage2) anim->HighLight2Anim(lightImage2.Get());
    if (highLightImage && lights[num % 7 == 0 ? 1 : 0]) highLightImage->sprite = lights[num % 7 == 0 ? 1 : 0];
    SetDayInfo();
}

void Day::SetDayInfo() {
    const bool single = type2 == DayType::None;
    if (priceImageList.size() > 1) Show(priceImageList[1], !single);
    if (add) add->SetActive(!single);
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
    if (text3) text3->text = eng::text::Format(LocalizationManager::GetInstance()->GetValue("天数"), num);
    IsTaskComplete();
}

void Day::SetBigPrice() {
    DayManager* manager = DayManager::GetInstance();
    int last = 0;
    for (auto& d : manager->days)
        if (d) last = d->num;
    num = last > 0 ? last / 7 * 7 + 7 : 7;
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
}

void Day::SetDayCollected() {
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
