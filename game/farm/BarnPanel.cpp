/*
 * Runs the barn window: it shows the stock and its value, pays it out once or multiplied, and
 * closes itself afterwards. RefreshUI derives the texts, buttons and multiplier from PlayerInfo,
 * so code that changes stock or capacity calls it again. Both collects go through Collect, which
 * pays, empties the barn and schedules the close. Closing either opens the upgrade panel or
 * advances the event queue, so that waiting windows get their turn. The panel also drives the barn
 * label on the main hub, which pulses while the barn is full.
 */
#include "game/farm/BarnPanel.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/app/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/ProceduralSprites.h"
#include "engine/text/Format.h"
#include "engine/math/Random.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/services/ANAManager.h"
#include "game/core/Ctrl.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/farm/BarnUpgradePanel.h"
#include "game/events/GiftCodeButtons.h"
#include "game/farm/CropMasterCtrl.h"
#include "game/play/board/Model.h"
#include "game/shop/ADManager.h"
#include "game/shop/Multi_FuncPanel.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/PlayPanel.h"

namespace game {

namespace {

// Ties the pulse made in barnBtnTextObjTween to the kill by id in ClearBarn.
constexpr const char* kPulseId = "barnBtnTextObjTween";

// Null while there is no UI manager or main panel, so callers check the result.
MainPanel* Hub() {
    auto ui = MyUIManager::GetInstance();
    return ui ? ui->mainPanel.Get() : nullptr;
}
std::string Text(const std::string& key) { return LocalizationManager::GetInstance()->GetValue(key); }
std::string Upper(std::string s) {
    // Changes ASCII bytes alone. The bytes of a multi-byte UTF-8 character are 0x80 or above and
    // must stay as they are, or translated text would break.
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x80) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
bool VideoLoaded() {
    ADManager* ads = Ctrl::GetInstance()->adManager.Get();
    return ads && !ads->thereIsNoAds;
}
void SetLocalX(eng::GameObject* go, float x) {
    if (!go) return;
    eng::Vector3 p = go->GetTransform()->LocalPosition();
    p.x = x;
    go->GetTransform()->SetLocalPosition(p);
}
// The barn's two button sprites of the button atlas, painted into it when it lacks them.
eng::SpritePtr ButtonSprite(const std::string& name) {
    GiftCodeButtons::Sprite(GiftCodeButtons::Green);  // loads or paints the atlas
    eng::SpriteAtlas* atlas = Model::GetInstance()->atlasButton.Get();
    if (!atlas) return {};
    // Both names are handled in one pass, and names the atlas already has are left alone. The
    // painted atlas is kept in the resource cache, so it is not painted again, and the added
    // sprites refer to its texture.
    if (!atlas->Has(name)) {
        const std::vector<std::string> names{"仓库蓝色按钮", "仓库灰色按钮"};
        eng::Object* kept = eng::Resources::Cached("atlas", "atlasButtonBarn");
        if (!kept) kept = eng::Resources::Keep("atlas", "atlasButtonBarn", eng::render::ProceduralAtlas("atlasButton", names));
        auto* painted = static_cast<eng::SpriteAtlas*>(kept);
        for (const auto& n : names)
            if (const eng::SpritePtr from = painted->GetSprite(n); from && !atlas->Has(n))
                atlas->Add(n, eng::Sprite::Create(from->texture, from->rect, from->pivot, from->pixelsPerUnit));
    }
    return atlas->GetSprite(name);
}

}  // namespace

BarnPanel* BarnPanel::GetInstance() {
    auto ui = MyUIManager::GetInstance();
    return ui ? ui->GetPanel<BarnPanel>().Get() : nullptr;
}

bool BarnPanel::IsOpen() {
    auto ui = MyUIManager::GetInstance();
    return ui && ui->IsExist<BarnPanel>() && ui->GetPanel<BarnPanel>()->isActiving;
}

void BarnPanel::ShowPanel() {
    // Without a panel nothing would ever close and advance the queue, so it is advanced here at
    // once.
    if (BarnPanel* panel = GetInstance()) panel->BarnPanelActive(true);
    else EventQueue::Dequeue();
}

void BarnPanel::Awake() {
    if (!barnPanel) barnPanel = GetComponent<eng::PanelAnimation>();
    // Refreshes first, then starts the pulse, because a refresh with a barn that is not full
    // resets the hub label.
    RefreshUI();
    barnBtnTextAnimS = eng::Tweens::NewSequence();
    barnBtnTextObjTween();
}

void BarnPanel::Start() {}

// Opening and closing share the animation and mask steps and then part. The open branch returns
// early, so the queue is left waiting until the window closes.
void BarnPanel::BarnPanelActive(bool b) {
    isActiving = b;
    if (barnPanel) setPanelActive(barnPanel, b, panelID);
    MyUIManager* ui = MyUIManager::GetInstance().Get();
    if (auto mask = ui ? ui->maskPanel() : eng::Ref<MaskPanel>()) mask->MASK_PANEL_ACTIVE(b);
    if (b) {
        // Collect switches interaction off and leaves it off, so each opening has to switch it on
        // again.
        if (barnPanel) SetInteractable(barnPanel, true);
        // Comes before RefreshUI so that the figures below are read after it has run.
        if (ui) ui->IsBarnAutoHarvest();
        RefreshUI();
        if (buy3BtnText) buy3BtnText->text = Upper(Text("仓库capacity")) + "+3";
        return;
    }
    // A pending upgrade tip takes the place of the queue step: the flag is cleared, the tip is
    // marked as shown and the upgrade panel opens. Dequeuing here too would let the next queued
    // window open along with it.
    if (ui && ui->isShowBardUpgradeTips) {
        ui->isHaveShowBardUpgradeTips = true;
        ui->isShowBardUpgradeTips = false;
        BarnUpgradePanel::ShowPanel();
    } else {
        EventQueue::Dequeue();
    }
}

void BarnPanel::CloseBtnClick() {
    // Closing twice (the back key, then the collect's scheduled close) closes and advances the queue once.
    if (!isActiving) return;
    // Drops the close that Collect scheduled; otherwise it could shut a window that was reopened
    // within those 3 seconds.
    CancelInvoke("CloseBtnClick");
    if (auto ui = MyUIManager::GetInstance()) ui->IsBarnShowUpgradePanel();
    BarnPanelActive(false);
}

void BarnPanel::RefreshUI() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    // Read first because both the video decision and the multiplier below depend on it.
    freeCoin = Multi_FuncPanel::AwardMoneyJudge();
    const int stock = player->Barn_Btock_Bount();
    const int capacity = player->Barn_Capacity();
    if (stock > 0) {
        if (coinText) coinText->text = Model::numberHandle(std::to_string(player->Barn_Coin_Count()));
        if (text3) text3->text = eng::text::Format(Text("仓库有harvest"), stock);
    } else {
        if (coinText) coinText->text = Text("仓库Empty");
        if (text3) text3->text = Text("仓库无harvest");
    }
    if (btn_collect)
        if (auto image = btn_collect->GetComponent<eng::Image>()) image->sprite = ButtonSprite(stock > 0 ? "仓库蓝色按钮" : "仓库灰色按钮");

    const int coins = player->Barn_Coin_Count();
    const bool video = ShowsVideo(coins, freeCoin, VideoLoaded());
    if (btn_collect_AD) btn_collect_AD->SetActive(video);
    // The plain collect button moves left to x -398 to make room for the video button and returns
    // to -135 when that one is hidden.
    SetLocalX(btn_collect.Get(), video ? -398 : -135);

    if (text_capacity) text_capacity->text = Text("仓库capacity") + ": " + eng::text::Format(Text("仓库harvest"), capacity);
    MainPanel* hub = Hub();
    if (hub && hub->text_barn_capacity) hub->text_barn_capacity->text = std::to_string(stock) + "/" + std::to_string(capacity);

    // A barn that is not full stops the pulse and puts the label back to its normal size, since a
    // killed tween would leave it at whatever scale it had reached. A full barn is left alone
    // here; starting the pulse is up to barnBtnTextObjTween.
    if (stock != capacity) {
        if (barnBtnTextAnimS) barnBtnTextAnimS.Kill();
        barnBtnTextAnimS = eng::Tweens::NewSequence();
        if (hub && hub->barnBtnTextObj) hub->barnBtnTextObj->GetTransform()->SetLocalScale({1, 1, 1});
    }

    // GetCoin_AD pays with this stored value, so the multiplier granted is the one shown at the
    // last refresh. The picture is looked up by the number itself, so 3 uses the sprite named "3".
    multiple = Multiple(coins, freeCoin);
    if (img_mul)
        if (auto* atlas = CropMasterCtrl::GetInstance()->basketAtlas.Get()) {
            img_mul->sprite = atlas->GetSprite(std::to_string(multiple));
            img_mul->SetNativeSize();
        }
    if (buyBtn) buyBtn->SetActive(capacity < Barn_Max_Capacity);
}

void BarnPanel::barnBtnTextObjTween() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    MainPanel* hub = Hub();
    // Pulses when stock equals capacity exactly, and leaves the label untouched otherwise.
    if (player->Barn_Btock_Bount() != player->Barn_Capacity() || !hub || !hub->barnBtnTextObj) return;
    eng::Transform* label = hub->barnBtnTextObj->GetTransform();
    label->SetLocalScale({1, 1, 1});
    if (barnBtnTextAnimS) barnBtnTextAnimS.Kill();
    barnBtnTextAnimS = eng::Tweens::NewSequence();
    // One second up to 1.15 and one second back to 1 make a two-second beat, repeated without end
    // until the sequence is killed.
    barnBtnTextAnimS.Append(eng::Tweens::Scale(label, 1.15f, 1)).Append(eng::Tweens::Scale(label, 1, 1));
    barnBtnTextAnimS.SetLoops(-1, eng::LoopType::Restart).SetId(kPulseId);
}

void BarnPanel::AdBtnClick() {
    // An empty barn has nothing to multiply, so no video is started for it.
    if (PlayerInfo::GetInstance()->Barn_Btock_Bount() <= 0) return;
    ADManager* ads = Ctrl::GetInstance()->adManager.Get();
    if (!ads || ads->thereIsNoAds) {
        if (NoAdsPanel* notice = NoAdsPanel::GetInstance()) {
            notice->tipsType = TipsType::NoAdv;
            notice->NOADS_PANEL_ACTIVE(true);
        }
        return;
    }
    // The reward kind has to be set before the video is shown, so that it is in place when the
    // grant arrives.
    ads->rewardVideoType = RewardVideoType::barn;
    ads->showRewardAd();
}

void BarnPanel::PlayGetMoneyAudio() {
    ++moneyAudioCount;
    ANAManager::GetInstance()->PlayNativeCtrlAudio(11);  // the coins
}

void BarnPanel::NoNet() {
    if (NoAdsPanel* notice = NoAdsPanel::GetInstance()) notice->ShowNoNetToPurchase();
}

void BarnPanel::GetCoin() { Collect(1); }
// Passes the multiplier by value, so the refresh inside ClearBarn, which works it out again for an
// empty barn, cannot change this payout.
void BarnPanel::GetCoin_AD() {
    eng::Log::Info("BarnPanel::GetCoin_AD");
    Collect(multiple);
}

// Throws 20 coins out from the source and sends them one after another to the money counter. This
// is display only; the balance is changed in Collect. Without a counter to aim at, the coins
// return to where they started.
void BarnPanel::CoinBurst(eng::Transform* parent, eng::Transform* from) {
    if (!parent || !from) return;
    Multi_FuncPanel* shop = Multi_FuncPanel::GetInstance();
    eng::GameObject* prefab = shop ? shop->preRotateMoney.Get() : nullptr;
    const eng::Vector3 start = from->Position();
    PlayPanel* hud = PlayPanel::GetInstance();
    const eng::Vector3 target = hud && hud->moneyImage ? hud->moneyImage->GetTransform()->Position() : start;
    for (int i = 0; i < 20; ++i) {
        eng::Ref<eng::GameObject> coin;
        if (prefab) {
            coin = eng::Instantiate(prefab, parent);
        } else {
            // Without the shop's coin prefab a plain yellow square of 70 by 70 stands in.
            coin = eng::GameObject::Create<eng::RectTransform>("coin", parent);
            dynamic_cast<eng::RectTransform*>(coin->GetTransform())->SetSizeDelta({70, 70});
            coin->AddComponent<eng::Image>()->color = {0.98f, 0.78f, 0.2f, 1};
        }
        coin->SetActive(true);
        eng::Transform* t = coin->GetTransform();
        t->SetPosition(start);
        const eng::Vector3 burst{start.x + eng::Random::Range(-1.f, 1.f), start.y + eng::Random::Range(-1.f, 1.f), start.z};
        eng::Tweens::Move(t, burst, 0.75f).SetEase(eng::Ease::OutBack);
        // Coin i leaves 0.05 s after the one before. The first flies from 0.7 to 1.9 s, and the
        // last, with a delay of 0.95, from 1.65 to 2.85 s.
        const float at = 0.05f * static_cast<float>(i);
        auto seq = eng::Tweens::NewSequence();
        // The lambda holds its own reference and checks it, as the coin may already be gone with
        // its parent when the flight ends.
        seq.Insert(0.7f + at, eng::Tweens::Move(t, target, 1.2f).SetEase(eng::Ease::InOutQuad).OnComplete([coin] {
            if (coin) eng::Destroy(coin);
        }));
        // Starts 1 s into the flight of 1.2 s and lasts 0.2 s, so the coin is fully faded just as
        // it arrives.
        if (auto image = coin->GetComponent<eng::Image>()) seq.Insert(1.7f + at, eng::Tweens::Fade(image, 0, 0.2f));
    }
}

void BarnPanel::Collect(int times) {
    PlayerInfo* player = PlayerInfo::GetInstance();
    // Also stops a second collect: ClearBarn sets the stock to 0 within the first call, so a
    // repeated tap or a late video grant pays nothing.
    if (player->Barn_Btock_Bount() <= 0) return;
    if (auto ui = MyUIManager::GetInstance()) ui->IsBarnShowUpgradePanel();
    PlayGetMoneyAudio();
    if (barnPanel) SetInteractable(barnPanel, false);
    CoinBurst(GetTransform(), coinImage ? coinImage->GetTransform() : GetTransform());
    // Credited and saved at the call; the 1.5 s only delays the counter's count-up.
    StartRoutine(player->GetMoney(player->Barn_Coin_Count() * times, player->Money(), true, false, false, 1.5f, false));
    // Must follow the payout, whose amount is read from the barn: a value of 200 with a multiplier
    // of 3 is passed on as 600 before the stock is reset.
    ClearBarn();
    // Three seconds let the last coin land at 2.85 s before the window closes.
    Invoke("CloseBtnClick", 3);
}

void BarnPanel::ClearBarn() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->Barn_Btock_Bount(0);
    RefreshUI();
    // The pulse is killed by id as well as through the handle, and the scale is reset afterwards
    // so that a running tween cannot overwrite it.
    eng::Tweens::Kill(eng::TweenId(kPulseId));
    if (barnBtnTextAnimS) barnBtnTextAnimS.Kill();
    if (MainPanel* hub = Hub()) {
        if (hub->barnBtnTextObj) hub->barnBtnTextObj->GetTransform()->SetLocalScale({1, 1, 1});
        if (hub->text_barn_capacity) hub->text_barn_capacity->text = "0/" + std::to_string(player->Barn_Capacity());
    }
}

void BarnPanel::Expand_Capactiy(int capacity_plus) {
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->Barn_Capacity(player->Barn_Capacity() + capacity_plus);
    // With 50 of 50 in stock and 3 more places, the capacity becomes 53, so this refresh also ends
    // the full-barn pulse.
    RefreshUI();
}

}  // namespace game
