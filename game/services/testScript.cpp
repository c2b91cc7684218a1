// The debug panel's operations. Only in builds with the debug tools.
#if QB_DEBUG_TOOLS
#include "game/services/testScript.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/net/Url.h"
#include "engine/save/Prefs.h"
#include "game/collections/AlbumCtrl.h"
#include "game/collections/JigsawRecall.h"
#include "game/core/Common.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/play/board/Card.h"
#include "game/play/board/CardType.h"
#include "game/play/board/Model.h"
#include "game/play/flow/EndLevelOperation.h"
#include "game/play/flow/MyGameManager.h"
#include "game/shop/ADManager.h"
#include "game/shop/PurchasePanel.h"
#include "game/shop/RewardVideoType.h"
#include "game/core/Ctrl.h"
#include "game/ui/EntrancePanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"
#include "game/ui/PlayPanel.h"
#include "game/ui/TipsPanel.h"
#include "game/ui/WinPanel.h"

namespace game {

namespace {

constexpr const char* kGiftStoreInsertPath = "/cgi-bin/quillbrook_farm/gift_store/insert_debug_only.py";

std::string Flag(bool v) { return v ? "True" : "False"; }

}  // namespace

// Takes the whole text or nothing: "12" and "-3" pass, while "12a" stops short of the end, " 12"
// and "+12" are refused by from_chars, and 99999999999 is out of range. A null field counts as
// empty text. out is written only on success, so a caller's value survives a bad entry.
bool testScript::ReadNumber(const eng::InputField* field, const char* what, int& out) {
    const std::string text = field ? field->GetText() : std::string();
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        eng::Log::Info(std::string("cheat ignored: ") + what + " needs a whole number");
        return false;
    }
    out = value;
    return true;
}

void testScript::Start() {
    cg = GetGameObject()->GetComponent<eng::CanvasGroup>();
    // Build adds no CanvasGroup, so one is added here when the object has none.
    if (!cg) cg = GetGameObject()->AddComponent<eng::CanvasGroup>();
    PlayerInfo* player = PlayerInfo::GetInstance();
    // These copies are what the labels print and what Update compares against, so they are filled
    // before the first ShowLabels.
    CAGD22600 = player->Google_CA_GB_22600();
    Exp_inter21 = player->Exp_inter21Group_new();
    RubyRush = player->RubyRushGroup();
    ShowLabels();
    if (timeOutText) timeOutText->text = std::to_string(Common::timeout);
    // "--set debug.openPanel=true" starts with the panel open (screenshots, scripted runs).
    if (eng::Settings::Get<bool>("debug.openPanel", false)) Show(true);
}

// Prints the copies held here, not the player's current values; refresh the copies first. A label
// that was not set is skipped.
void testScript::ShowLabels() {
    if (CAGD22600Text) CAGD22600Text->text = " CAGD22600:" + Flag(CAGD22600);
    if (Exp_inter21Text) Exp_inter21Text->text = " Exp_inter21_2:" + Exp_inter21;
    if (RubyRushText) RubyRushText->text = " RubyRush:" + RubyRush;
}

// Polls the player's groups each frame, so the labels follow a change whoever made it. The texts
// are rebuilt only when a copy differs.
void testScript::Update() {
    if (eng::Input::KeyDown(kToggleKey)) Show(!IsOpen());
    PlayerInfo* player = PlayerInfo::GetInstance();
    bool changed = false;
    if (player->Google_CA_GB_22600() != CAGD22600) {
        CAGD22600 = player->Google_CA_GB_22600();
        changed = true;
    }
    if (player->Exp_inter21Group_new() != Exp_inter21) {
        Exp_inter21 = player->Exp_inter21Group_new();
        changed = true;
    }
    if (player->RubyRushGroup() != RubyRush) {
        RubyRush = player->RubyRushGroup();
        changed = true;
    }
    if (changed) ShowLabels();
}

// Switches only the sheet, not the object that carries this component, so the toggle key can still
// be read while the panel is closed.
void testScript::Show(bool open) {
    if (obj) obj->SetActive(open);
}

bool testScript::IsOpen() const { return obj && obj->ActiveSelf(); }

// A snapshot of the table at the time of the call. The pointers are borrowed from the model's
// cards, so use them at once rather than keeping them.
std::vector<Card*> testScript::GetFaceUpCardList() const {
    std::vector<Card*> out;
    for (const auto& c : Model::GetInstance()->tableCard)
        if (c && c->tokenFactor == TokenFactor::Free && !c->isHide) out.push_back(c.Get());
    return out;
}

// Does nothing until auto-play is switched on, and also when there is no entry dialog to confirm.
void testScript::AutoOkBtn() {
    if (!isAutoPlay) return;
    if (EntrancePanel* entry = EntrancePanel::GetInstance()) entry->OKBtnClick();
}

// Like AutoOkBtn, but presses the win panel's button with the Next operation.
void testScript::AutoNextBtn() {
    if (!isAutoPlay) return;
    if (WinPanel* win = WinPanel::GetInstance()) win->BtnClick(EndLevelOperation::Next);
}

void testScript::PlayTestAudio() {
    if (audioSource && testAudio) audioSource->PlayOneShot(testAudio);
}

// The in-play card-slot tip has no panel of its own yet: the entry dialog's tip stands in.
void testScript::texttest() { TipsPanel::GetInstance()->CardSlotTips(); }

// Goes through the play panel's own button handler, so an undo from here takes the same path as
// the player's.
void testScript::test() {
    if (PlayPanel* play = PlayPanel::GetInstance()) play->RevokeBtnClick();
}

void testScript::test2() {
    if (auto ads = Ctrl::GetInstance()->adManager) {
        eng::Log::Info("isADFinishCallBack" + Flag(ads->isADFinishCallBack.load()));
        eng::Log::Info("adType" + RewardVideoTypeName(ads->rewardVideoType));
    }
    TipsPanel::GetInstance()->CardSlotTips();
}

// Reads into a local first, so level keeps the last valid number when the text is refused.
void testScript::InputOpenLevel() {
    int typed = 0;
    if (!ReadNumber(input.Get(), "InputOpenLevel", typed)) return;
    level = typed;
    MyGameManager::GetInstance()->OpenLevel(level);
}

void testScript::ChangeToAimMap() {
    int map = 0;
    if (!ReadNumber(inputCHangeMap.Get(), "ChangeToAimMap", map)) return;
    MyGameManager::GetInstance()->ChangeToAimMap(map);
}

void testScript::Harvest() { MyGameManager::GetInstance()->HarvestRightNow(); }

void testScript::GetMoney() {
    if (PurchasePanel* shop = PurchasePanel::GetInstance()) shop->Small6PurchaseBtnClick();
}

void testScript::PassUpgrade() { MyGameManager::GetInstance()->UpGradePass(); }

// Makes field n, counted from 1, the current one: earlier fields at 0 or below become 3, earlier
// positive ones keep their value, field n becomes 0 and later ones stay. With n = 3, {2, 0, 5, -1}
// becomes {2, 3, 0, -1}. The result is saved at once.
void testScript::FFAdd1() {
    int n = 0;
    if (!ReadNumber(input.Get(), "FFAdd1", n)) return;
    LevelDate* levels = LevelDate::GetInstance();
    auto& fields = levels->FF_LevelData;
    // Keeps the index n - 1 inside the list; 0, negative numbers and anything above the count are
    // logged and change nothing.
    if (n < 1 || n > fields.Count()) {
        eng::Log::Info("cheat ignored: FFAdd1 " + std::to_string(n));
        return;
    }
    for (int i = 0; i < n - 1; ++i)
        if (fields[i] <= 0) fields[i] = 3;
    fields[n - 1] = 0;
    levels->SaveFF_LevelData();
}

void testScript::ChangeNetWorkType() {
    const std::string value = std::to_string(eng::Random::Range(0, 10000));
    eng::Prefs::SetString("tenjin_connect", value);
    eng::Log::Info("testNetWork:" + value);
}

// Reads the code from the settings at each call and does not check it; RefreshGiftCode refuses an
// empty one before asking for the address.
std::string testScript::GiftCodeUrl() {
    return eng::Url::Server(kGiftStoreInsertPath, {{"user_name", PlayerInfo::GetInstance()->USER_NAME()},
                                                   {"gift_code", eng::Settings::Get("debug.giftCode", "")}});
}

void testScript::RefreshGiftCode() {
    // Tested before anything is built, so no registration without a code is sent.
    if (eng::Settings::Get("debug.giftCode", "").empty()) {
        eng::Log::Warning("giftCodeURL: no test gift code in the settings (debug.giftCode)");
        return;
    }
    const std::string url = GiftCodeUrl();
    // The address carries the player's id: it goes to the private log only.
    eng::Log::Info("giftCodeURL:");
    eng::Log::Private("giftCodeURL:" + url);
    // Held in a member so that the request outlives this call; a further press replaces it with
    // the new one.
    giftCodeRequest = eng::HttpRequest::Get(url);
    giftCodeRequest->Send();
}

void testScript::ResetFirstPur() { MyUIManager::GetInstance()->ResetFirstPur(); }

void testScript::ResetFiftySale() { MyUIManager::GetInstance()->ResetFiftyFifty(); }

void testScript::TestForFirstPur() {
    // Flips the stored switch: 1 becomes 0, and anything else, a missing key included, becomes 1.
    eng::Prefs::SetInt("TestForFirstPur", eng::Prefs::GetInt("TestForFirstPur", 0) == 1 ? 0 : 1);
}

void testScript::ChangeTimeOut() {
    // Steps through 15, 30, 45, 60 and 75, then starts again at 15: 60 still passes the test and
    // gives 75, which does not. The label is written here because Update does not watch this
    // value.
    Common::timeout = Common::timeout <= 60 ? Common::timeout + 15 : 15;
    if (timeOutText) timeOutText->text = std::to_string(Common::timeout);
}

void testScript::AddNotification() {
    if (LocalizationManager* words = LocalizationManager::GetInstance()) words->GetValue("回归推送");
}

void testScript::AddStars() {
    if (AlbumCtrl* album = AlbumCtrl::Instance()) album->AddStarsCount(300);
}

// Box() reads the count and Box(n) stores it, so this adds 100 to what is there.
void testScript::AddJigsawBox() { JigsawRecall::Box(JigsawRecall::Box() + 100); }

void testScript::CompleteAPack() {
    if (AlbumCtrl* album = AlbumCtrl::Instance()) album->CompleteAPack();
}

void testScript::ClearAlbumData() {
    if (AlbumCtrl* album = AlbumCtrl::Instance()) album->ClearData();
}

// Each of these player calls stores a value when given an argument; both upgrade marks are
// cleared.
void testScript::ClearUpgradeData() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->IsHarvestUpgrade(false);
    player->IsCollectUpgrade(false);
}

// Writes only to the player; Update notices the difference and redraws the label.
void testScript::ChangeCAGD22600Group() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->Google_CA_GB_22600(!player->Google_CA_GB_22600());
}

void testScript::ChangeRubyRushGroup() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    // Group "A" becomes "S", and every other value, an empty one included, becomes "A".
    player->RubyRushGroup(player->RubyRushGroup() == "A" ? "S" : "A");
}

void testScript::ChangeExp_inter21Group() {
    PlayerInfo* player = PlayerInfo::GetInstance();
    player->Exp_inter21Group_new(player->Exp_inter21Group_new() == "A" ? "S" : "A");
}

// Lists the eng::Ref fields of the class after the base class's own. A new eng::Ref field belongs
// here too; giftCodeRequest is a shared pointer and stays out.
void testScript::VisitRefs(eng::RefVisitor& v) {
    eng::Behaviour::VisitRefs(v);
    v(button);
    v(obj);
    v(testAudio);
    v(audioSource);
    v(timeOutText);
    v(input);
    v(inputCHangeMap);
    v(CAGD22600Text);
    v(RubyRushText);
    v(Exp_inter21Text);
    v(cg);
}

}  // namespace game
#endif
