#include "ui/PlayerScene.h"

#include "game/GameManager.h"
#include "platform/Engine.h"
#include "ui/PlayerTemplates.h"
#include "ui/ReaderMessage.h"
#include "ui/ScreenTemplates.h"
#include "ui/UIManager.h"
#include "ui/UIScreens.h"

namespace bivio {

PlayerScene PlayerScene::Build(Engine& engine) {
    PlayerTemplates::RegisterAll(engine.Templates());
    engine.Instantiate(ScreenTemplates::AUDIO);

    PlayerScene scene;
    Element* root = engine.CreateRoot("Game");
    scene.game = root->AddComponent<GameManager>();
    scene.game->SetScreens(root->AddComponent<UIScreens>());

    Element* messages = engine.Instantiate(PlayerTemplates::READER_MESSAGE);
    scene.message = messages ? messages->GetComponent<ReaderMessage>() : nullptr;
    scene.game->SetReaderMessage(scene.message);

    engine.Instantiate(ScreenTemplates::UI);
    scene.screens = UIManager::Instance;
    return scene;
}

}  // namespace bivio
