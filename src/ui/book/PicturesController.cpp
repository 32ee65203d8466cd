#include "ui/book/PicturesController.h"

#include "engine/Engine.h"
#include "services/EngineServices.h"
#include "session/GameManager.h"

namespace bivio {

std::optional<PictureMap> PicturesController::Pictures;

namespace {
// The library is process-wide state: it goes when the app's class-wide state is reset, so
// that no test or later run sees pictures of an earlier book.
const bool registered = [] {
    StaticEvents::Register([] { PicturesController::Pictures.reset(); });
    return true;
}();
}  // namespace

void PicturesController::Awake() {
    (void)registered;
}

void PicturesController::Listen(GameManager& game) {
    if (auto* before = listened.Get()) before->OnGameStarting.Remove(gameStartingHandler);
    listened = &game;
    gameStartingHandler = game.OnGameStarting.Add([this] { OnGameStartingHandler(); });
}

void PicturesController::OnDestroy() {
    if (auto* game = listened.Get()) game->OnGameStarting.Remove(gameStartingHandler);
}

void PicturesController::Init() {
    Pictures = InitPictures(picturesFolderPath);
}

PictureMap PicturesController::InitPictures(const std::string& folderPath) {
    return PicturesLoader::LoadFromPath(GetResources(GetEngine()), folderPath);
}

PictureRef PicturesController::Find(const std::string& name) {
    if (!Pictures) return nullptr;
    auto it = Pictures->find(name);
    return it == Pictures->end() ? nullptr : it->second;
}

}  // namespace bivio
