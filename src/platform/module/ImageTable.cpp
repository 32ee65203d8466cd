/*
 * Hands out the address of one static table pairing the image module's version with pointers to
 * its functions.
 */
#include "platform/ImageModule.h"

extern "C" const bivio::ImageApi* bivio_image_module() {
#define BIVIO_IMAGE_ADDRESS(name) &::name,
    static const bivio::ImageApi api{bivio::IMAGE_MODULE_VERSION,
                                     BIVIO_IMAGE_FUNCTIONS(BIVIO_IMAGE_ADDRESS)};
#undef BIVIO_IMAGE_ADDRESS
    return &api;
}
