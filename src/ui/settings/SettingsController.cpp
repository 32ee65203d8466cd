/*
 * Drives the settings panel: Start decides which entries apply, Update keeps the back button in
 * step with the game, and the remaining methods carry out one entry each. Book, banner and screen
 * manager are reached through their global instances, each tested for null at the point of use.
 * Leaving for another screen is the one operation that spans several frames, so it runs as a
 * routine on the screen manager, guarded by the leaving flag.
 */
#include "ui/settings/SettingsController.h"

#include "base/Log.h"
#include "engine/CanvasGroup.h"
#include "engine/Engine.h"
#include "session/GameManager.h"
#include "ui/UIManager.h"
#include "ui/UrlOpener.h"
#include "ui/cover/RemoteSettingBanner.h"

namespace bivio {

namespace {

void Show(const Ref<Element>& e, bool shown) {
    if (auto* element = e.Get()) element->SetActive(shown);
}

}  // namespace

void SettingsController::Start() {
    GameManager* game = GameManager::Instance;
    const BookData* book = game ? &game->Book() : nullptr;
    // Read once; a book that gains or loses its history while the panel is open is not noticed.
    hasHistory = book && book->Meta && book->Meta->HasHistory;
    if (auto* back = BackBtn.Get(); back && hasHistory) {
        back->GetElement().SetActive(true);
        // Sets the usable state at once, so the button is right before the first Update.
        RefreshBack();
    }
    if (auto* news = NewTitleBtn.Get()) {
        auto* banner = RemoteSettingBanner::Instance;
        bool pending = banner && banner->HasNewBanner();
        news->GetElement().SetActive(pending);
        // The handler is added only when the entry is shown. The banner is not asked again, so one
        // that turns up later does not bring the entry back.
        if (pending) {
            Ref<SettingsController> self(this);
            news->OnClick.Add([self] {
                if (self) self->OpenNews();
            });
        }
    }
    Social social = MakeSocial();
    Show(ContactGO, social.HasMail());
    Show(ShareGO, social.HasShare());
    Show(FollowGO, social.HasFollow());
    Show(CatalogGO, social.HasCatalog());
}

void SettingsController::Update() {
    RefreshBack();
}

// Runs every frame, and returns at once for books without history. Without a game the button is
// disabled.
void SettingsController::RefreshBack() {
    if (!hasHistory) return;
    if (auto* back = BackBtn.Get())
        back->interactable = GameManager::Instance && GameManager::Instance->CanGoBack();
}

IUrlOpener& SettingsController::Opener() const {
    return opener ? *opener : IUrlOpener::Current();
}

Social SettingsController::MakeSocial() const {
    return Social(settings, Opener(), AppInfo::ProductName());
}

void SettingsController::Back() {
    if (auto* game = GameManager::Instance) game->Back();
}

void SettingsController::GoToCover() {
    if (leaving) return;
    // Set before the routine starts, so a second press, here or on the previewer entry, cannot
    // start another change of screen. It is cleared only when there is no manager to run the
    // routine, which leaves the entry usable for another try.
    leaving = true;
    if (auto* manager = UIManager::Instance) {
        manager->StartRoutine(GoTo(Ref<SettingsController>(this), "Cover"));
        return;
    }
    Log::Error("No screen manager: the settings panel cannot return to the cover");
    leaving = false;
}

void SettingsController::GoToValidator() {
    if (leaving) return;
    leaving = true;
    if (auto* manager = UIManager::Instance) {
        manager->StartRoutine(GoTo(Ref<SettingsController>(this), "Previewer"));
        return;
    }
    Log::Error("No screen manager: the settings panel cannot open the previewer");
    leaving = false;
}

void SettingsController::CreateNavigator() {
    // Over every screen: the last child of the screens' canvas.
    UIManager* screens = UIManager::Instance;
    // Without a screens' canvas the navigator goes beside the panel, under the panel's own parent,
    // rather than inside it, so closing the panel does not take it away.
    Element* canvas = screens && screens->canvas ? &screens->canvas->GetElement() : nullptr;
    if (!GetEngine().Instantiate(navigatorTemplate, canvas ? canvas : GetElement().Parent()))
        Log::Error("The navigator cannot be shown");
}

// The panel comes as a Ref and the screen name by value because the routine outlives the call that
// started it: a reference to either could dangle after the first wait.
Routine SettingsController::GoTo(Ref<SettingsController> panel, std::string screen) {
    if (auto* game = GameManager::Instance) game->SaveCurrent();
    if (auto* p = panel.Get())
        if (auto* layer = p->GetComponent<CanvasGroup>()) {
            // Invisible and deaf to input from here on, but not destroyed yet: the panel goes only
            // once the new screen is up.
            layer->SetAlpha(0);
            layer->blocksRaycasts = false;
            layer->interactable = false;
        }
    if (auto* manager = UIManager::Instance) {
        co_await manager->HideAll();
        co_await manager->Show(screen);
    }
    // Fetched again instead of reusing the earlier pointer, since the panel may have been
    // destroyed during the waits.
    if (auto* p = panel.Get()) p->GetElement().Destroy();
}

// Made under the panel's own element, so the credits disappear with the panel.
void SettingsController::CreateCredits() {
    if (!GetEngine().Instantiate(creditsTemplate, &GetElement()))
        Log::Error("The credits cannot be shown");
}

void SettingsController::ContactUs() {
    MakeSocial().ContactUs();
}

void SettingsController::Share() {
    MakeSocial().Share();
}

void SettingsController::Follow() {
    MakeSocial().FollowFacebook();
}

void SettingsController::Catalog() {
    MakeSocial().Catalog();
}

void SettingsController::OpenNews() {
    // Uses the same opener as the outreach entries, so replacing that one redirects the news link
    // too.
    if (auto* banner = RemoteSettingBanner::Instance) banner->OpenBannerLink(Opener());
}

void SettingsController::Close() {
    GetElement().Destroy();
}

}  // namespace bivio
