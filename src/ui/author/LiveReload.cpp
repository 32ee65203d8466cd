/*
 * Polls a file watcher every frame, waits for the folder to be still, then checks the book's files
 * and swaps the newly read book into the running game. Start runs the same check once without
 * reloading, so messages the book already has are told at the outset. Check fills the lines that
 * Summary shortens for the screen, and Tell puts the new text in place of the one shown before.
 * The pending flag is tied to the engine's busy count, so it changes only through SetPending.
 */
#include "ui/author/LiveReload.h"

#include <fmt/format.h>

#include "author/Previewer.h"
#include "base/Log.h"
#include "base/Utf8.h"
#include "engine/Engine.h"
#include "script/ScriptError.h"
#include "session/BookController.h"
#include "session/GameManager.h"
#include "session/ports/IReaderMessage.h"

namespace bivio {

void LiveReload::Watch(std::filesystem::path dir, GameManager* manager, IReaderMessage* port) {
    folder = std::move(dir);
    game = Ref<GameManager>(manager);
    message = port;
    watcher = std::make_unique<FileWatcher>(
        folder, std::set<std::string>{"Capitolo.txt", "Meta.txt", "Personaggi.txt"});
    if (watcher->Watching()) Log::Info("Watching {} for changes", folder.string());
}

void LiveReload::Start() {
    Check();
    Tell(Summary());
}

std::string LiveReload::Summary() const {
    if (checkLines.empty()) return {};
    std::string text = MESSAGES;
    for (std::size_t i = 0; i < checkLines.size() && i < SHOWN_LINES; ++i)
        text += "\n" + checkLines[i];
    // With 15 lines the first 12 are shown and the last row counts the other 3; with exactly 12
    // there is no such row.
    if (checkLines.size() > SHOWN_LINES)
        text += fmt::format("\n… e altri {}", checkLines.size() - SHOWN_LINES);
    return text;
}

void LiveReload::Update() {
    if (!watcher) return;
    if (!watcher->Changed().empty()) {
        // Each new change moves the deadline: changes seen at 1.0 and 1.1 seconds give one reload,
        // on the first frame at or after 1.3.
        quietUntil = GetEngine().Time() + QUIET_SECONDS;
        SetPending(true);
    }
    if (pending && GetEngine().Time() >= quietUntil) {
        SetPending(false);
        ReloadNow();
    }
}

void LiveReload::OnDestroy() {
    // Destroyed during the quiet wait, the component would otherwise leave the engine's busy count
    // raised.
    SetPending(false);
}

void LiveReload::SetPending(bool on) {
    // Keeps AddBusy and RemoveBusy in pairs: several changes within one wait raise the count once.
    if (on == pending) return;
    pending = on;
    // A reload under way keeps a scripted player waiting for it, as a transition does.
    if (on)
        GetEngine().AddBusy();
    else
        GetEngine().RemoveBusy();
}

void LiveReload::Check() {
    Previewer previewer;
    previewer.ProcessAll(folder.string());
    checkLines.clear();
    for (BookFile file : {BookFile::CHAPTER, BookFile::CHARACTERS, BookFile::META})
        for (const auto& m : previewer.ValidatorOf(file).Messages()) {
            std::string where(BookFileName(file));
            if (m.Line() > 0) where += ":" + std::to_string(m.Line());
            checkLines.push_back(
                fmt::format("{}: {}: {}", where, Utf8::ToLower(LevelName(m.GetLevel())), m.Text()));
        }
    for (const auto& line : checkLines) Log::Warning("{}", line);
}

void LiveReload::Tell(std::string text) {
    if (!message) return;
    // The text told last is kept because Withdraw needs it; an empty new text only takes the old
    // one down.
    if (!told.empty()) message->Withdraw(told);
    told = std::move(text);
    if (!told.empty()) message->Tell(told);
}

void LiveReload::ReloadNow() {
    // Counted before the early returns, so a reading that fails counts too.
    ++reloads;
    GameManager* manager = game.Get();
    BookController* controller = manager ? manager->GetBookController() : nullptr;
    if (!controller) return;
    Check();
    std::string text = Summary();
    BookData fresh;
    try {
        // Read into a local first: when this throws, the manager has not been touched and the game
        // stays in the old book.
        fresh = BookData::Read(*controller->Resources());
    } catch (const std::exception& e) {
        const std::string where = GameManager::Where(e);
        Log::Error("The book cannot be read again: {}", e.what());
        text = fmt::format(fmt::runtime(UNREADABLE), where.empty() ? e.what() : where) +
               (text.empty() ? "" : "\n\n" + text);
        Tell(text);
        return;
    }
    // The label is copied out before the reload, to be compared with the page the game is on
    // afterwards.
    const std::string before = controller->CurrentPage() ? controller->CurrentPage()->Label : "";
    ReplayResult result = manager->ReloadBook(std::move(fresh));
    std::vector<std::string> notes;
    for (const auto& label : result.Missing)
        notes.push_back(fmt::format(fmt::runtime(MISSING), label));
    if (result.Failure) notes.push_back(result.Failure->Diagnostic());
    auto now = controller->CurrentPage();
    if (now && (!result.Missing.empty() || result.Failure) && now->Label != before)
        notes.push_back(fmt::format(fmt::runtime(STAYING), now->Label));
    Log::Info("The book was read again; the game is at \"{}\"", now ? now->Label : "");
    for (const auto& note : notes) Log::Warning("{}", note);
    if (!notes.empty()) {
        std::string head = RELOADED;
        for (const auto& note : notes) head += "\n" + note;
        // Notes on the reload go above the check's lines. With neither, the text stays empty and
        // Tell just clears the screen's message.
        text = text.empty() ? head : head + "\n\n" + text;
    }
    Tell(text);
}

}  // namespace bivio
