#include <climits>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/SystemInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/File.h"
#include "engine/json/Json.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/Url.h"
#include "engine/time/Clock.h"
#include "engine/core/Time.h"
#include "game/core/Common.h"
#include "game/core/Jsons.h"
#include "game/core/data/CloudAddress.h"
#include "game/core/data/Date.h"
#include "game/core/data/LevelDate.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/data/TaskDate.h"
#include "game/services/FBCtrl.h"
#include "game/services/FaceBookPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/MainPanel.h"
#include "game/ui/MyUIManager.h"

namespace game {

namespace {

// Empty, or a decimal count from 0 to INT32_MAX.
bool IsCountText(const std::string& text) {
    if (text.size() > 10) return false;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value <= INT_MAX;
}

// Why a downloaded document cannot be applied; empty when it can.
std::string Problem(const SaveData& data) {
    const Game_data& g = data.game_data;
    for (int count : {g.coins, g.free_play, g.plus_5_cards, g.undo, g.wild_card})
        if (count < 0) return "a negative count";
    for (const std::string* text : {&g.wild_fall, &g.card_swiper, &g.card_slot})
        if (!IsCountText(*text)) return "a booster count that is not a decimal count: '" + *text + "'";
    if (g.levels.Empty()) return "no levels";
    for (int stars : g.levels)
        if (stars < 0 || stars > 3) return "a level mark outside 0 to 3";
    for (int stars : g.fertile_field_levels)
        if (stars < -1 || stars > 3) return "a fertile-field mark outside -1 to 3";
    return "";
}

}  // namespace

std::string CloudUrl(std::string_view path, const eng::Url::Query& query) {
    const int port = eng::Settings::Get<int>("cloud.port", 40404);
    return eng::Url::Build(eng::Url::WithPort(eng::Url::ServerBase(), port), path, query);
}

std::string CloudDocumentProblem(const SaveData& data, const std::string& requestedId) {
    std::string problem = Problem(data);
    if (problem.empty() && data.user_id != requestedId) problem = "the document belongs to another player";
    return problem;
}

SaveData Date::GetLocalData() {
    auto* player = PlayerInfo::GetInstance();
    auto* levels = LevelDate::GetInstance();
    SaveData data;
    data.user_id = player->USER_NAME();
    data.local_time = eng::Clock::UtcNow().ToString();
    data.device = eng::SystemInfo::DeviceModel();
    Game_data& g = data.game_data;
    g.coins = player->money;
    g.free_play = player->freePlayCount;
    g.plus_5_cards = player->add5Count;
    g.wild_card = player->wildCardCount;
    g.undo = player->revokeCount;
    g.wild_fall = std::to_string(player->wildFallCount);
    g.card_swiper = std::to_string(player->cardSweeperCount);
    g.card_slot = std::to_string(player->cardSlotCount);
    for (int stars : levels->levelStarMark) {
        if (stars < 0) break;
        g.levels.Add(stars);
    }
    g.fertile_field_levels = levels->FF_LevelData;
    localData = data;
    return data;
}

namespace {

// The cover comes down and the hub takes input again.
void HideCover() {
    auto ui = MyUIManager::GetInstance();
    if (!ui) return;
    ui->LoadNextFieldWithSelecting(false);
    if (ui->mainPanel) ui->mainPanel->MainPanelInteractable(true);
}

FaceBookPanel* Dialog() {
    auto ui = MyUIManager::GetInstance();
    return ui ? ui->faceBookPanel().Get() : nullptr;
}

// A failed request: the failure state, the cover down, and for a player not
// logged in the id entered for this attempt is forgotten.
void RequestFailed(const std::string& error) {
    if (FaceBookPanel* dialog = Dialog()) dialog->SynchronizationFailed();
    if (Date::GetInstance()->Login() == 0) {
        PlayerInfo* player = PlayerInfo::GetInstance();
        if (!player->FBUserID().empty()) player->FBUserID("");
        if (!player->MailAddress().empty()) player->MailAddress("");
    }
    eng::Log::Warning("Cloud request failed: " + error);
    HideCover();
}

// Polls a sent request once a frame; past the time-out it counts as failed.
// The counter is checked before it grows, so the time-out is checked twice:
// by the request's own limit and here.
struct Poll {
    std::shared_ptr<eng::HttpRequest> request;
    double elapsed = 0;
    bool timedOut = false;
};

bool Succeeded(const Poll& poll) {
    return !poll.timedOut && poll.request->Result() == eng::HttpResult::Success && poll.request->ResponseCode() >= 200 &&
           poll.request->ResponseCode() < 300;
}

std::string ErrorOf(const Poll& poll) {
    if (poll.timedOut) return "timeOut";
    if (!poll.request->Error().empty()) return poll.request->Error();
    return "status " + std::to_string(poll.request->ResponseCode());
}

// The local document written to the local file and read back; nullopt when the file fails.
std::optional<std::string> WriteLocalFile() {
    try {
        Jsons::GetInstance()->SaveLocalData(Date::GetLocalData());
        return eng::fs::ReadAllText(Jsons::LocalDataPath());
    } catch (const std::exception& e) {
        eng::Log::Error(std::string("Cloud save file unusable: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace

void Date::download() {
    ++downloadStarts;
    eng::Log::Info("Date::download");
    if (auto ui = MyUIManager::GetInstance()) ui->LoadNextFieldWithSelecting(true);
    StartRoutine(downloadFile(CloudUrl("/request_quillbrook_farm.py", {{"userid", PlayerInfo::GetInstance()->USER_NAME()}})));
}

void Date::uploadManual() {
    StartRoutine(uploadFile(
        CloudUrl("/submit_quillbrook_farm.py", {{"userid", PlayerInfo::GetInstance()->USER_NAME()}, {"mode", "manual"}})));
}

void Date::uploadAuto() {
    StartRoutine(uploadFile(
        CloudUrl("/submit_quillbrook_farm.py", {{"userid", PlayerInfo::GetInstance()->USER_NAME()}, {"mode", "auto"}})));
}

eng::Routine Date::downloadFile(std::string url) {
    const std::string requested = PlayerInfo::GetInstance()->USER_NAME();
    Poll poll{eng::HttpRequest::Get(url)};
    poll.request->SetTimeout(Common::timeout);
    poll.request->Send();
    while (!poll.request->IsDone()) {
        if (poll.elapsed > Common::timeout) {
            eng::Log::Warning("timeOut");
            poll.timedOut = true;
            poll.request->Abort();
            break;
        }
        poll.elapsed += eng::Time::DeltaTime();
        co_await eng::NextFrame{};
    }
    if (!Succeeded(poll)) {
        RequestFailed(ErrorOf(poll));
        co_return;
    }
    const std::string text = poll.request->Text();
    SaveData answer;
    if (!SaveDataTranslation(text, answer)) {
        RequestFailed("the answer is no cloud save document");
        co_return;
    }
    if (answer.device) {
        // The server holds a save: it is checked before the player sees it.
        const std::string problem = CloudDocumentProblem(answer, requested);
        if (!problem.empty()) {
            RequestFailed("the server's copy is refused: " + problem);
            co_return;
        }
        FaceBookPanel::isShowCongrautation = false;
        HideCover();
        if (FaceBookPanel* dialog = Dialog()) dialog->DataCompare(text);
        co_return;
    }
    // Nothing on the server for this id: the local copy goes up, under the cover.
    if (!WriteLocalFile()) {
        RequestFailed("the local file cannot be written");
        co_return;
    }
    FaceBookPanel::isShowCongrautation = IsFirstTimeLogin() == 0 && PlayerInfo::GetInstance()->Before_UserID().empty();
    uploadManual();
}

eng::Routine Date::uploadFile(std::string url) {
    const std::optional<std::string> bytes = WriteLocalFile();
    if (!bytes) {
        RequestFailed("the local file cannot be written");
        co_return;
    }
    Poll poll{eng::HttpRequest::PostMultipart(url, {{"filename", "ServerSaveData.json", "application/octet-stream", *bytes}})};
    poll.request->SetTimeout(Common::timeout);
    poll.request->Send();
    while (!poll.request->IsDone()) {
        if (poll.elapsed > Common::timeout) {
            eng::Log::Warning("timeOut");
            poll.timedOut = true;
            poll.request->Abort();
            break;
        }
        poll.elapsed += eng::Time::DeltaTime();
        co_await eng::NextFrame{};
    }
    if (!Succeeded(poll)) {
        if (FaceBookPanel* dialog = Dialog()) dialog->SynchronizationFailed();
        eng::Log::Warning("Cloud upload failed: " + ErrorOf(poll));
        HideCover();
        co_return;
    }
    if (FaceBookPanel* dialog = Dialog()) dialog->SubmitSucceeded();
    HideCover();
    FBCtrl::IsLoggedIn();
    DownloadPicture();
}

void Date::CheckServeSaveData() {
    if (!eng::fs::Exists(Jsons::LocalDataPath())) Jsons::GetInstance()->SaveLocalData(GetLocalData());
}

bool Date::SaveDataTranslation(const std::string& dataStr, SaveData& out) {
    std::string error;
    if (eng::json::FromJson(dataStr, out, &error)) return true;
    // A leading UTF-8 byte-order mark is dropped on the second try.
    if (dataStr.size() >= 3 && eng::json::FromJson(std::string_view(dataStr).substr(3), out, nullptr)) return true;
    eng::Log::Error("Cloud save document unreadable: " + error);
    return false;
}

bool Date::DownloadData(const SaveData& data) {
    // The whole document is checked before the first setter runs, so a bad
    // one leaves the save untouched.
    const std::string problem = Problem(data);
    if (!problem.empty()) {
        eng::Log::Error("Cloud save document rejected: " + problem);
        auto ui = MyUIManager::GetInstance();
        if (auto panel = ui->faceBookPanel()) panel->SynchronizationFailed();
        if (auto cover = ui->loadingPanel()) cover->LoadingPanelActive(false, false);
        return false;
    }
    WireRecords();
    const Game_data& g = data.game_data;
    playerInfo->Money(g.coins);
    playerInfo->FreePlayCount(g.free_play);
    playerInfo->WildCardCount(g.wild_card);
    playerInfo->Add5Count(g.plus_5_cards);
    playerInfo->RevokeCount(g.undo);
    if (!g.wild_fall.empty()) playerInfo->WildFallCount(std::stoi(g.wild_fall));
    if (!g.card_swiper.empty()) playerInfo->CardSweeperCount(std::stoi(g.card_swiper));
    if (!g.card_slot.empty()) playerInfo->CardSlotCount(std::stoi(g.card_slot));

    // Map progress: the document's levels, then the level after its last one
    // opens when that one has stars; everything after is locked.
    auto& marks = levelDate->levelStarMark;
    const int n = g.levels.Count();
    for (int i = 0; i < n && i < marks.Count(); ++i) marks[i] = g.levels[i];
    if (n < LevelDate::LEVEL_COUNT) {
        for (int i = n; i < marks.Count(); ++i) marks[i] = -1;
        if (n < marks.Count() && g.levels[n - 1] >= 1) marks[n] = 0;
    }
    auto& fields = levelDate->FF_LevelData;
    for (int i = 0; i < g.fertile_field_levels.Count() && i < fields.Count(); ++i)
        fields[i] = g.fertile_field_levels[i];

    levelDate->OpenFFLevel();
    levelDate->SaveLevelDate();
    levelDate->SaveFF_LevelData();
    if (auto panel = MyUIManager::GetInstance()->faceBookPanel()) panel->RefleshDataUI(data);
    LeaveGameTimeSave();
    TaskDate->HarvestTimer(eng::Clock::Now());
    return true;
}

eng::Routine Date::AutoSaveData() {
    if (eng::Application::InternetReachability() == eng::NetworkReachability::NotReachable) co_return;
    const SaveData data = GetLocalData();
    Jsons::GetInstance()->SaveLocalData(data);
    auto request = eng::HttpRequest::PostMultipart(
        game::CloudUrl("/submit_quillbrook_farm.py", {{"userid", data.user_id}, {"mode", "auto"}}),
        {{"filename", "ServerSaveData.json", "application/octet-stream",
          eng::fs::ReadAllText(Jsons::LocalDataPath())}});
    request->SetTimeout(Common::timeout);
    request->Send();
    // The answer is not used; the player sees nothing either way. The wait is
    // a named local: g++ 12 destroys a temporary awaiter twice when the
    // routine is stopped while suspended on it.
    const eng::Until answered([request] { return request->IsDone(); });
    co_await answered;
}

}  // namespace game
