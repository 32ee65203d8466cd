// The previewer screen: the author picks a book folder (or one file at a time), each file is
// read and checked (Previewer), its result button turns red-orange "!!!" with messages or green
// "OK" without, a result button opens that file's message list, and "Preview" starts a new game
// of the running book. The folder is remembered under two preference keys: stored on
// leaving whatever the toggle says, read again at the next start only when the toggle was on.
// It draws through IPreviewerView.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "author/Previewer.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "ui/author/IPreviewerView.h"
#include "ui/author/ValidatorView.h"

namespace bivio {

class FileDialog;
class GameManager;
class IApplication;

class PreviewerController : public Behaviour {
  public:
    static inline const std::string FOLDER_TITLE = "Seleziona una directory";
    static inline const std::string WITH_MESSAGES = "!!!";
    static inline const std::string WITHOUT_MESSAGES = "OK";
    static constexpr Color WITH_MESSAGES_COLOR = Color::FromRgba8(255, 50, 0, 255);
    static constexpr Color WITHOUT_MESSAGES_COLOR = Color::FromRgba8(50, 170, 70, 255);

    ~PreviewerController() override;

    // The screen's controls; must be set before the screen starts.
    void SetView(IPreviewerView* screen) { view = screen; }
    // The game Preview starts (GameManager::Instance when not set).
    void SetGame(GameManager* manager);
    // Stores the folder when the app quits (it is stored on destruction too).
    void SetApplication(IApplication* app);

    // Wires the controls, reads the two keys, reads the folder again when it is to be
    // reopened (then previews with AUTO_PREVIEW), sets the toggle and the version.
    void Start() override;
    // The preview button is usable exactly while a chapter has been read, the reload button
    // while a folder is set.
    void Update() override;
    void OnDestroy() override;

    void OpenFromDirAndProcessAll();
    void Reload();
    void SetToggle(bool on);
    void OpenFileAndProcessChapter();
    void OpenFileAndProcessCharacter();
    void OpenFileAndProcessMeta();
    void OpenValidatorView(BookFile file);
    // Starts a new game of the running book, from paragraph 1; what the screen reads is only
    // examined, never played.
    void Preview();
    // Writes the folder and the toggle under their keys (see the header comment).
    void SaveState();

    Previewer& Core() { return previewer; }
    int ShouldSave() const { return shouldSave; }
    ValidatorView* MessageList() const { return messageList.get(); }

  private:
    void ShowResult(BookFile file, const Validator& validator);
    void Clicked(PreviewerButton button);
    void OpenFile(BookFile file);
    static Routine PickFolder(Ref<PreviewerController> self);

    IPreviewerView* view = nullptr;
    Previewer previewer;
    FileDialog* fileDialog = nullptr;
    int shouldSave = 0;
    Ref<GameManager> game;
    bool gameGiven = false;
    IApplication* application = nullptr;
    HandlerId quitting = 0;
    HandlerId clicked = 0, toggled = 0;
    std::unique_ptr<ValidatorView> messageList;
    IValidatorPanel* messagePanel = nullptr;
};

}  // namespace bivio
