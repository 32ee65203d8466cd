/*
 * Keeps the process's one clipboard in a function-local static, so it exists whichever function is
 * called first.
 */
#include "services/Clipboard.h"

#include <utility>

namespace bivio {

namespace {

class NoClipboard : public Clipboard {
  public:
    bool SetText(const std::string&) override { return false; }
};

std::shared_ptr<Clipboard>& CurrentClipboard() {
    static std::shared_ptr<Clipboard> clipboard;
    return clipboard;
}

}  // namespace

Clipboard& Clipboard::Current() {
    auto& clipboard = CurrentClipboard();
    // Made on demand, so installing null brings the refusing clipboard back.
    if (!clipboard) clipboard = std::make_shared<NoClipboard>();
    return *clipboard;
}

void Clipboard::Install(std::shared_ptr<Clipboard> clipboard) {
    CurrentClipboard() = std::move(clipboard);
}

}  // namespace bivio
