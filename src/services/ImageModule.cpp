/*
 * The lookup runs once, in a static's initializer, so a failure is remembered too: later calls
 * return null without trying or warning again.
 */
#include "services/ImageModule.h"

#include <string>

#include "base/Log.h"
#include "base/RuntimeModule.h"

namespace bivio {

const ImageApi* Images() {
    static const ImageApi* const api = [] {
        std::string why;
        const auto* found = RuntimeModule::FindTable<ImageApi>("image", "bivio_image_module",
                                                               IMAGE_MODULE_VERSION, why);
        if (!found) Log::Warning("No picture can be decoded: {}", why);
        return found;
    }();
    return api;
}

}  // namespace bivio
