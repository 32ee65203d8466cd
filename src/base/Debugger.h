// The developer's debug switches. All are off at start; readers look at a switch at the
// moment of use through `Debugger::On`, which is false while no Debugger exists.
#pragma once

namespace bivio {

class Debugger {
  public:
    bool AUTO_PREVIEW = false;
    bool FOOTER_ANIM = false;
    bool SCREENS_TRANSACTION = false;
    bool GO_BOOK = false;
    bool GAME_STATUS = false;
    bool SERIALIZATION = false;
    bool RESET_NEW_BANNER_CACHE = false;
    bool CHAPTER_LOG = false;
    bool CHARACTER_LOG = false;
    bool META_LOG = false;

    // The first instance becomes `Instance`; a later one stays unregistered.
    Debugger();
    ~Debugger();
    Debugger(const Debugger&) = delete;
    Debugger& operator=(const Debugger&) = delete;

    static Debugger* Instance;

    // Logs "Clear Flags" and turns every switch off.
    void ClearAllFlags();

    static bool On(bool Debugger::*flag) { return Instance && Instance->*flag; }
};

}  // namespace bivio
