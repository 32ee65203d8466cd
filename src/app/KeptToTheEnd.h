// Objects of a command-line tool that live until the process ends and are never freed: the
// system takes a large book back at once, where freeing it node by node was a tenth of a
// `bivio check`. They stay reachable, so a leak checker does not count them.
#pragma once

#include <vector>

namespace bivio {

template <class T>
T& KeptToTheEnd(T* object) {
    static auto* kept = new std::vector<const void*>;
    kept->push_back(object);
    return *object;
}

}  // namespace bivio
