/*
 * Shows notices as dialogs built from a template and remembers each one with its text and the
 * screen it was opened over. Tell and Inform both go through Show, which drops closed entries,
 * refuses a repeat, opens the dialog and makes sure the screen manager's hide events are followed.
 * Those events lead to DismissOver, which takes down the notices of the screen that went. A notice
 * that ends the reading leads to ReturnToCover when it is closed.
 */
#include "ui/ReaderMessage.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/Engine.h"
#include "session/GameManager.h"
#include "ui/UIController.h"
#include "ui/UIManager.h"
#include "ui/dialogs/MessageDialog.h"

namespace bivio {

ReaderMessage* ReaderMessage::Instance = nullptr;

namespace {

// The topmost screen that is on: later screens are drawn above earlier ones.
UIController* TopScreen() {
    UIController* top = nullptr;
    for (const auto& name : UIManager::Names())
        if (UIController* screen = UIManager::Find(name); screen && screen->IsOn()) top = screen;
    return top;
}

}  // namespace

void ReaderMessage::Awake() {
    // The first instance keeps the slot, and only that one clears it in OnDestroy.
    if (!Instance) Instance = this;
}

void ReaderMessage::OnDestroy() {
    StopListening();
    if (Instance == this) Instance = nullptr;
}

void ReaderMessage::Tell(const std::string& message, Notice kind) {
    Show(TITLE, message, kind == Notice::EndsReading ? TO_COVER : OK, kind);
}

void ReaderMessage::Withdraw(const std::string& message) {
    // The entry itself stays in the list; the next Show erases it once its dialog is closed or
    // gone.
    for (const Shown& n : notices)
        if (n.message == message)
            if (MessageDialog* dialog = n.dialog.Get()) dialog->Dismiss();
}

void ReaderMessage::Inform(const std::string& title, const std::string& message) {
    Show(title, message, "OK", Notice::OnScreen);
}

void ReaderMessage::Show(const std::string& title, const std::string& message,
                         const std::string& button, Notice kind) {
    // Must come before the search for a repeat, or a message already closed could block its own
    // return. The search compares the text alone, so a repeat with another title or kind is
    // dropped too.
    std::erase_if(notices, [](const Shown& n) { return !n.dialog || n.dialog->IsClosed(); });
    for (const Shown& n : notices)
        if (n.message == message) return;  // still on screen

    // Over every screen: the last child of the screens' canvas.
    Element* canvas = UIManager::Instance && UIManager::Instance->canvas
                          ? &UIManager::Instance->canvas->GetElement()
                          : &GetElement();
    Element* root = GetEngine().Instantiate(messageTemplate, canvas);
    auto* dialog = root ? root->GetComponent<MessageDialog>() : nullptr;
    if (!dialog) {
        Log::Error("The message to the reader cannot be shown: {}", message);
        return;
    }
    const bool endsReading = kind == Notice::EndsReading;
    dialog->Render(title, message, button);
    if (endsReading) dialog->OnClose.Add([this] { ReturnToCover(); });
    // An UntilRead notice is stored with no screen, so DismissOver never matches it and no hide
    // takes it down.
    notices.push_back({dialog, message, kind == Notice::UntilRead ? nullptr : TopScreen()});
    Listen();
}

int ReaderMessage::Open() const {
    // Counts the dialogs found in the element tree, not the entries in `notices`, and leaves out
    // those already due to be destroyed.
    int n = 0;
    for (Element* root : GetEngine().Roots())
        root->ForEachInHierarchy([&](Element& e) {
            if (auto* d = e.GetComponent<MessageDialog>(); d && !e.IsDestroyRequested()) ++n;
        });
    return n;
}

void ReaderMessage::Listen() {
    UIManager* now = UIManager::Instance;
    // Show calls this for each new notice, so without this test the handlers would be added again
    // every time.
    if (manager == now) return;
    StopListening();
    if (!now) return;
    manager = now;
    // The end of a hide too: a notice told while its screen was already fading out.
    auto gone = [this](UIController& screen) { DismissOver(screen); };
    beforeHide = now->OnBeforeHide.Add(gone);
    afterHide = now->OnAfterHide.Add(gone);
}

void ReaderMessage::StopListening() {
    // The manager may be gone by now, and its handlers with it.
    if (UIManager* m = manager.Get()) {
        m->OnBeforeHide.Remove(beforeHide);
        m->OnAfterHide.Remove(afterHide);
    }
    manager = nullptr;
}

void ReaderMessage::DismissOver(const UIController& screen) {
    for (const Shown& n : notices)
        if (n.over == &screen)
            if (MessageDialog* dialog = n.dialog.Get()) dialog->Dismiss();
}

void ReaderMessage::ReturnToCover() {
    GameManager* game = GameManager::Instance;
    if (!game) return;
    UIController* book = UIManager::Find("Book");
    // Any alpha above 0 counts as reading, so a book still fading qualifies.
    bool reading = book && book->cg && book->cg->Alpha() > 0;
    if (!reading || game->GetState() != GameState::STARTED) return;
    // The paragraph still shown is the one the reader continues from.
    game->SaveCurrent();
    game->StartRoutine(game->GoToCover());
}

}  // namespace bivio
