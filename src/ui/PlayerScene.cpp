/*
 * Builds the player's long-lived objects in one pass and hands back pointers to the game, the
 * screen manager and the message service. Each step leans on the ones before it: templates are
 * registered before they are instantiated, the screens exist before the book screen is searched
 * for its parts, and those parts become the ports the game session is built over.
 */
#include "ui/PlayerScene.h"

#include "base/Assert.h"
#include "engine/Engine.h"
#include "services/RemoteSettings.h"
#include "session/GameManager.h"
#include "session/GameSession.h"
#include "ui/EngineTextResources.h"
#include "ui/PlayerTemplates.h"
#include "ui/ReaderMessage.h"
#include "ui/ScreenTemplates.h"
#include "ui/UIController.h"
#include "ui/UIManager.h"
#include "ui/UIScreens.h"
#include "ui/book/BookScreen.h"
#include "ui/book/BookView.h"
#include "ui/book/CharacterFooterController.h"
#include "ui/book/HeaderController.h"
#include "ui/book/PicturesController.h"
#include "ui/cover/RemoteSettingBanner.h"

namespace bivio {

PlayerScene PlayerScene::Build(Engine& engine) {
    PlayerTemplates::RegisterAll(engine.Templates());
    engine.Instantiate(ScreenTemplates::AUDIO);

    PlayerScene scene;
    Element* root = engine.CreateRoot("Game");
    auto* screenPort = root->AddComponent<UIScreens>();
    // The news banner listens to the remote settings for the whole run.
    root->AddComponent<RemoteSettings>();
    root->AddComponent<RemoteSettingBanner>();

    Element* messages = engine.Instantiate(PlayerTemplates::READER_MESSAGE);
    scene.message = messages ? messages->GetComponent<ReaderMessage>() : nullptr;

    engine.Instantiate(ScreenTemplates::UI);
    // Read only after the UI template is instantiated, because that template is what adds the
    // UIManager.
    scene.screens = UIManager::Instance;

    // The game plays on the book screen.
    UIController* bookScreen = UIManager::Find(ScreenTemplates::BOOK);
    // A missing screen, popup component or view all end as a null view, so the single check below
    // covers the three.
    Element* book = bookScreen ? &bookScreen->GetElement() : nullptr;
    auto* popups = book ? book->GetComponent<BookScreen>() : nullptr;
    auto* view = popups ? popups->bookView.Get() : nullptr;
    // On this path the scene comes back with its screens and message set but `game` still null, so
    // callers must check it.
    if (!BIVIO_VERIFY(view, "the book screen has no book view")) return scene;
    GamePorts ports;
    ports.view = view;
    ports.popups = popups;
    ports.header = book->GetComponentInChildren<HeaderController>(true);
    ports.footer = book->GetComponentInChildren<CharacterFooterController>(true);
    ports.screens = screenPort;
    ports.message = scene.message;
    scene.game = &GameSession::Build(*root, std::make_shared<EngineTextResources>(engine), ports);
    if (auto* pictures = book->GetComponent<PicturesController>()) pictures->Listen(*scene.game);
    return scene;
}

}  // namespace bivio
