/*
 * Numbers objects from 1 upwards with a counter shared across threads.
 */
#include "engine/Object.h"

#include <atomic>

namespace bivio {

namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

Object::Object() : instanceId(nextInstanceId++) {}
Object::~Object() = default;

}  // namespace bivio
