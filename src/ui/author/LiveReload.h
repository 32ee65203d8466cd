// `bivio play DIR --watch`: a saved change to the book's chapter, description or characters
// is noticed (FileWatcher, polled every frame), the book is checked as `bivio check` checks it
// and read again, and the game goes on in the new book at the same paragraph with the same
// play state (GameManager::ReloadBook). The check's messages are logged and told on the
// screen, and taken off it once a later reading no longer has them; a paragraph the book no
// longer has is told too.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "services/FileWatcher.h"

namespace bivio {

class GameManager;
class IReaderMessage;

class LiveReload : public Behaviour {
  public:
    // How long the files must stay still before they are read (an editor may write a file in
    // several steps, or several files at once), in seconds of frame time.
    static constexpr double QUIET_SECONDS = 0.2;
    static inline const std::string RELOADED = "Il libro è stato ricaricato.";
    static inline const std::string MESSAGES = "Il controllo del libro ha trovato:";
    static inline const std::string MISSING = "Il paragrafo \"{}\" non c'è più.";
    static inline const std::string STAYING = "Resti al paragrafo \"{}\".";
    static inline const std::string UNREADABLE = "Il libro non può essere ricaricato: {}";
    // At most this many of the check's lines are told on the screen (all are logged).
    static constexpr std::size_t SHOWN_LINES = 12;

    // Watches `folder`'s book files for `game`; tells through `message` (may be none).
    void Watch(std::filesystem::path folder, GameManager* game, IReaderMessage* message);

    // Tells the check's messages of the book as it is at start.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Checks and reads the book again now.
    void ReloadNow();
    // The check's lines of the last reading, as `bivio check` prints them.
    const std::vector<std::string>& CheckLines() const { return checkLines; }
    int Reloads() const { return reloads; }

  private:
    // Runs the check into `checkLines` and logs them.
    void Check();
    // The check's lines as the screen tells them; empty without any.
    std::string Summary() const;
    void Tell(std::string text);
    void SetPending(bool on);

    std::filesystem::path folder;
    Ref<GameManager> game;
    IReaderMessage* message = nullptr;
    std::unique_ptr<FileWatcher> watcher;
    std::vector<std::string> checkLines;
    std::string told;
    double quietUntil = 0;
    bool pending = false;
    int reloads = 0;
};

}  // namespace bivio
