// The text-mode renderer: plays the element tree in a terminal and drives end-to-end tests.
// It starts with a line on how to play; after each change it prints what changed on the
// visible screens (see TextScreen.h), wrapped to `width`, and the prompt "> ": the labels
// that do not show what they showed on the last screen printed (a title that stays is not
// repeated, nor is a paragraph under a dialog that opens), a row of values when it changed
// or follows a printed label, each change marked ("Coraggio 6 → 7"), then every control.
// It reads one command a line:
//   N          clicks button N (or opens link N)
//   WORD       presses the entry shown as [WORD]
//   TEXT       while a prompt's field (TextRole::Kind::Prompt) takes input: puts TEXT into
//              it and confirms it, whatever TEXT is, a number too
//   type TEXT  puts TEXT into the first visible input field and confirms it
//   press N    clicks button N, also while a prompt is open
//   pick N     chooses entry N of the first visible drop-down
//   wait S     lets S seconds pass
//   help       lists the commands
//   quit       the back key
// Lines starting with "#" are notes, skipped without a trace.
// Interactively, frames run in real time while the prompt waits, and a screen is printed once
// it settles, whatever runs in the background (a web request nobody waits for). From a
// command file (or a pipe) the run is deterministic: frames of 1/60 s without waiting, each
// command applied once no transition, tween or background work runs, and the back key
// pressed after the last command. Everything printed goes through TerminalOutput.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/TerminalOutput.h"
#include "engine/ImmediateGui.h"
#include "engine/Renderer.h"
#include "front/text/TextScreen.h"

namespace bivio {

class Application;
class Engine;

struct TextPlayerOptions {
    std::istream* commands = nullptr;
    // Where the screens go (required), with their control characters escaped (TerminalOutput).
    std::ostream* out = nullptr;
    // Real-time frames while waiting on a terminal; `inputFd` is polled for the next line.
    bool interactive = false;
    int inputFd = 0;
    bool ansi = false;
    float step = 1.0f / 60;
    // Something else that counts as a transition under way (tweens and the engine's busy
    // work always do, its background work only when not interactive).
    std::function<bool()> busy;
    // A screen that never settles gets its command after this much frame time all the same.
    double settleTimeout = 120;
    // After the last command of a file: press the back key and quit, or leave the app running
    // on the settled screen (for a screenshot of it).
    bool quitAtEnd = true;
    // The columns text is wrapped to (0: not wrapped), asked before each screen is printed.
    std::function<int()> width;
};

// The line printed first.
extern const char* const TEXT_PLAYER_WELCOME;
// The hint an unknown command gets.
extern const char* const TEXT_PLAYER_HINT;
// What `help` prints.
extern const char* const TEXT_PLAYER_HELP;
// Printed, with the button's number, for a button that cannot be pressed now.
extern const char* const TEXT_PLAYER_UNAVAILABLE;
// Printed under an input field that takes what is typed.
extern const char* const TEXT_PLAYER_ANSWER;

class TextPlayer : public Renderer {
  public:
    TextPlayer(Engine& engine, Application& app, TextPlayerOptions options);
    ~TextPlayer() override;

    // Plays until the commands end or the app quits; returns the exit status (0).
    int Run();

    // Applies one command line (the clicks and typing take effect in the next frame's input
    // phase). False, with the hint printed, for a command it does not know, and with
    // TEXT_PLAYER_UNAVAILABLE for a button that cannot be pressed.
    bool Apply(const std::string& line);

    void Draw(Engine& engine) override;
    ImmediateGui& Overlay() override { return gui; }

    // The screen as the last frame left it, composed when it is asked for: composing a long
    // page is as costly as the page, and a frame's draw would repeat it every frame.
    const TextScreen& Screen() const;

  private:
    bool Settled() const;
    // Nothing but requests in the background keeps the screen from settling.
    bool OnlyBackgroundWork() const;
    // Runs frames until the screen has settled; false when the app quit meanwhile.
    bool Settle();
    void Frame();
    void PrintIfChanged();
    void Print(const TextScreen& now);
    std::string Wrapped(const std::string& text, int indent = 0) const;
    bool Press(const TextControl& control);
    void Answer(const TextControl& field, const std::string& text);
    void Wait(double seconds);

    Engine& engine;
    Application& app;
    TextPlayerOptions options;
    // Every line printed goes through here (`options.out` behind it).
    TerminalOutput out;
    RecordingGui gui;
    mutable TextScreen screen;
    mutable bool drawnSinceComposed = true;
    std::string printed;
    bool printedOnce = false;
    // The texts of the last screen printed, and the items of each row as it was last printed.
    std::vector<TextBlock> printedBlocks;
    std::map<std::uint64_t, std::vector<std::pair<std::string, std::string>>> printedRows;
    int columns = 0;
    int settledFrames = 0;
};

}  // namespace bivio
