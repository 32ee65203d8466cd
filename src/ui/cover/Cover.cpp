#include "ui/cover/Cover.h"

#include <optional>
#include <string>

#include "base/Log.h"
#include "engine/Engine.h"
#include "services/AppInfo.h"
#include "services/EngineServices.h"
#include "services/PreferenceStore.h"
#include "services/RemoteSettings.h"
#include "services/Resources.h"
#include "session/GameManager.h"
#include "ui/AudioManager.h"
#include "ui/UIController.h"
#include "ui/UIManager.h"
#include "ui/cover/CoverParticles.h"
#include "ui/cover/NewTitlePopupController.h"
#include "ui/cover/RemoteSettingBanner.h"

namespace bivio {

void Cover::Awake() {
    particlesTemplate = GetResources(GetEngine()).TryLoadPicture(PARTICLES_PATH);
    if (auto* manager = UIManager::Instance) {
        beforeShow = manager->OnBeforeShow.Add([this](UIController& c) { OnBeforeShow(c); });
        beforeHide = manager->OnBeforeHide.Add([this](UIController& c) { OnBeforeHide(c); });
        afterHide = manager->OnAfterHide.Add([this](UIController& c) {
            if (c.Id() == "Popup")
                if (auto* b = startButton.Get()) b->GetElement().SetActive(true);
        });
    }
}

void Cover::Start() {
    Render();
}

void Cover::OnDestroy() {
    if (auto* manager = UIManager::Instance) {
        manager->OnBeforeShow.Remove(beforeShow);
        manager->OnBeforeHide.Remove(beforeHide);
        manager->OnAfterHide.Remove(afterHide);
    }
}

void Cover::Render() {
    SetCover();
    SetTitle();
    SetAuthor();
    SetVersion();
    SetStoreNotice();
}

void Cover::SetCover() {
    if (auto* image = cover.Get())
        if (PictureRef picture = GetResources(GetEngine()).TryLoadPicture(COVER_PATH)) {
            image->picture = std::move(picture);
            image->color = Color::White();
        }
}

namespace {
// The description of the book being played (an empty one before the game is made).
const Meta& BookMeta() {
    static const Meta none;
    return GameManager::Instance ? *GameManager::Instance->Book().Meta : none;
}
}  // namespace

void Cover::SetTitle() {
    if (auto* text = TitleText.Get()) text->text = BookMeta().Title.value_or("");
    auto* image = title.Get();
    if (!image) return;
    PictureRef picture = GetResources(GetEngine()).TryLoadPicture(TITLE_PATH);
    if (!picture) return;
    image->picture = std::move(picture);
    image->color = Color::White();
    image->SetNativeSize();
    // The picture says the title; the text stays for readers of the screen's text.
    if (auto* text = TitleText.Get()) text->color.a = 0;
}

void Cover::SetAuthor() {
    const auto& author = BookMeta().Author;
    if (auto* label = Author.Get()) label->text = author && !author->empty() ? "di " + *author : "";
}

void Cover::SetVersion() {
    if (auto* label = Version.Get()) label->text = "v" + AppInfo::Version();
}

void Cover::SetStoreNotice() {
    auto* label = StoreNotice.Get();
    if (!label) return;
    // Read at every showing: a save made on the way back to the cover may have changed it.
    std::optional<std::string> problem = PreferenceStore::Current().Problem();
    label->text = problem.value_or("");
    label->GetElement().SetActive(problem.has_value());
}

void Cover::OnBeforeShow(UIController& controller) {
    if (controller.Id() == "Popup") {
        if (auto* b = startButton.Get()) b->GetElement().SetActive(false);
        return;
    }
    if (controller.Id() != "Cover") return;
    shown = true;
    if (auto* b = startButton.Get()) b->GetElement().SetActive(true);
    SetStoreNotice();
    if (AudioManager::Instance) AudioManager::Instance->PlayMusic();
    if (particlesTemplate && !particlesInstance) {
        Element* effect = GetElement().AddChild("Particles");
        effect->rect.Stretch();
        // Above the pictures, below the texts and the button.
        effect->SetSiblingIndex(cover ? cover->GetElement().SiblingIndex() + 1 : 0);
        auto* particles = effect->AddComponent<CoverParticles>();
        particles->sprite = particlesTemplate;
        effect->SetActive(true);
        particlesInstance = effect;
    }
    ShowNewTitlePopup();
    if (RemoteSettings::Instance) RemoteSettings::Instance->FetchIfOlderThan();
}

void Cover::ShowNewTitlePopup() {
    auto* banner = RemoteSettingBanner::Instance;
    if (!banner || !banner->HasNewBanner() || !NewTitlePop.Valid()) return;
    Element* root = GetEngine().Instantiate(NewTitlePop, &GetElement());
    auto* popup = root ? root->GetComponentInChildren<NewTitlePopupController>(true) : nullptr;
    if (!popup) {
        Log::Error("The new-title popup cannot be made");
        if (root) root->Destroy();
        return;
    }
    const std::string picture = banner->GetBannerImageUrl();
    Log::Info("News banner shown on the cover, its picture from {}", picture);
    popup->GetTexture(picture);
}

void Cover::OnBeforeHide(UIController& controller) {
    if (controller.Id() != "Cover") return;
    // Hiding every screen also "hides" the cover when it is not up: the music of a cover
    // that is not shown is not stopped (it may just have been started by the cover's return).
    if (!shown) return;
    shown = false;
    if (AudioManager::Instance) AudioManager::Instance->StopMusic();
    if (auto* effect = particlesInstance.Get()) effect->Destroy();
    particlesInstance.Reset();
}

}  // namespace bivio
