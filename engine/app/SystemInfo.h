#pragma once
// The device: the settings "device.model" and "device.os".
#include <string>

namespace eng::SystemInfo {
std::string DeviceModel();
std::string OperatingSystem();
// The Android API level, the setting "device.systemVersionCode" (default 33).
int SystemVersionCode();
}  // namespace eng::SystemInfo
