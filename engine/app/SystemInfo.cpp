/*
 * Each query reads its setting at the time of the call; the fallback system name and version code
 * agree on API level 33.
 */
#include "engine/app/SystemInfo.h"

#include "engine/core/Settings.h"

namespace eng::SystemInfo {
std::string DeviceModel() { return Settings::Get<std::string>("device.model", "Quillbrook Desktop"); }
std::string OperatingSystem() { return Settings::Get<std::string>("device.os", "Android 13 (API 33)"); }
int SystemVersionCode() { return Settings::Get<int>("device.systemVersionCode", 33); }
}  // namespace eng::SystemInfo
