// The book screen's own object: when it is made it reads the book description and starts the
// book controller with the view and the dialogs of this screen; it makes the dialogs and
// popups the controller asks for from their templates, under the screen's canvas.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/BookController.h"
#include "game/IBookPopups.h"
#include "platform/Component.h"
#include "platform/TemplateLibrary.h"
#include "script/MetaController.h"
#include "script/TextResources.h"

namespace bivio {

class BookView;

class BookScreen : public Behaviour, public IBookPopups {
  public:
    // Each carries the component of its kind (DialogController, an IMinigameDice, an
    // IBadgeEarned, an IScore) on its root.
    Template inputDialogTemplate;
    Template diceTemplate;
    Template badgeTemplate;
    Template scoreTemplate;
    Ref<BookView> bookView;
    // Where the book's files are read from (the engine's resources when not set).
    std::shared_ptr<ITextResources> textResources;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    IInputDialog& CreateInputDialog() override;
    IMinigameDice& CreateMinigameDice() override;
    IBadgeEarned& CreateBadgeEarned() override;
    IScore& CreateScore() override;

    BookController* Controller() const { return controller.get(); }
    // Why the description or the characters could not be read (none when they could).
    std::optional<std::string> LoadError() const;

  private:
    template <class T>
    T* Create(const Template& tmpl);
    std::unique_ptr<MetaController> meta;
    std::unique_ptr<BookController> controller;
    std::optional<std::string> metaError;
};

}  // namespace bivio
