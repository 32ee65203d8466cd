/*
 * Sets up the book screen and makes its dialogs. Waking reads the description and builds the
 * controller, which gets this object as its source of popups; starting then tells the reader what
 * could not be read. Each dialog goes through one template function that instantiates, finds the
 * wanted component and cleans up when it is not there.
 */
#include "ui/BookScreen.h"

#include <stdexcept>

#include "game/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "script/ScriptError.h"
#include "ui/BookView.h"
#include "ui/CharacterFooterController.h"
#include "ui/DialogController.h"
#include "ui/EngineTextResources.h"
#include "ui/ReaderMessage.h"

namespace bivio {

void BookScreen::Awake() {
    if (!bookView) bookView = GetComponent<BookView>();
    if (!textResources) textResources = std::make_shared<EngineTextResources>(GetEngine());
    meta = std::make_unique<MetaController>(textResources);
    // A failure is kept as text instead of leaving Awake, so the controller is still built and
    // Start can report the problem.
    try {
        meta->Init();
    } catch (const ScriptError& e) {
        metaError = e.Diagnostic();
    } catch (const std::exception& e) {
        metaError = e.what();
    }
    if (metaError) Log::Error("The description of the book cannot be read: {}", *metaError);
    // Without a view no controller is made, and Controller() returns null.
    if (auto* view = bookView.Get())
        controller = std::make_unique<BookController>(*view, *this, textResources);
}

void BookScreen::Start() {
    // LoadError also takes in the footer's error, which that component sets in its own Awake, so
    // the question is asked here and not in Awake.
    if (auto problem = LoadError())
        if (ReaderMessage::Instance)
            ReaderMessage::Instance->Tell(ReaderMessage::BOOK_UNREADABLE + "\n\n" + *problem);
}

void BookScreen::OnDestroy() {
    controller.reset();
}

std::optional<std::string> BookScreen::LoadError() const {
    std::string problems = metaError.value_or("");
    if (auto* footer = GetComponentInChildren<CharacterFooterController>(true))
        if (const auto& e = footer->LoadError()) problems += (problems.empty() ? "" : "\n") + *e;
    if (problems.empty()) return std::nullopt;
    return problems;
}

template <class T>
T* BookScreen::Create(const Template& tmpl) {
    Element* canvas = GetEngine().FindWithTag(GameManager::UICANVAS_TAG);
    Element* root = GetEngine().Instantiate(tmpl, canvas ? canvas : &GetElement());
    if (!root) return nullptr;
    // Only the root's own components are tried. The dynamic cast lets T be an interface such as
    // IScore, matched by whichever component implements it.
    for (Component* c : root->Components())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    Log::Error("The template {} does not carry what it is made for", tmpl.name);
    // Otherwise the unusable instance would stay under the canvas.
    root->Destroy();
    return nullptr;
}

IInputDialog& BookScreen::CreateInputDialog() {
    if (auto* dialog = Create<DialogController>(inputDialogTemplate)) return *dialog;
    // The caller gets a reference, so a failure cannot be returned as null and is thrown.
    throw std::logic_error("The input dialog cannot be made");
}

IMinigameDice& BookScreen::CreateMinigameDice() {
    if (auto* dice = Create<IMinigameDice>(diceTemplate)) return *dice;
    throw std::logic_error("The dice test cannot be made");
}

IBadgeEarned& BookScreen::CreateBadgeEarned() {
    if (auto* badge = Create<IBadgeEarned>(badgeTemplate)) return *badge;
    throw std::logic_error("The badge popup cannot be made");
}

IScore& BookScreen::CreateScore() {
    if (auto* score = Create<IScore>(scoreTemplate)) return *score;
    throw std::logic_error("The score screen cannot be made");
}

}  // namespace bivio
