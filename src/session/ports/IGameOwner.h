// What the book controller needs of the game it drives: the game state, the play state for
// each move, the history, the checkpoint save, the ending, the drawing of a paragraph, and
// one change of the game at a time that a failure undoes. The game manager implements it.
#pragma once

#include <functional>
#include <memory>

#include "base/Event.h"
#include "model/EndOfTheStory.h"
#include "model/GameStatus.h"
#include "model/IGetSet.h"
#include "model/Page.h"
#include "rules/GameState.h"
#include "rules/Step.h"

namespace bivio {

// What kind of change a failure undoes: it decides what the reader is told and whether
// the paragraph is drawn again.
enum class GameChange { PageChange, Start };

class IGameOwner : public IEntityProvider {
  public:
    virtual GameState GetState() const = 0;
    // Runs `change` as one step of the game; a call inside another joins it. False when it
    // failed (and was undone).
    virtual bool Transact(GameChange kind, const std::function<void()>& change) = 0;
    // The play state handed to a move of the rules, and taken back from it.
    virtual PlayState TakePlayState(std::shared_ptr<Choice> lastChoice) = 0;
    virtual void PutPlayState(PlayState next) = 0;
    virtual void UpdateHistory(GameStatus copy) = 0;
    virtual bool SaveCheckpoint() = 0;
    // The story ends: the cover comes back when `coverAfter` is raised (the closing card's
    // close), at once without one.
    virtual void OnEndOfTheStoryHandler(const std::shared_ptr<EndOfTheStory>& choice,
                                        Event<>* coverAfter = nullptr) = 0;
    virtual void RenderBookElements(const Page& page, const FooterAction& footer) = 0;
};

}  // namespace bivio
