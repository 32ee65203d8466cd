/*
 * Writes the credits of the current book once, when the panel starts, and passes its two outreach
 * buttons on to a Social made for each press.
 */
#include "ui/settings/Credits.h"

#include "session/GameManager.h"
#include "ui/UrlOpener.h"

namespace bivio {

std::string Credits::Text(const Meta& meta) {
    return "\n<b>Testi</b>\n" + meta.Author.value_or(DEFAULT_NAME) + "\n\n<b>Illustrazioni</b>\n" +
           meta.Graphic.value_or(DEFAULT_NAME) + "\n\n<b>Musiche</b>\n" +
           meta.Music.value_or(DEFAULT_NAME) + "\n\n<b>Creato da</b>\nLumeria Corvane\n\n";
}

void Credits::Start() {
    // Stands in when there is no game or the book has no description, so all three names fall back
    // to the default. It is static and outlives the reference bound below.
    static const Meta none;
    GameManager* game = GameManager::Instance;
    const Meta& meta = game && game->Book().Meta ? *game->Book().Meta : none;
    if (auto* label = MainTxt.Get()) label->text = Text(meta);
    Social social = MakeSocial();
    if (auto* e = PrivacyGO.Get()) e->SetActive(social.HasPrivacy());
    if (auto* e = ApplyGO.Get()) e->SetActive(social.HasMail());
}

Social Credits::MakeSocial() const {
    return Social(settings, opener ? *opener : IUrlOpener::Current(), AppInfo::ProductName());
}

void Credits::Privacy() {
    MakeSocial().Privacy();
}

void Credits::Apply() {
    MakeSocial().Apply();
}

void Credits::Close() {
    GetElement().Destroy();
}

}  // namespace bivio
