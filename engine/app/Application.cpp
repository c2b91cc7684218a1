/*
 * Answers questions about the running app from the settings, falling back to built-in defaults or
 * the environment. Values are looked up at each call, so a changed setting shows at once. The
 * frame rate and the URL opener live in AppState instead, and quitting is passed to the current
 * app.
 */
#include "engine/app/Application.h"

#include <cstdlib>

#include "engine/app/AppState.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace eng::Application {
namespace {
// Digits only, no sign or space; false when empty or too long to be sane.
bool ParsePart(const std::string& s, int& out) {
    // Five digits keep the value at 99999 or less, so the sum below cannot overflow an int.
    if (s.empty() || s.size() > 5) return false;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}
}  // namespace

std::string Version() { return Settings::Get<std::string>("app.version", QB_APP_VERSION); }

int VersionCode() { return ParseVersionCode(Version()); }

int ParseVersionCode(const std::string& version) {
    size_t d1 = version.find('.');
    if (d1 == std::string::npos) return 0;
    size_t d2 = version.find('.', d1 + 1);
    if (d2 == std::string::npos || version.find('.', d2 + 1) != std::string::npos) return 0;
    int a = 0, b = 0, c = 0;
    if (!ParsePart(version.substr(0, d1), a) || !ParsePart(version.substr(d1 + 1, d2 - d1 - 1), b) ||
        !ParsePart(version.substr(d2 + 1), c))
        return 0;
    // The last two parts have two decimal places each; without the limit 1.100.0 would give 20000,
    // the same as 2.0.0.
    if (b > 99 || c > 99 || a > 21473) return 0;
    return a * 10000 + b * 100 + c;
}

std::string Identifier() { return Settings::Get<std::string>("app.identifier", "org.quillbrook.cards"); }

RuntimePlatform Platform() { return RuntimePlatform::Android; }

eng::SystemLanguage SystemLanguage() {
    // Once the setting exists, the environment is not consulted. The text is tried as a language
    // name first, then as a locale code.
    if (auto set = Settings::Raw("system.language")) {
        if (auto byName = SystemLanguageFromName(*set)) return *byName;
        return SystemLanguageFromLocale(*set);
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // Empty variables are skipped, and the first one with text decides.
        if (v && *v) return SystemLanguageFromLocale(v);
    }
    return eng::SystemLanguage::English;
}

void SetTargetFrameRate(int fps) { AppState::Get().targetFrameRate = fps; }
int TargetFrameRate() { return AppState::Get().targetFrameRate; }

void OpenURL(const std::string& url) {
    auto& opener = AppState::Get().urlOpener;
    if (opener) {
        opener(url);
        return;
    }
    Log::Info("OpenURL (no Android bridge): " + url);
}

void SetUrlOpener(UrlOpener opener) { AppState::Get().urlOpener = std::move(opener); }

void Quit() { App::Current().RequestQuit(); }

NetworkReachability InternetReachability() {
    std::string v = Settings::Get<std::string>("network.reachable", "");
    // The comparison is exact and case-sensitive; an unset value arrives as empty text and falls
    // through to the last return.
    if (v == "false" || v == "none" || v == "no" || v == "0") return NetworkReachability::NotReachable;
    if (v == "carrier") return NetworkReachability::ReachableViaCarrierDataNetwork;
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace eng::Application
