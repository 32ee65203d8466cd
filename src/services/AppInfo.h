// What the app knows about itself, from the build settings: version, product name,
// application identifier, and the platform it runs on.
#pragma once

#include <string>

namespace bivio {

enum class RuntimePlatform { Linux, Windows, MacOS, Android, IPhone, Other };

namespace AppInfo {
std::string Version();
std::string ProductName();
std::string ApplicationId();
RuntimePlatform Platform();
// "Linux", "Windows", "MacOS", "Android", "IPhone" or "Other".
std::string PlatformName();
bool IsMobile();
}  // namespace AppInfo

}  // namespace bivio
