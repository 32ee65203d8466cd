/*
 * Runs a pick from the events of its view. Pick makes the view and an InAppPick, Start hooks up
 * the handlers and opens the first folder, and later events either render again or end in Finish,
 * which completes the operation the caller waits on. Handlers hold the pick weakly, while the
 * picker's list keeps it alive.
 */
#include "services/InAppPicker.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Utf8.h"

namespace bivio {

namespace fs = std::filesystem;

InAppPick::InAppPick(IPickerView& view, PickRequest request,
                     std::shared_ptr<PickOperation> operation)
    : view(view), request(std::move(request)), operation(std::move(operation)) {}

void InAppPick::Start(const fs::path& start) {
    std::weak_ptr<InAppPick> self = weak_from_this();
    chosen = view.OnEntryChosen().Add([self](std::size_t i) {
        if (auto pick = self.lock()) pick->Choose(i);
    });
    submitted = view.OnPathSubmitted().Add([self](const std::string& typed) {
        if (auto pick = self.lock()) pick->Submit(typed);
    });
    using Call = void (InAppPick::*)();
    // The events without arguments share one loop; each id is kept beside its event so that Finish
    // can remove it.
    for (const auto& [event, call] : {std::pair<Event<>*, Call>{&view.OnUp(), &InAppPick::Up},
                                      {&view.OnConfirm(), &InAppPick::Confirm},
                                      {&view.OnCancel(), &InAppPick::Cancel}}) {
        // Captured by name: clang 14 cannot capture a structured binding.
        Call method = call;
        plainHandlers.emplace_back(event, event->Add([self, method] {
            if (auto pick = self.lock()) ((*pick).*method)();
        }));
    }
    Open(start);
}

bool InAppPick::Wanted(const fs::path& file) const {
    if (request.extension.empty()) return true;
    std::string ext = file.extension().string();
    // The file's extension comes with its dot, which is cut off here, so "Meta.TXT" matches a
    // request for "txt". The request itself has to come without a dot.
    return !ext.empty() && Utf8::ToLower(ext.substr(1)) == Utf8::ToLower(request.extension);
}

void InAppPick::Open(const fs::path& where) {
    std::error_code ec;
    fs::path target = fs::absolute(where, ec).lexically_normal();
    // A path with a trailing slash has an empty last part: "/a/b/" becomes "/a/b". Otherwise Up
    // would lead from "/a/b/" to "/a/b", the same folder.
    if (target.has_filename() == false && target != target.root_path())
        target = target.parent_path();
    std::vector<PickerEntry> found;
    fs::directory_iterator it(target, fs::directory_options::skip_permission_denied, ec);
    if (ec) {
        // The old folder and entries stay, so the indexes the view reports still fit the list it
        // shows.
        view.Render(request.title, folder.string(), entries, NOT_READABLE + target.string());
        return;
    }
    for (const auto& e : it) {
        std::string name = e.path().filename().string();
        if (name.empty() || name[0] == '.') continue;  // hidden
        std::error_code kind;
        // The error_code forms do not throw: an entry whose kind cannot be read is left out.
        if (e.is_directory(kind))
            found.push_back({name, true});
        else if (request.kind == PickKind::FILE && e.is_regular_file(kind) && Wanted(e.path()))
            found.push_back({name, false});
    }
    std::sort(found.begin(), found.end(), [](const PickerEntry& a, const PickerEntry& b) {
        // Folders come first, then names by byte value, so "Zeta" sorts before "alfa".
        if (a.folder != b.folder) return a.folder;
        return a.name < b.name;
    });
    folder = target;
    entries = std::move(found);
    view.Render(request.title, folder.string(), entries, "");
}

void InAppPick::Choose(std::size_t index) {
    if (finished || index >= entries.size()) return;
    // A copy, because Open replaces the list this entry comes from.
    const PickerEntry entry = entries[index];
    if (entry.folder)
        Open(folder / entry.name);
    else
        Finish((folder / entry.name).string());
}

void InAppPick::Up() {
    // The root is its own parent, so Up there lists it again.
    if (!finished && folder.has_parent_path()) Open(folder.parent_path());
}

void InAppPick::Submit(const std::string& typed) {
    if (finished) return;
    std::string text(Utf8::Trim(typed));
    if (text.empty()) return;
    fs::path path = fs::path(text).is_absolute() ? fs::path(text) : folder / text;
    std::error_code ec;
    if (fs::is_directory(path, ec)) return Open(path);
    if (request.kind == PickKind::FILE && fs::is_regular_file(path, ec)) {
        if (Wanted(path)) return Finish(fs::absolute(path, ec).lexically_normal().string());
        // Reached only when an extension was asked for, since Wanted otherwise accepts every file.
        view.Render(request.title, folder.string(), entries, WRONG_FILE + request.extension);
        return;
    }
    view.Render(request.title, folder.string(), entries, NOT_FOUND + text);
}

void InAppPick::Confirm() {
    if (!finished && request.kind == PickKind::FOLDER) Finish(folder.string());
}

void InAppPick::Cancel() {
    if (!finished) Finish(std::nullopt);
}

void InAppPick::Finish(std::optional<std::string> path) {
    finished = true;
    // The answer is given before the view is looked at, so the wait ends even when the screen is
    // already gone.
    if (operation) operation->Complete(std::move(path));
    if (!view.Alive()) return;
    view.OnEntryChosen().Remove(chosen);
    view.OnPathSubmitted().Remove(submitted);
    for (auto [event, id] : plainHandlers) event->Remove(id);
    view.Close();
}

InAppPicker::InAppPicker(ViewFactory factory, fs::path startFolder)
    : makeView(std::move(factory)), start(std::move(startFolder)) {}

std::shared_ptr<PickOperation> InAppPicker::Pick(const PickRequest& request) {
    // Finished picks are dropped only here, so the last one stays in the list until the next call.
    std::erase_if(open, [](const auto& pick) { return pick->Finished(); });
    auto operation = std::make_shared<PickOperation>();
    IPickerView* view = makeView ? makeView() : nullptr;
    if (!view) {
        Log::Error("The picker cannot be shown");
        operation->Complete(std::nullopt);
        return operation;
    }
    std::error_code ec;
    fs::path from = start.empty() ? fs::current_path(ec) : start;
    auto pick = std::make_shared<InAppPick>(*view, request, operation);
    open.push_back(pick);
    // Given up by the routine that waited for it: the view goes.
    std::weak_ptr<InAppPick> weak = pick;
    // The pick owns the operation; a strong pointer back would make a cycle that frees neither.
    operation->onCancel = [weak] {
        if (auto p = weak.lock()) p->Cancel();
    };
    pick->Start(from);
    return operation;
}

}  // namespace bivio
