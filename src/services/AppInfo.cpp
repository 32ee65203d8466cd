/*
 * Every answer here is fixed when the app is compiled: the strings are macros the build has to
 * define, and the preprocessor picks the platform, so nothing is probed at run time.
 */
#include "services/AppInfo.h"

namespace bivio::AppInfo {

std::string Version() {
    return BIVIO_VERSION;
}
std::string ProductName() {
    return BIVIO_PRODUCT_NAME;
}
std::string ApplicationId() {
    return BIVIO_APP_ID;
}

// Android is tested before __linux__ because Android compilers define both; the other way round,
// an Android build would report Linux.
RuntimePlatform Platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__)
#include <TargetConditionals.h>
#if TARGET_OS_IPHONE
    return RuntimePlatform::IPhone;
#else
    return RuntimePlatform::MacOS;
#endif
#elif defined(_WIN32)
    return RuntimePlatform::Windows;
#elif defined(__linux__)
    return RuntimePlatform::Linux;
#else
    return RuntimePlatform::Other;
#endif
}

std::string PlatformName() {
    switch (Platform()) {
        case RuntimePlatform::Linux:
            return "Linux";
        case RuntimePlatform::Windows:
            return "Windows";
        case RuntimePlatform::MacOS:
            return "MacOS";
        case RuntimePlatform::Android:
            return "Android";
        case RuntimePlatform::IPhone:
            return "IPhone";
        case RuntimePlatform::Other:
            // Leaves the switch without a default, so a compiler can warn when a new platform has
            // no name.
            break;
    }
    return "Other";
}

bool IsMobile() {
    auto p = Platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhone;
}

}  // namespace bivio::AppInfo
