/*
 * One dialog serves the whole account flow as a state machine. A state operation goes through
 * Enter, which shows the panel, restores the base layout, stores the state and applies that
 * state's texts and parts; BtnClick later reads the stored state to decide what the main button
 * means. DataCompare fills localData and onlineData, which the confirmed upload and the confirmed
 * download then use, so it has to run before either. The questions in between are reopened by name
 * through Invoke. FBCtrl::LoginType is copied into the save only when a success state is entered.
 */
#include "game/services/FaceBookPanel.h"

#include "engine/sdk/Social.h"
#include "engine/ui/Image.h"
#include "engine/text/Format.h"
#include "game/core/Ctrl.h"
#include "game/core/Jsons.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizationText.h"
#include "game/events/GiftCodeButtons.h"
#include "game/play/board/Model.h"
#include "game/play/flow/MyGameManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/FBCtrl.h"
#include "game/shop/ADManager.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MaskPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/NoAdsPanel.h"
#include "game/ui/SetPanel.h"

namespace game {

namespace {

// The login kind started last becomes the login in force.
void RecordLoginKind() {
    // None leaves the saved login alone. LoginType starts as None in each run, so a success
    // without a login begun in this run must not overwrite a stored kind with 0.
    if (FBCtrl::LoginType == LoginType::FB || FBCtrl::LoginType == LoginType::Mail)
        Date::GetInstance()->Login(static_cast<int>(FBCtrl::LoginType));
}

void HideCover() {
    if (auto ui = MyUIManager::GetInstance()) ui->LoadNextFieldWithSelecting(false);
}

std::string OrDash(const std::string& text) { return text.empty() ? "-" : text; }

}  // namespace

void FaceBookPanel::FACEBOOK_PANEL_ACTIVE(bool b) {
    // A second close returns here, so one showing of the dialog takes no more than one entry from
    // the event queue. Opening has no such guard: a state entered while the dialog is already up
    // runs through the show calls again.
    if (!b && !isActiving) return;
    isActiving = b;
    setPanelActive(GetComponent<eng::PanelAnimation>(), b, panelID);
    if (auto mask = MyUIManager::GetInstance()->maskPanel()) mask->MASK_PANEL_ACTIVE(b);
    if (!b) EventQueue::Dequeue();
}

void FaceBookPanel::VisitRefs(eng::RefVisitor& v) {
    for (auto* r : {&okBtn, &mailBtn, &closeBtn, &yesNoBtnObj, &dataBtnObj, &dataObj, &data, &money10000, &ad}) v(*r);
    v(content);
    v(title);
    for (auto& t : localDataText) v(t);
    for (auto& t : onlineDataText) v(t);
    v(text_btn);
    v(bg);
    v(text_contentRT);
}

namespace {

void Show(const eng::Ref<eng::GameObject>& go, bool b) {
    if (go) go->SetActive(b);
}
// A negative height keeps the present one: Size(text_contentRT, 950, -1) changes the width to 950
// and nothing else.
void Size(const eng::Ref<eng::RectTransform>& rt, float w, float h) {
    if (rt) rt->SetSizeDelta({w, h < 0 ? rt->SizeDelta().y : h});
}
void At(eng::GameObject* go, float x, float y) {
    if (auto* rt = go ? dynamic_cast<eng::RectTransform*>(go->GetTransform()) : nullptr) rt->SetAnchoredPosition({x, y});
}

}  // namespace

// Undoes whatever the previous state changed, since all states share the same parts. For example,
// the first-login reward moves the content to y 52, and the next state finds it at -10.3 again. A
// part that a state shows, moves or resizes needs its default here, or the change leaks into later
// states.
void FaceBookPanel::BaseLayout() {
    Show(yesNoBtnObj, false);
    Show(okBtn, false);
    // Only x returns to the centre, because SaveData shifts the button to -230; y stays as the
    // template has it.
    if (auto* rt = okBtn ? dynamic_cast<eng::RectTransform*>(okBtn->GetTransform()) : nullptr)
        rt->SetAnchoredPosition({0, rt->AnchoredPosition().y});
    Show(dataBtnObj, false);
    Size(bg, 1355, 700);
    Size(text_contentRT, 1110, -1);
    Show(dataObj, false);
    Show(money10000, false);
    if (text_contentRT) text_contentRT->SetAnchoredPosition({0, -10.3f});
    Show(closeBtn, true);
    Show(ad, false);
    Show(mailBtn, false);
    if (content) content->GetGameObject()->SetActive(true);
    // SureDownLoadData switches interaction off before closing, so it has to come back on at the
    // next showing.
    SetInteractable(GetComponent<eng::PanelAnimation>(), true);
}

void FaceBookPanel::Texts(const std::string& titleKey, const std::string& contentKey, const std::string& label,
                          const std::string& sprite) {
    if (title) title->Key(titleKey);
    if (content && !contentKey.empty()) content->Key(contentKey);
    // Without a label the main button stays hidden, as BaseLayout left it; the failed
    // synchronization and the logout question rely on this.
    if (label.empty()) return;
    Show(okBtn, true);
    // "OK" is shown literally; other labels are localization keys.
    if (text_btn) text_btn->text = label == "OK" ? label : LocalizationManager::GetInstance()->GetValue(label);
    if (okBtn)
        if (auto image = okBtn->GetComponent<eng::Image>())
            if (auto picture = GiftCodeButtons::Sprite(sprite)) {
                // The button takes the new sprite's own size, as the states use button pictures of
                // different lengths. If no picture is found, the old one and its size remain.
                image->sprite = picture;
                image->SetNativeSize();
            }
}

// The order matters: BaseLayout must come before the switch, or it would wipe out what the state
// has just set. A state without a case, such as SubmitFailed, gets the bare base layout with the
// title and content of the state before it.
void FaceBookPanel::Enter(FaceBookPanelState state) {
    FACEBOOK_PANEL_ACTIVE(true);
    BaseLayout();
    faceBookPanelState = state;
    using S = FaceBookPanelState;
    switch (state) {
        case S::SaveData:
            Texts("数据保存询问窗口标题", "数据保存询问窗口内容", "Facebook", "绿色按钮-通用");
            // The main button moves left to make room for the mail button beside it, within a
            // narrower background.
            if (okBtn) At(okBtn.Get(), -230, dynamic_cast<eng::RectTransform*>(okBtn->GetTransform())->AnchoredPosition().y);
            Show(mailBtn, true);
            Size(bg, 1150, 730);
            Size(text_contentRT, 950, -1);
            break;
        case S::SubmitData: Texts("上传询问窗口标题", "上传询问窗口内容", "YES, I'M SURE", "绿色按钮-长"); break;
        case S::DownloadData:
            Texts("下载询问窗口标题", "下载询问窗口内容", "YES, I'M SURE", "绿色按钮-长");
            Show(ad, true);
            break;
        case S::SubmitSucceeded:
            Texts("上传结果确认窗口标题", "上传结果确认窗口内容", "OK", "绿色按钮-通用");
            Show(closeBtn, false);
            break;
        case S::DownloadSucceeded:
            Texts("下载结果确认窗口标题", "下载结果确认窗口内容", "OK", "绿色按钮-通用");
            Show(closeBtn, false);
            break;
        case S::SynchronizationFailed: Texts("请求失败窗口标题", "请求失败窗口内容"); break;
        case S::LoginFailed: Texts("登录失败重试窗口标题", "登录失败重试窗口内容", "TRY AGAIN", "绿色按钮-中"); break;
        case S::SIGNOUT:
            Texts("退出登录询问窗口标题", "退出登录询问窗口内容");
            Show(yesNoBtnObj, true);
            Show(closeBtn, false);
            break;
        case S::Congratulations:
            Texts("首次登录获得金币窗口标题", "首次登录获得金币窗口内容", "OK", "绿色按钮-通用");
            if (text_contentRT) text_contentRT->SetAnchoredPosition({0, 52});
            Show(money10000, true);
            Show(closeBtn, false);
            break;
        case S::DataCompare:
            Texts("数据保存询问窗口标题", "");
            // The comparison columns take the place of the content text; BaseLayout shows it again
            // for the next state.
            if (content) content->GetGameObject()->SetActive(false);
            Show(dataBtnObj, true);
            Show(dataObj, true);
            Size(bg, 1355, 927);
            Size(text_contentRT, 1110, -1);
            At(data.Get(), 0, -177.4765f);
            break;
        case S::AntiCheating:
            // The parameters go in before the key, so the text renders with them.
            if (content) content->parameter = {antiCheatingAccount, std::to_string(antiCheatingLevel), std::to_string(antiCheatingUntil)};
            Texts("防作弊标题", "防作弊内容", "OK", "绿色按钮-通用");
            Show(closeBtn, false);
            break;
        default: break;
    }
}

void FaceBookPanel::CloseBtnClick() {
    // In these states an id may have been entered for a login that has not been completed. The
    // check for login 0 protects a player already logged in: with login 1, closing the download
    // question keeps both ids.
    const bool abandoned = faceBookPanelState == FaceBookPanelState::DataCompare ||
                           faceBookPanelState == FaceBookPanelState::SubmitData ||
                           faceBookPanelState == FaceBookPanelState::DownloadData;
    if (abandoned && Date::GetInstance()->Login() == 0) {
        PlayerInfo* player = PlayerInfo::GetInstance();
        player->FBUserID("");
        player->MailAddress("");
    }
    FACEBOOK_PANEL_ACTIVE(false);
    HideCover();
}

void FaceBookPanel::BackKey() {
    // The reward is paid only by the main button, so closing this state with the back key would
    // lose it.
    if (!isActiving || faceBookPanelState == FaceBookPanelState::Congratulations) return;
    CloseBtnClick();
}

void FaceBookPanel::SaveData() {
    Enter(FaceBookPanelState::SaveData);
    eng::Log::Info("FaceBookPanel::SaveData");
}
void FaceBookPanel::SubmitData() { Enter(FaceBookPanelState::SubmitData); }
void FaceBookPanel::DownloadData() { Enter(FaceBookPanelState::DownloadData); }

void FaceBookPanel::SubmitSucceeded() {
    Enter(FaceBookPanelState::SubmitSucceeded);
    RecordLoginKind();
}

void FaceBookPanel::DownloadSucceeded() {
    Enter(FaceBookPanelState::DownloadSucceeded);
    // The downloaded progress is saved first, then the flag that SureDownloadBtnClick raised
    // before the scene reload is lowered.
    LevelDate::GetInstance()->SaveLevelDate();
    Date::GetInstance()->isDownloadData = false;
    // The kind is recorded before the map's button is updated, because IsLogin reads the login
    // from the save.
    RecordLoginKind();
    if (auto ui = MyUIManager::GetInstance(); ui && ui->mainPanel) ui->mainPanel->LoginBtnActive(!FBCtrl::IsLogin());
    eng::Log::Info("FaceBookPanel: the cloud download succeeded");
}

void FaceBookPanel::SynchronizationFailed() { Enter(FaceBookPanelState::SynchronizationFailed); }
void FaceBookPanel::LoginFailed() { Enter(FaceBookPanelState::LoginFailed); }

void FaceBookPanel::Signout() {
    Enter(FaceBookPanelState::SIGNOUT);
    // The settings panel makes way for the question; both the yes and the no answer open it again.
    if (auto ui = MyUIManager::GetInstance(); ui && ui->IsExist<SetPanel>())
        if (auto settings = ui->setPanel(); settings && settings->isActiving) settings->SET_PANEL_ACTIVE(false);
    eng::Log::Info("FaceBookPanel::Signout");
}

void FaceBookPanel::Congratulations() {
    Enter(FaceBookPanelState::Congratulations);
    // Arms the payment in BtnClick, which ignores the press unless this flag is set.
    rewardDue = true;
    HideCover();
}

void FaceBookPanel::DataCompare(const std::string& text) {
    Enter(FaceBookPanelState::DataCompare);
    // This snapshot is kept, not just displayed: SureSubmitBtnClick later writes the same copy.
    localData = Date::GetLocalData();
    RefleshDataUI(localData);
    // Cleared first, so that a field the translation leaves unset cannot keep a value from an
    // earlier comparison.
    onlineData = {};
    Date::SaveDataTranslation(text, onlineData);
    const auto online = ColumnTexts(onlineData);
    for (size_t i = 0; i < online.size(); ++i)
        if (onlineDataText[i]) onlineDataText[i]->text = online[i];
}

void FaceBookPanel::AntiCheating(const std::string& account, int levelLogout) {
    // All three values must be stored before Enter, which puts them into the text. A logout at
    // level 40 gives 140 as the level from which switching is allowed.
    antiCheatingAccount = account;
    antiCheatingLevel = levelLogout;
    antiCheatingUntil = levelLogout + 100;
    Enter(FaceBookPanelState::AntiCheating);
    eng::Log::Info("FaceBookPanel::AntiCheating");
}

void FaceBookPanel::AutoOpenSaveData() {
    whereFBClick = WhereFB::none;
    Enter(FaceBookPanelState::SaveData);
}

void FaceBookPanel::BtnClick() {
    switch (faceBookPanelState) {
        case FaceBookPanelState::SaveData:
        case FaceBookPanelState::LoginFailed:
            // The dialog closes before the login starts; a failed login opens it again in the
            // LoginFailed state, whose button leads back here.
            FACEBOOK_PANEL_ACTIVE(false);
            FBCtrl::Init();
            FBCtrl::LoginType = LoginType::FB;
            break;
        case FaceBookPanelState::SubmitData: SureSubmitBtnClick(); break;
        case FaceBookPanelState::DownloadData: {
            ADManager* ads = Ctrl::GetInstance()->adManager.Get();
            // Without an ad to play, a notice appears and the question stays open, so the player
            // can press again later.
            if (!ads || ads->thereIsNoAds) {
                if (NoAdsPanel* notice = NoAdsPanel::GetInstance()) {
                    notice->tipsType = TipsType::NoAdv;
                    notice->NOADS_PANEL_ACTIVE(true);
                }
                break;
            }
            if (AnalyticsManager* analytics = AnalyticsManager::GetInstance())
                analytics->SendRewardVideoBtnClick("download_data");
            // The type is set before the video is shown, so that its grant can be matched to the
            // download. Nothing is downloaded by this press itself.
            ads->rewardVideoType = RewardVideoType::download_data;
            ads->showRewardAd();
            break;
        }
        case FaceBookPanelState::SubmitSucceeded:
            FACEBOOK_PANEL_ACTIVE(false);
            if (isShowCongrautation) Invoke("Congratulations", 0.5f);
            break;
        case FaceBookPanelState::DownloadSucceeded:
            FACEBOOK_PANEL_ACTIVE(false);
            // Unlike after an upload, the reward here also needs a live social session, so a
            // player with only a mail login does not get it on this path.
            if (eng::sdk::Social::Get().IsLoggedIn() && isShowCongrautation) Invoke("Congratulations", 0.5f);
            break;
        case FaceBookPanelState::Congratulations: {
            // Paid once: a second press finds the flag cleared and the dialog closed.
            if (!isActiving || !rewardDue) break;
            // Both flags fall before the payment starts, so neither a repeated press nor a later
            // success dialog leads to a second reward. The money routine runs on the player, not
            // on this dialog, which closes right after.
            rewardDue = false;
            isShowCongrautation = false;
            ++congratulationsPaid;
            PlayerInfo* player = PlayerInfo::GetInstance();
            player->StartRoutine(player->GetMoney(10000, player->Money(), true, true, false, 0, false));
            FACEBOOK_PANEL_ACTIVE(false);
            break;
        }
        case FaceBookPanelState::AntiCheating: FACEBOOK_PANEL_ACTIVE(false); break;
        default: break;
    }
}

void FaceBookPanel::YesBtnClick() {
    // The open level count at logout is stored as the starting point of the 100-level
    // account-switch guard.
    PlayerInfo::GetInstance()->LevelLogout(LevelDate::GetInstance()->OpenLevelCount());
    if (auto ui = MyUIManager::GetInstance(); ui && ui->IsExist<SetPanel>())
        if (auto settings = ui->setPanel()) {
            settings->SET_PANEL_ACTIVE(true);
            settings->IsLoggedIn(0);
        }
    FACEBOOK_PANEL_ACTIVE(false);
    FBCtrl::Logout();
}

void FaceBookPanel::NoBtnClick() {
    if (auto ui = MyUIManager::GetInstance(); ui && ui->IsExist<SetPanel>())
        if (auto settings = ui->setPanel()) settings->SET_PANEL_ACTIVE(true);
    FACEBOOK_PANEL_ACTIVE(false);
}

// The comparison closes and its question opens a second later. The name given to Invoke must match
// one registered in Declare.
void FaceBookPanel::SubmitBtnClick() {
    FACEBOOK_PANEL_ACTIVE(false);
    Invoke("SubmitData", 1);
}

void FaceBookPanel::DownloadDataBtnClick() {
    FACEBOOK_PANEL_ACTIVE(false);
    Invoke("DownloadData", 1);
}

void FaceBookPanel::SureSubmitBtnClick() {
    // Writes the copy taken when the comparison opened, then starts the upload. The dialog is not
    // closed here; the result state reuses it.
    Jsons::GetInstance()->SaveLocalData(localData);
    Date::GetInstance()->uploadManual();
    if (auto ui = MyUIManager::GetInstance()) ui->LoadNextFieldWithSelecting(true);
}

void FaceBookPanel::SureDownLoadData() {
    eng::Log::Info("FaceBookPanel::SureDownLoadData");
    // Blocks presses during the close and the one-second wait; BaseLayout lifts the block when a
    // state is next entered.
    SetInteractable(GetComponent<eng::PanelAnimation>(), false);
    FACEBOOK_PANEL_ACTIVE(false);
    Invoke("SureDownloadBtnClick", 1);
}

void FaceBookPanel::SureDownloadBtnClick() {
    // Only an applied copy reloads the scene; a refused one leaves the save as it was.
    if (!Date::GetInstance()->DownloadData(onlineData)) return;
    // Raised before the reload and lowered again in DownloadSucceeded, so it spans the scene
    // change.
    Date::GetInstance()->isDownloadData = true;
    FACEBOOK_PANEL_ACTIVE(false);
    StartRoutine(MyGameManager::GetInstance()->ReloadScene());
}

void FaceBookPanel::RefleshDataUI(const game::SaveData& data) {
    // Only the displayed copy changes. localData stays as it was, so refreshing the column does
    // not alter what an upload would write.
    localColumn = data;
    const auto texts = ColumnTexts(data);
    for (size_t i = 0; i < texts.size(); ++i)
        if (localDataText[i]) localDataText[i]->text = texts[i];
}

// The position in this array is the index into localDataText and onlineDataText, so the order must
// follow the template's rows. Both columns use it, which keeps their formatting the same.
std::array<std::string, 10> FaceBookPanel::ColumnTexts(const game::SaveData& data) {
    const Game_data& g = data.game_data;
    std::string levels = LocalizationManager::GetInstance()->GetValue("关卡");
    return {eng::text::Format(levels, g.levels.Count()),
            Model::numberHandle(std::to_string(g.coins)),
            std::to_string(g.free_play),
            std::to_string(g.plus_5_cards),
            std::to_string(g.undo),
            std::to_string(g.wild_card),
            OrDash(g.card_swiper),
            OrDash(g.wild_fall),
            OrDash(g.card_slot),
            std::to_string(GetFFPassCount(data))};
}

int FaceBookPanel::GetFFPassCount(const game::SaveData& data) {
    int n = 0;
    // The comparison adds 1 for each level with at least one star: 3, 0, 1, 0 counts as 2, not as
    // 4 stars.
    for (int stars : data.game_data.fertile_field_levels) n += stars > 0;
    return n;
}

}  // namespace game
