/*
 * Runs the author's checking screen: it reads a folder or a single file, shows whether each of the
 * book's files has validator messages, lists those messages and starts a new game. Button presses
 * arrive as one event that Clicked hands out to the methods. The previewer does the checking and
 * answers through its result event, which ShowResult turns into colours, texts and usable buttons.
 * Folder picks and file dialogs answer later, so their results come back through a Ref. Start
 * restores the folder and the toggle that SaveState stored on quitting or on destruction.
 */
#include "ui/author/PreviewerController.h"

#include "base/Assert.h"
#include "base/Debugger.h"
#include "base/Log.h"
#include "engine/Engine.h"
#include "services/AppInfo.h"
#include "services/EngineServices.h"
#include "services/Picker.h"
#include "services/PreferenceStore.h"
#include "services/Resources.h"
#include "session/GameManager.h"
#include "session/GameSession.h"
#include "session/ports/IApplication.h"
#include "ui/author/FileDialog.h"

namespace bivio {

PreviewerController::~PreviewerController() {
    // The quitting handler holds a bare `this`, so it must be off the application before the
    // object goes, even if OnDestroy never ran. After OnDestroy this does nothing more.
    SetApplication(nullptr);
}

void PreviewerController::SetGame(GameManager* manager) {
    game = Ref<GameManager>(manager);
    gameGiven = true;
}

void PreviewerController::SetApplication(IApplication* app) {
    // The id belongs to the old application, so it is removed there before the pointer changes.
    if (application) application->OnQuitting().Remove(quitting);
    quitting = 0;
    application = app;
    if (application) quitting = application->OnQuitting().Add([this] { SaveState(); });
}

void PreviewerController::Start() {
    if (!BIVIO_VERIFY(view, "a previewer screen without its controls")) return;
    fileDialog = GetComponent<FileDialog>();
    // The dialog is optional on the element: one is added when none is found.
    if (!fileDialog) fileDialog = GetElement().AddComponent<FileDialog>();
    Ref<PreviewerController> self(this);
    clicked = view->OnClicked().Add([self](PreviewerButton button) {
        if (self) self->Clicked(button);
    });
    toggled = view->OnToggleChanged().Add([self](bool on) {
        if (self) self->SetToggle(on);
    });
    // Added before the stored folder is processed, so that the results of that first check reach
    // the screen too. A bare `this` is enough here because the previewer is a member and does not
    // outlive the controller.
    previewer.OnValidatorResult.Add(
        [this](BookFile file, const Validator& validator) { ShowResult(file, validator); });

    PreferenceStore& store = PreferenceStore::Current();
    shouldSave = store.GetInt(Previewer::SHOULD_SAVE, 0);
    previewer.SetBaseDir(store.GetString(Previewer::BASE_DIR, ""));
    // The folder is set even with the toggle off, which leaves Reload usable; it is only examined
    // at once when the toggle was stored as 1.
    if (shouldSave == 1 && !previewer.BaseDir().empty()) {
        previewer.ProcessAll(previewer.BaseDir());
        if (Debugger::On(&Debugger::AUTO_PREVIEW)) Preview();
    }
    view->SetToggle(shouldSave == 1);
    view->SetVersionText("v" + AppInfo::Version());
    // Sets the buttons' state now instead of leaving it to the next frame's update.
    Update();
}

void PreviewerController::Update() {
    if (!view) return;
    // Preview needs pages from an examined chapter, while Reload needs only a folder.
    view->SetUsable(PreviewerButton::PREVIEW, previewer.Pages().has_value());
    view->SetUsable(PreviewerButton::RELOAD, !previewer.BaseDir().empty());
}

void PreviewerController::OnDestroy() {
    SaveState();
    SetApplication(nullptr);
}

void PreviewerController::Clicked(PreviewerButton button) {
    switch (button) {
        case PreviewerButton::FROM_DIR:
            return OpenFromDirAndProcessAll();
        case PreviewerButton::RELOAD:
            return Reload();
        case PreviewerButton::CHAPTER:
            return OpenFileAndProcessChapter();
        case PreviewerButton::CHARACTER:
            return OpenFileAndProcessCharacter();
        case PreviewerButton::META:
            return OpenFileAndProcessMeta();
        case PreviewerButton::CHAPTER_VALIDATOR:
            return OpenValidatorView(BookFile::CHAPTER);
        case PreviewerButton::CHARACTER_VALIDATOR:
            return OpenValidatorView(BookFile::CHARACTERS);
        case PreviewerButton::META_VALIDATOR:
            return OpenValidatorView(BookFile::META);
        case PreviewerButton::PREVIEW:
            return Preview();
    }
}

void PreviewerController::OpenFromDirAndProcessAll() {
    StartRoutine(PickFolder(Ref<PreviewerController>(this)));
}

// The coroutine holds its own Ref because the screen may be destroyed while the picker is up; it
// looks the controller up again only after the wait. The folder picked also becomes the one
// SaveState stores.
Routine PreviewerController::PickFolder(Ref<PreviewerController> self) {
    auto pick = Picker::Current().Pick({PickKind::FOLDER, FOLDER_TITLE, ""});
    co_await PickOperation::Wait(pick);
    auto* me = self.Get();
    if (!me || !pick->Result()) co_return;  // cancelled: nothing changes
    me->previewer.SetBaseDir(*pick->Result());
    me->previewer.ProcessAll(me->previewer.BaseDir());
}

void PreviewerController::Reload() {
    previewer.Reload();
}

void PreviewerController::SetToggle(bool on) {
    shouldSave = on ? 1 : 0;
}

void PreviewerController::OpenFile(BookFile file) {
    if (!fileDialog) return;
    Ref<PreviewerController> self(this);
    // The dialog hands over only the text, so the kind of file is captured here to choose the
    // matching check when it arrives.
    fileDialog->Open([self, file](const std::string& text) {
        auto* me = self.Get();
        if (!me) return;
        switch (file) {
            case BookFile::CHAPTER:
                return me->previewer.ProcessChapter(text);
            case BookFile::CHARACTERS:
                return me->previewer.ProcessCharacter(text);
            case BookFile::META:
                return me->previewer.ProcessMeta(text);
        }
    });
}

void PreviewerController::OpenFileAndProcessChapter() {
    OpenFile(BookFile::CHAPTER);
}
void PreviewerController::OpenFileAndProcessCharacter() {
    OpenFile(BookFile::CHARACTERS);
}
void PreviewerController::OpenFileAndProcessMeta() {
    OpenFile(BookFile::META);
}

void PreviewerController::ShowResult(BookFile file, const Validator& validator) {
    if (!view) return;
    // A message of any level counts: a single warning is enough to change the colour and make the
    // list's button usable.
    const bool messages = !validator.Messages().empty();
    view->SetResult(file, messages ? WITH_MESSAGES_COLOR : WITHOUT_MESSAGES_COLOR,
                    messages ? WITH_MESSAGES : WITHOUT_MESSAGES);
    const PreviewerButton button = file == BookFile::CHAPTER ? PreviewerButton::CHAPTER_VALIDATOR
                                   : file == BookFile::CHARACTERS
                                       ? PreviewerButton::CHARACTER_VALIDATOR
                                       : PreviewerButton::META_VALIDATOR;
    view->SetUsable(button, messages);
}

void PreviewerController::OpenValidatorView(BookFile file) {
    if (!view) return;
    IValidatorPanel& panel = view->ActivateValidatorPanel();
    if (!messageList || messagePanel != &panel) {
        // The old list is let go before a new one is built; while the panel stays the same, the
        // list is reused.
        messageList.reset();
        messageList = std::make_unique<ValidatorView>(panel);
        messagePanel = &panel;
    }
    messageList->Show();
    const auto& pages = previewer.Pages();
    // The pages are optional: without a chapter read, the list gets a null pointer in their place.
    messageList->Render(previewer.ValidatorOf(file), file, pages ? &*pages : nullptr);
}

void PreviewerController::Preview() {
    // Unless SetGame was called, the running game is looked up at each press, so a game started
    // after this screen is found too.
    if (!gameGiven) game = Ref<GameManager>(GameManager::Instance);
    GameManager* manager = game.Get();
    if (!manager) {
        Log::Warning("There is no game to preview the book in");
        return;
    }
    // A new game of the running book: the folder examined is never played, so no game (nor
    // save under the running book's keys) mixes the two.
    manager->NewGame();
}

void PreviewerController::SaveState() {
    PreferenceStore& store = PreferenceStore::Current();
    // An empty folder or a toggle that is off deletes its key, so the next Start falls back to its
    // defaults, "" and 0. The folder is stored whatever the toggle says.
    if (previewer.BaseDir().empty())
        store.DeleteKey(Previewer::BASE_DIR);
    else
        store.SetString(Previewer::BASE_DIR, previewer.BaseDir());
    if (shouldSave == 1)
        store.SetInt(Previewer::SHOULD_SAVE, 1);
    else
        store.DeleteKey(Previewer::SHOULD_SAVE);
    // This runs while quitting or being destroyed, so a store that cannot be written is logged and
    // the closing goes on.
    try {
        store.Save();
    } catch (const PreferenceStoreError& e) {
        Log::Error("The previewer's folder could not be stored: {}", e.what());
    }
}

}  // namespace bivio
