/*
 * Defines the ICU module's entry point, which returns its function table.
 */
#include "author/IcuModule.h"

BIVIO_TABLE_ENTRY(bivio_icu_module, bivio::IcuApi, bivio::ICU_MODULE_VERSION, BIVIO_ICU_FUNCTIONS)
