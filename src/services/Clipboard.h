// The system's clipboard, as far as the app writes to it (the desktop's stand-in for the
// phone's share sheet). There is none until a window installs its own; tests record.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace bivio {

class Clipboard {
  public:
    virtual ~Clipboard() = default;
    // Puts `text` on the clipboard; false when there is none to put it on.
    virtual bool SetText(const std::string& text) = 0;

    // The clipboard of the process: none (nothing is copied) until `Install` gives one.
    static Clipboard& Current();
    static void Install(std::shared_ptr<Clipboard> clipboard);
};

class RecordingClipboard : public Clipboard {
  public:
    std::vector<std::string> texts;
    bool SetText(const std::string& text) override {
        texts.push_back(text);
        return true;
    }
};

}  // namespace bivio
