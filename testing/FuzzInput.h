// What every fuzz target shares: the input as text, and a reading with every reader's trace
// switched on but captured, so the trace paths run too and nothing is printed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/Debugger.h"
#include "base/Log.h"

namespace bivio::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Lives for one input: the switches stay on for the whole run, the log lines of one input
// are dropped with it.
struct Tracing {
    Tracing() {
        static Debugger* debugger = [] {
            auto* d = new Debugger();
            d->CHAPTER_LOG = d->META_LOG = d->CHARACTER_LOG = d->SERIALIZATION = true;
            return d;
        }();
        (void)debugger;
    }
    LogCapture capture;
};

}  // namespace bivio::fuzz
