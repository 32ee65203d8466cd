// Keeps the picture library of the running game: at every game start it loads the book's
// picture folder whole, so that drawing a paragraph costs two lookups.
#pragma once

#include <optional>
#include <string>

#include "base/Event.h"
#include "engine/Component.h"
#include "ui/book/PicturesLoader.h"

namespace bivio {

class GameManager;

class PicturesController : public Behaviour {
  public:
    // The library of the running game, shared by the whole process: absent until the first
    // game starts, replaced whole at every start.
    static std::optional<PictureMap> Pictures;
    // Where the book's pictures are.
    std::string picturesFolderPath = "Book/Pix";

    void Awake() override;
    void OnDestroy() override;

    // Loads the pictures at every start of `game`'s games.
    void Listen(GameManager& game);
    void OnGameStartingHandler() { Init(); }
    void Init();
    PictureMap InitPictures(const std::string& folderPath);

    // The picture of that name in the library (none when it has none).
    static PictureRef Find(const std::string& name);

  private:
    Ref<GameManager> listened;
    HandlerId gameStartingHandler = 0;
};

}  // namespace bivio
