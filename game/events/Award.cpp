/*
 * Pays one sign-in reward and shows it as a flying picture. SetInfo does all of it in one call: it
 * chooses the coin or item picture, credits the player and hands the object to ObjAnimCtrl for the
 * flight. Each call pays again, so call it once per reward.
 */
#include "game/events/Award.h"

#include "engine/ui/RectTransform.h"
#include "game/animation/ObjAnimCtrl.h"
#include "game/core/data/PlayerInfo.h"
#include "game/events/SignInSprites.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::Image>& image, bool on) {
    if (image) image->GetGameObject()->SetActive(on);
}

}  // namespace

void Award::SetInfo(DayType type, int amount) {
    count = amount;
    PlayerInfo* player = PlayerInfo::GetInstance();
    const bool coins = type == DayType::Money;
    Show(moneyImage, coins);
    Show(awardImage, !coins);
    if (coins) {
        if (moneyImage) moneyImage->sprite = SignInSprite(SignInIconName(type));
        if (numImage) {
            // The coin amount sits half size, right of the coin.
            numImage->GetTransform()->SetLocalScale({0.5f, 0.5f, 1});
            numImage->GetTransform()->SetLocalPosition({90, 0, 0});
        }
        // Started on the player rather than on this object, which is destroyed after its flight.
        player->StartRoutine(player->GetMoney(count, player->Money(), true, true, false, 0.f, false));
    } else if (awardImage) {
        awardImage->sprite = SignInSprite(SignInIconName(type));
    }
    if (numImage) numImage->sprite = SignInSprite(SignInCountName(type, count));
    // Money takes the default branch because it was credited above. An item adds to its counter: 3
    // undos held and a count of 2 give 5.
    switch (type) {
        case DayType::FreePlay: player->FreePlayCount(player->FreePlayCount() + count); break;
        case DayType::Undo: player->RevokeCount(player->RevokeCount() + count); break;
        case DayType::WildCard: player->WildCardCount(player->WildCardCount() + count); break;
        case DayType::Add5: player->Add5Count(player->Add5Count() + count); break;
        default: break;
    }
    ObjAnimCtrl::GetInstance()->GetSignInAnim(this);
}

}  // namespace game
