// The picker the app shows itself where the desktop has none: a list of the folders (and, to
// pick a file, the files with the extension asked for) of the current folder, a path field to
// type a folder or a file into, a button to go up, and confirm and cancel. It decides; the
// view it is given shows the list and reports what the author did.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "services/Picker.h"

namespace bivio {

struct PickerEntry {
    std::string name;
    bool folder = false;
    bool operator==(const PickerEntry&) const = default;
};

class IPickerView {
  public:
    virtual ~IPickerView() = default;
    // Shows the folder `path` with its entries; `problem` says what went wrong (a path that
    // names nothing), empty when nothing did.
    virtual void Render(const std::string& title, const std::string& path,
                        const std::vector<PickerEntry>& entries, const std::string& problem) = 0;
    // The pick is over: the view goes.
    virtual void Close() = 0;
    // False once the view is gone by other means (its screen torn down): the pick then
    // leaves it alone.
    virtual bool Alive() const { return true; }

    virtual Event<std::size_t>& OnEntryChosen() = 0;
    virtual Event<const std::string&>& OnPathSubmitted() = 0;
    virtual Event<>& OnUp() = 0;
    virtual Event<>& OnConfirm() = 0;
    virtual Event<>& OnCancel() = 0;
};

// One pick in the app's own picker; made shared, and listening to its view from `Start`.
class InAppPick : public std::enable_shared_from_this<InAppPick> {
  public:
    static inline const std::string NOT_FOUND = "Percorso non trovato: ";
    static inline const std::string NOT_READABLE = "La cartella non può essere letta: ";
    static inline const std::string WRONG_FILE = "Scegli un file .";

    InAppPick(IPickerView& view, PickRequest request, std::shared_ptr<PickOperation> operation);
    InAppPick(const InAppPick&) = delete;
    InAppPick& operator=(const InAppPick&) = delete;

    // Listens to the view (a handler left in it after the pick is gone does nothing) and
    // opens `start`.
    void Start(const std::filesystem::path& start);

    void Open(const std::filesystem::path& folder);
    // A folder opens; a file (when a file is picked) is the answer.
    void Choose(std::size_t index);
    void Up();
    // A folder opens; a file with the extension asked for is the answer; relative paths are
    // read from the current folder.
    void Submit(const std::string& typed);
    // Picking a folder: the current one is the answer.
    void Confirm();
    void Cancel();

    const std::filesystem::path& Folder() const { return folder; }
    const std::vector<PickerEntry>& Entries() const { return entries; }
    bool Finished() const { return finished; }

  private:
    void Finish(std::optional<std::string> path);
    bool Wanted(const std::filesystem::path& file) const;

    IPickerView& view;
    PickRequest request;
    std::shared_ptr<PickOperation> operation;
    std::filesystem::path folder;
    std::vector<PickerEntry> entries;
    std::vector<std::pair<Event<>*, HandlerId>> plainHandlers;
    HandlerId chosen = 0, submitted = 0;
    bool finished = false;
};

// Makes a view for every pick and runs it; the picks start in `start` (the current folder
// when empty).
class InAppPicker : public Picker {
  public:
    using ViewFactory = std::function<IPickerView*()>;
    explicit InAppPicker(ViewFactory makeView, std::filesystem::path start = {});
    std::shared_ptr<PickOperation> Pick(const PickRequest& request) override;

  private:
    ViewFactory makeView;
    std::filesystem::path start;
    // The picks not over yet (the routine that waits holds only the operation).
    std::vector<std::shared_ptr<InAppPick>> open;
};

}  // namespace bivio
