// Folder and file pickers: the author chooses a book folder or one book file. A pick is under
// way until the author confirms or cancels, which may take any time, so it is awaited by a
// routine:
//   auto pick = Picker::Current().Pick({PickKind::FOLDER, "Seleziona una directory"});
//   co_await PickOperation::Wait(pick);
//   if (pick->Result()) ...
// The desktop's own dialog (zenity or kdialog, started with an argument vector, never through
// a shell) when one is installed and there is a display; otherwise the in-app picker
// (InAppPicker) over a view the screens make.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Routine.h"

namespace bivio {

enum class PickKind { FOLDER, FILE };

struct PickRequest {
    PickKind kind = PickKind::FOLDER;
    std::string title;
    // FILE: the extension the files offered end with, without its dot ("txt"); empty: any.
    std::string extension;
};

// One pick under way, completed once from any thread; the main thread reads it once `Done`.
class PickOperation {
  public:
    bool Done() const { return done.load(std::memory_order_acquire); }
    // The absolute path picked; none when the pick was cancelled or failed.
    const std::optional<std::string>& Result() const { return result; }
    void Complete(std::optional<std::string> path);
    // Asks the picker to give up (the routine that waited is gone): the pick ends cancelled.
    void Cancel();
    bool Cancelled() const { return cancelled.load(std::memory_order_relaxed); }
    // What Cancel does besides (a desktop dialog is closed).
    std::function<void()> onCancel;

    // Ends when the pick is done; a routine stopped meanwhile cancels the pick.
    static Routine Wait(std::shared_ptr<PickOperation> pick);

  private:
    std::optional<std::string> result;
    std::atomic<bool> claimed{false};
    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};
};

class Picker {
  public:
    virtual ~Picker() = default;
    virtual std::shared_ptr<PickOperation> Pick(const PickRequest& request) = 0;

    // The picker of the process: one that cancels every pick until `Install` gives another.
    static Picker& Current();
    static void Install(std::shared_ptr<Picker> picker);
};

// The desktop's dialog program, run on a worker thread that waits for its answer.
class DesktopPicker : public Picker {
  public:
    enum class Tool { ZENITY, KDIALOG };

    explicit DesktopPicker(Tool tool, std::string program);
    // Waits for the dialogs still open, after closing them.
    ~DesktopPicker() override;

    // The tool to use: zenity or kdialog from the PATH (kdialog first on a KDE desktop);
    // none without either, or without a display to show it on.
    static std::shared_ptr<DesktopPicker> Find();
    // The program's arguments (without the program itself) for a request.
    static std::vector<std::string> Arguments(Tool tool, const PickRequest& request);
    // The path a dialog printed: its first line, when it is an absolute path.
    static std::optional<std::string> ParseAnswer(const std::string& printed);

    std::shared_ptr<PickOperation> Pick(const PickRequest& request) override;

  private:
    Tool tool;
    std::string program;
    std::vector<std::thread> workers;
};

}  // namespace bivio
