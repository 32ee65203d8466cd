// The settings panel and the credits. The panel is a paper card over the dimmed book screen,
// as the dialogs are: a gold rule, "Menu", the ways through the book in the buttons' deep blue
// (one paragraph back, the cover), the news in gold while a new title is announced, then the
// credits and the publisher's entries in the paper's shade, the author's tools, and "Chiudi". The
// credits are a second card over the panel, which they dim in turn.
#include <filesystem>

#include "engine/CanvasGroup.h"
#include "engine/Element.h"
#include "engine/Engine.h"
#include "services/EngineServices.h"
#include "services/Resources.h"
#include "ui/ButtonLook.h"
#include "ui/OpenHyperlinks.h"
#include "ui/PlayerTemplates.h"
#include "ui/ScreenTemplates.h"
#include "ui/Theme.h"
#include "ui/UiBuilder.h"
#include "ui/settings/Credits.h"
#include "ui/settings/SettingsController.h"

namespace bivio::PlayerTemplates {

namespace {

using namespace UiBuilder;

constexpr float CARD_WIDTH = 940;
constexpr float ENTRY_SPACING = 22;
constexpr float SECONDARY_HEIGHT = 100;

// A card in the middle of the layer, as tall as what it holds, under a gold rule. Its group
// lets a card opened over it block its entries.
Element* Card(Element& root, const char* heading) {
    Element* card = Box(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {CARD_WIDTH, 400});
    card->AddComponent<CanvasGroup>();
    Paint(*card, Theme::PAPER, true);
    Column(*card, {64, 64, 72, 56}, ENTRY_SPACING);
    card->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    Element* rule = TopBand(*card, "Rule", 10);
    Paint(*rule, Theme::GOLD);
    rule->AddComponent<LayoutElement>()->ignoreLayout = true;
    Element* title = card->AddChild("Heading");
    Text(*title, heading, Theme::DIALOG_TITLE, Theme::INK, Alignment::Top);
    title->AddComponent<LayoutElement>()->minHeight = 76;
    return card;
}

// A button of the card bound to one operation of `target`.
template <class T>
Button* Entry(Element& card, const char* name, const char* text, T& target, void (T::*action)(),
              ButtonKind kind = ButtonKind::Secondary) {
    Button* button =
        MakeButton(card, name, text, kind, kind == ButtonKind::Primary ? 0 : SECONDARY_HEIGHT);
    Ref<T> t(&target);
    button->OnClick.Add([t, action] {
        if (t) (t.Get()->*action)();
    });
    return button;
}

// A thin line between the card's groups of entries.
Element* Divider(Element& card) {
    Element* line = card.AddChild("Divider");
    Paint(*line, Theme::BUTTON_SECONDARY);
    line->AddComponent<LayoutElement>()->preferredHeight = 3;
    return line;
}

void RegisterPanel(TemplateLibrary& library) {
    library.Register(SETTINGS, [](Element& root) {
        // The book screen under it takes no input while it is up.
        ScreenTemplates::ModalPanel(root, Theme::DIM);
        root.AddComponent<CanvasGroup>();  // faded out of the way on the way to the cover
        auto* settings = root.AddComponent<SettingsController>();
        settings->creditsTemplate = root.GetEngine().Templates().Get(CREDITS);
        Element* card = Card(root, "Menu");

        settings->BackBtn = Entry(*card, "Back", "Torna al paragrafo precedente", *settings,
                                  &SettingsController::Back, ButtonKind::Primary);
        // Shown by the panel for the books that allow going back.
        settings->BackBtn->GetElement().SetActive(false);
        Entry(*card, "GoToCover", "Torna alla copertina", *settings, &SettingsController::GoToCover,
              ButtonKind::Primary);

        // Wired and shown by the panel while a new title is announced.
        Button* news = MakeButton(*card, "News", "Novità: un nuovo libro");
        news->GetElement().GetComponent<Image>()->color = Theme::GOLD;
        if (auto* look = news->GetElement().GetComponent<ButtonLook>()) look->text = Theme::INK;
        ButtonLabel(*news)->color = Theme::INK;
        news->GetElement().SetActive(false);
        settings->NewTitleBtn = news;

        Divider(*card);
        Entry(*card, "Credits", "Crediti", *settings, &SettingsController::CreateCredits);
        settings->ContactGO =
            &Entry(*card, "Contact", "Contattaci", *settings, &SettingsController::ContactUs)
                 ->GetElement();
        settings->ShareGO =
            &Entry(*card, "Share", "Condividi", *settings, &SettingsController::Share)
                 ->GetElement();
        settings->FollowGO =
            &Entry(*card, "Follow", "Seguici", *settings, &SettingsController::Follow)
                 ->GetElement();
        settings->CatalogGO =
            &Entry(*card, "Catalog", "Altri libri", *settings, &SettingsController::Catalog)
                 ->GetElement();

        // The author's tools, for a book played from its author's folder.
        const Resources& res = GetResources(root.GetEngine());
        std::error_code ec;
        const bool author = res.BookFolder() && !std::filesystem::equivalent(
                                                    *res.BookFolder(), res.AppRoot() / "Book", ec);
        settings->navigatorTemplate = root.GetEngine().Templates().Get(NAVIGATOR);
        settings->DividerNavigator = Divider(*card);
        settings->ValidatorBtn = Entry(*card, "Validator", "Anteprima del libro", *settings,
                                       &SettingsController::GoToValidator);
        settings->NavigatorBtn = Entry(*card, "Navigator", "Navigatore dei paragrafi", *settings,
                                       &SettingsController::CreateNavigator);
        for (Element* e : {settings->DividerNavigator.Get(), &settings->ValidatorBtn->GetElement(),
                           &settings->NavigatorBtn->GetElement()})
            e->SetActive(author);

        Divider(*card);
        Entry(*card, "Close", "Chiudi", *settings, &SettingsController::Close);
    });
}

void RegisterCredits(TemplateLibrary& library) {
    library.Register(CREDITS, [](Element& root) {
        // Over the settings panel, whose entries it blocks while it is up.
        ScreenTemplates::ModalPanel(root, Theme::DIM);
        auto* credits = root.AddComponent<Credits>();
        Element* card = Card(root, "Crediti");
        Element* text = card->AddChild("MainTxt");
        credits->MainTxt = Text(*text, "", Theme::DIALOG_BODY, Theme::INK, Alignment::Top);
        // The names are the book's: a description may link them to the people's pages.
        text->AddComponent<OpenHyperlinks>();
        credits->PrivacyGO =
            &Entry(*card, "Privacy", "Privacy", *credits, &Credits::Privacy)->GetElement();
        credits->ApplyGO =
            &Entry(*card, "Apply", "Diventa un autore", *credits, &Credits::Apply)->GetElement();
        Divider(*card);
        Entry(*card, "Close", "Chiudi", *credits, &Credits::Close);
    });
}

}  // namespace

void RegisterSettings(TemplateLibrary& library) {
    RegisterPanel(library);
    RegisterCredits(library);
}

}  // namespace bivio::PlayerTemplates
