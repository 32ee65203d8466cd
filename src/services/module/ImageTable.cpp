/*
 * Hands the image module's API type, version and functions to BIVIO_TABLE_ENTRY.
 */
#include "services/ImageModule.h"

BIVIO_TABLE_ENTRY(bivio_image_module, bivio::ImageApi, bivio::IMAGE_MODULE_VERSION,
                  BIVIO_IMAGE_FUNCTIONS)
