// The game manager's side of gift codes: the request to the game server
// with its 15-second wait, and codes from the launch link.
#include <climits>
#include <map>
#include <vector>

#include "engine/android/JavaClass.h"
#include "engine/android/JavaException.h"
#include "engine/core/Log.h"
#include "engine/json/Json.h"
#include "engine/net/Url.h"
#include "game/core/GiftRequest.h"
#include "game/core/Timer.h"
#include "game/core/data/PlayerInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/events/GiftCodePanel.h"
#include "game/play/flow/MyGameManager.h"
#include "game/ui/EventQueue.h"
#include "game/ui/MainPanel.h"  // before MyUIManager.h, whose refs need it
#include "game/ui/MyUIManager.h"
#include "game/ui/SetPanel.h"

namespace game {
namespace {

constexpr const char* GiftStorePath = "/cgi-bin/quillbrook_farm/gift_store/gift_store.py";
constexpr float WaitSeconds = 15;

bool IsGiftCode(const std::string& code) {
    if (code.size() != GiftCodePanel::CodeLength) return false;
    for (char c : code)
        if (c < '0' || c > '9') return false;
    return true;
}

// Drops every occurrence of each secret from text (the address and the user
// id never reach the log).
std::string Scrub(std::string text, const std::vector<std::string>& secrets) {
    for (const auto& secret : secrets) {
        if (secret.empty()) continue;
        for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
            text.replace(at, secret.size(), "…");
    }
    return text;
}

// The answer's record when both fields are integers and the coins of a
// granted code fit the balance; the reason otherwise.
bool ReadAnswer(std::string_view body, int balance, GiftRequest& answer, std::string& reason) {
    eng::json::Value doc;
    if (!eng::json::TryParse(body, doc, &reason)) {
        // A byte-order mark (or other 3-byte prefix) before the object.
        if (body.size() < 3 || !eng::json::TryParse(body.substr(3), doc, nullptr)) return false;
    }
    if (!doc.is_object() || !doc.contains("result") || !doc.contains("coins")) {
        reason = "expected an object with result and coins";
        return false;
    }
    if (!eng::json::FromValue(doc, answer, &reason)) return false;
    if (answer.result == 0 &&
        (answer.coins < 0 || static_cast<long long>(answer.coins) > static_cast<long long>(INT_MAX) - balance)) {
        reason = "coins out of range: " + std::to_string(answer.coins);
        return false;
    }
    return true;
}

}  // namespace

void MyGameManager::UseGift_Code(const std::string& userName, const std::string& giftCode) {
    CancelGiftCodeRequest();
    GiftCodePanel::deepLinkGiftCode.clear();
    Timer::getinstance()->giftCodeTimer = 0;
    giftCodeRoutine = StartRoutine(GiftCodeRoutine(userName, giftCode));
}

eng::Routine MyGameManager::GiftCodeRoutine(std::string userName, std::string giftCode) {
    auto panel = MyUIManager::GetInstance()->giftCodePanel();
    if (!IsGiftCode(giftCode)) {
        eng::Log::Warning("Gift code not sent: it is not six digits");
        if (panel) panel->RequestOverTime();
        co_return;
    }
    const std::string url = eng::Url::Server(GiftStorePath, {{"user_name", userName}, {"gift_code", giftCode}});
    const std::vector<std::string> secrets = {url, eng::Url::Escape(userName), userName};
    giftCodeRequest = eng::HttpRequest::Get(url);
    giftCodeRequest->Send();
    auto request = giftCodeRequest;
    bool answered = false;  // an answer came that shows nothing: wait out the 15 s
    while (true) {
        if (!answered && request->IsDone()) {
            if (request->Result() != eng::HttpResult::Success) {
                eng::Log::Warning("Gift code request failed: " + Scrub(request->Error(), secrets));
                giftCodeRequest.reset();
                if (panel) panel->RequestOverTime();
                co_return;
            }
            const std::string& body = request->Text();
            GiftRequest answer;
            std::string reason;
            if (body.empty()) {
                answered = true;
            } else if (!ReadAnswer(body, PlayerInfo::GetInstance()->Money(), answer, reason)) {
                eng::Log::Warning("Gift code answer rejected: " + Scrub(reason, secrets));
                answered = true;
            } else if (answer.result < 0 || answer.result > 3) {
                eng::Log::Warning("Gift code answer rejected: result " + std::to_string(answer.result));
                answered = true;
            } else {
                giftCodeRequest.reset();
                if (!panel) co_return;
                switch (answer.result) {
                    case 0:
                        // Credited and saved now: the server has used the code up, and a stop
                        // before the claim must not lose the coins.
                        PlayerInfo::GetInstance()->AddMoney(answer.coins);
                        panel->RequestSucceed(answer);
                        break;
                    case 1:
                        panel->RequestFail();
                        break;
                    case 2:
                        panel->RequestRepeat();
                        break;
                    default:
                        panel->RequestNoMatching();
                        break;
                }
                co_return;
            }
        }
        if (Timer::getinstance()->giftCodeTimer >= WaitSeconds) {
            giftCodeRequest.reset();
            request->Abort();
            if (panel && GiftCodePanel::giftCodeState == GiftCodeState::Wait) panel->RequestOverTime();
            co_return;
        }
        co_await eng::NextFrame();
    }
}

bool MyGameManager::FunctionByLinkActivated(const std::string& query) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t stop = query.find_first_of("=&", start);
        parts.push_back(query.substr(start, stop == std::string::npos ? std::string::npos : stop - start));
        if (stop == std::string::npos) break;
        start = stop + 1;
    }
    if (parts.size() % 2 != 0) return false;
    std::map<std::string, std::string> pairs;
    for (size_t i = 0; i < parts.size(); i += 2)
        if (!pairs.emplace(parts[i], parts[i + 1]).second) return false;
    auto code = pairs.find("gift_code");
    // Only a code the keypad could have typed is taken; anything else is ignored.
    if (code != pairs.end() && IsGiftCode(code->second)) {
        isGiftCode = true;
        GiftCodePanel::deepLinkGiftCode = code->second;
    }
    return true;
}

void MyGameManager::MyDeepLinkActivated() {
    namespace android = eng::android;
    try {
        auto activity = android::JavaClass(android::PlayerClass).GetStatic<android::JavaObject>("currentActivity");
        if (activity.IsNull()) return;
        auto intent = activity.Call<android::JavaObject>("getIntent");
        if (intent.IsNull()) return;
        auto data = intent.Call<android::JavaObject>("getData");
        if (data.IsNull()) return;
        auto query = data.CallWith("getQuery", {});
        // A link without a usable query stays in the intent and is read again at the next resume.
        if (query.IsNull() || !FunctionByLinkActivated(query.As<std::string>())) return;
        intent.Call<android::JavaObject>("setData", nullptr);
    } catch (const android::JavaException& e) {
        eng::Log::Warning(std::string("Launch link not read: ") + e.what());
    }
}

void MyGameManager::QueueGiftCodeStep() {
    isGiftCode = false;
    EventQueue::AddLast([] {
        SetPanel::GiftCodeBtnClick();
        GiftCodePanel::giftCodeState = GiftCodeState::Wait;
    });
    if (EventQueue::EventCount() == 1) EventQueue::Dequeue();
}

void MyGameManager::GameFlowStart() {
    LocalizationManager::GetInstance()->Init();
    MyDeepLinkActivated();
    // The launch popups are not queued yet: the link's step goes to the queue as on a resume.
    if (isGiftCode) QueueGiftCodeStep();
}

}  // namespace game
