#pragma once
// Facts about the running application and its folders, read from the
// settings so tests and the command line can change them.
#include <functional>
#include <string>

#include "engine/app/SystemLanguage.h"

namespace eng {

enum class RuntimePlatform { Android, IPhonePlayer, LinuxPlayer };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

namespace Application {

// The setting "app.version", else the build's version.
std::string Version();
// a.bb.cc as the number a|bb|cc: "2.31.0" -> 23100, "2.5.7" -> 20507.
int VersionCode();
// 0 unless the text is exactly three dot-separated numbers, the last two below 100.
int ParseVersionCode(const std::string& version);
// The setting "app.identifier", else "org.quillbrook.cards".
std::string Identifier();
// Always Android, so the game takes its Android paths in every build.
RuntimePlatform Platform();
// The setting "system.language" (a language name or a locale code), else the
// first of LC_ALL, LC_MESSAGES, LANG that is set.
eng::SystemLanguage SystemLanguage();

// The data root: the setting "data.root", else $XDG_DATA_HOME/<identifier>,
// else ~/.local/share/<identifier>. The folders below are created when missing.
std::string DataRoot();
std::string PersistentDataPath();  // <root>/persistent
std::string FilesPath();           // <root>/files, the Android files directory
std::string TemporaryCachePath();  // <root>/cache
// Read-only folders of the install: the settings "paths.streaming" and
// "paths.resources", else <exe dir>/../share/quillbrook/{streaming,resources}
// when present, else <dir>/content/{streaming,resources} of the build tree for
// the executable's folder or one of its three parents.
std::string StreamingAssetsPath();
std::string ResourcesPath();

// Stored for the live loop, which paces to it; -1 (the default) leaves it unpaced.
void SetTargetFrameRate(int fps);
int TargetFrameRate();

// Opens nothing: hands the URL to the installed opener (the Android bridge
// records it as a VIEW intent), or only logs it when none is installed.
void OpenURL(const std::string& url);
using UrlOpener = std::function<void(const std::string& url)>;
void SetUrlOpener(UrlOpener opener);

// Quits at the end of this frame: OnApplicationQuit, then teardown.
void Quit();

// The setting "network.reachable": "false", "none", "no" or "0" is NotReachable,
// "carrier" ReachableViaCarrierDataNetwork, anything else (or nothing) ReachableViaLocalAreaNetwork.
NetworkReachability InternetReachability();

}  // namespace Application
}  // namespace eng
