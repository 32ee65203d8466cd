#include "ui/ReaderMessage.h"

#include "game/GameManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "ui/MessageDialog.h"
#include "ui/UIController.h"
#include "ui/UIManager.h"

namespace bivio {

ReaderMessage* ReaderMessage::Instance = nullptr;

void ReaderMessage::Awake() {
    if (!Instance) Instance = this;
}

void ReaderMessage::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ReaderMessage::Tell(const std::string& message, bool endsReading) {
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
    dialog->Render(TITLE, message, endsReading ? TO_COVER : OK);
    if (endsReading) dialog->OnClose.Add([this] { ReturnToCover(); });
}

int ReaderMessage::Open() const {
    int n = 0;
    for (Element* root : GetEngine().Roots())
        root->ForEachInHierarchy([&](Element& e) {
            if (auto* d = e.GetComponent<MessageDialog>(); d && !e.IsDestroyRequested()) ++n;
        });
    return n;
}

void ReaderMessage::ReturnToCover() {
    GameManager* game = GameManager::Instance;
    if (!game) return;
    UIController* book = UIManager::Find("Book");
    bool reading = book && book->cg && book->cg->Alpha() > 0;
    if (!reading || game->GetState() != GameState::STARTED) return;
    // The paragraph still shown is the one the reader continues from.
    game->SaveCurrent();
    game->StartRoutine(game->GoToCover());
}

}  // namespace bivio
