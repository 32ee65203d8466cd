// The text-mode renderer: plays the element tree in a terminal and drives end-to-end tests.
// After each change it prints the visible screens (see TextScreen.h) and the prompt "> ",
// and reads one command a line:
//   N          clicks button N (or opens link N)
//   type TEXT  puts TEXT into the first visible input field and confirms it
//   pick N     chooses entry N of the first visible drop-down
//   wait S     lets S seconds pass
//   quit       the back key
// Lines starting with "#" are notes, skipped without a trace.
// Interactively, frames run in real time while the prompt waits. From a command file (or a
// pipe) the run is deterministic: frames of 1/60 s without waiting, each command applied
// once no transition or tween runs, and the back key pressed after the last command.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

#include "platform/ImmediateGui.h"
#include "platform/Renderer.h"
#include "platform/TextScreen.h"

namespace bivio {

class Application;
class Engine;

struct TextPlayerOptions {
    std::istream* commands = nullptr;
    std::ostream* out = nullptr;
    // Real-time frames while waiting on a terminal; `inputFd` is polled for the next line.
    bool interactive = false;
    int inputFd = 0;
    bool ansi = false;
    float step = 1.0f / 60;
    // Something else that counts as a transition under way (tweens and the engine's busy
    // work always do).
    std::function<bool()> busy;
    // A screen that never settles gets its command after this much frame time all the same.
    double settleTimeout = 120;
    // After the last command of a file: press the back key and quit, or leave the app running
    // on the settled screen (for a screenshot of it).
    bool quitAtEnd = true;
};

// The hint an unknown command gets.
extern const char* const TEXT_PLAYER_HINT;

class TextPlayer : public Renderer {
  public:
    TextPlayer(Engine& engine, Application& app, TextPlayerOptions options);
    ~TextPlayer() override;

    // Plays until the commands end or the app quits; returns the exit status (0).
    int Run();

    // Applies one command line (the clicks and typing take effect in the next frame's input
    // phase). False, with the hint printed, for a command it does not know.
    bool Apply(const std::string& line);

    void Draw(Engine& engine) override;
    ImmediateGui& Overlay() override { return gui; }

    // The screen as the last frame left it, composed when it is asked for: composing a long
    // page is as costly as the page, and a frame's draw would repeat it every frame.
    const TextScreen& Screen() const;

  private:
    bool Settled() const;
    // Runs frames until the screen has settled; false when the app quit meanwhile.
    bool Settle();
    void Frame();
    void PrintIfChanged();
    void Wait(double seconds);

    Engine& engine;
    Application& app;
    TextPlayerOptions options;
    RecordingGui gui;
    mutable TextScreen screen;
    mutable bool drawnSinceComposed = true;
    std::string printed;
    bool printedOnce = false;
    int settledFrames = 0;
};

}  // namespace bivio
