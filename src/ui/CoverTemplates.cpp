// The splash, the cover and the start popup. The cover is the book's cover picture on a dark
// ground, the title picture (or the title in large type) in its upper part, the author under
// it, and a gold button to start; the popup is a paper card with the three ways to read.
#include "platform/AppInfo.h"
#include "platform/Element.h"
#include "platform/Engine.h"
#include "ui/ButtonLook.h"
#include "ui/Cover.h"
#include "ui/CoverUIController.h"
#include "ui/FadingUIController.h"
#include "ui/FitInParent.h"
#include "ui/PlayerTemplates.h"
#include "ui/PopupUIController.h"
#include "ui/PopupView.h"
#include "ui/ScreenTemplates.h"
#include "ui/Theme.h"
#include "ui/UIManager.h"
#include "ui/UiBuilder.h"

namespace bivio::PlayerTemplates {

namespace {

using namespace UiBuilder;
using ScreenTemplates::Screen;

}  // namespace

void RegisterCover(TemplateLibrary& library) {
    library.Register(ScreenTemplates::SPLASH, [](Element& root) {
        Screen<SplashUIController>(root);
        Paint(root, Theme::BAND, true);
        Element* name = Box(root, "Name", {0, 0.5f}, {1, 0.5f}, {-160, 140}, {0, 40});
        Text(*name, AppInfo::ProductName(), 120, Theme::GOLD, Alignment::Center);
        Element* rule = Box(root, "Rule", {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 4}, {0, -50});
        Paint(*rule, Theme::GOLD);
        Element* line = Box(root, "Line", {0, 0.5f}, {1, 0.5f}, {-160, 60}, {0, -100});
        Text(*line, "libri-gioco", 36, Theme::BAND_TEXT, Alignment::Center);
    });

    library.Register(ScreenTemplates::COVER, [](Element& root) {
        auto* screen = Screen<CoverUIController>(root);
        Paint(root, Theme::BAND, true);
        auto* cover = root.AddComponent<Cover>();

        Element* art = Fill(root, "CoverArt");
        cover->cover = Paint(*art, Color::Clear());
        cover->cover->preserveAspect = true;

        // The title picture keeps its own size, shrunk to the width of the cover if need be.
        Element* titleBox = Box(root, "TitleBox", {0, 0.74f}, {1, 0.74f}, {-120, 520});
        Element* titleArt = Box(*titleBox, "TitleArt", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
        cover->title = Paint(*titleArt, Color::Clear());
        titleArt->AddComponent<FitInParent>();
        cover->TitleText =
            Text(*Fill(*titleBox, "TitleText"), "", 88, Theme::GOLD, Alignment::Center);

        Element* author = Box(root, "Author", {0, 0.74f}, {1, 0.74f}, {-160, 70}, {0, -300});
        cover->Author = Text(*author, "", 44, Theme::BAND_TEXT, Alignment::Center);

        Element* start = Box(root, "StartBox", {0.5f, 0.16f}, {0.5f, 0.16f}, {700, 150});
        Button* button = MakeButton(*start, "Start", "Inizia a leggere");
        button->GetElement().rect.Stretch();
        button->GetElement().GetComponent<Image>()->color = Theme::GOLD;
        if (auto* look = button->GetElement().GetComponent<ButtonLook>()) look->text = Theme::INK;
        ButtonLabel(*button)->color = Theme::INK;
        ButtonLabel(*button)->fontSize = 46;
        screen->button = button;
        cover->startButton = button;

        // What keeps progress from being saved, between the button and the version.
        Element* notice = Box(root, "StoreNotice", {0, 0}, {1, 0}, {-160, 130}, {0, 156});
        cover->StoreNotice = Text(*notice, "", Theme::SMALL, Theme::GOLD, Alignment::Center);
        // A long path shrinks the type rather than run into the version.
        cover->StoreNotice->autoSizeMin = 22;
        cover->StoreNotice->autoSizeMax = Theme::SMALL;
        notice->SetActive(false);

        Element* version = Box(root, "Version", {0, 0}, {1, 0}, {-80, 60}, {0, 50});
        cover->Version = Text(*version, "", Theme::SMALL, Theme::BAND_TEXT, Alignment::Right);
    });

    library.Register(ScreenTemplates::POPUP, [](Element& root) {
        auto* popup = Screen<PopupUIController>(root);
        // Drops from above the top edge and rises back out of sight.
        float above = root.GetEngine().screenSize.y * 1.5f;
        popup->Y1 = above;
        popup->Y2 = above;

        Element* card = Box(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {880, 600}, {0, -40});
        Paint(*card, Theme::PAPER, true);
        Column(*card, {64, 64, 76, 60}, 30);
        card->AddComponent<ContentSizeFitter>()->verticalFit =
            ContentSizeFitter::FitMode::PreferredSize;
        Element* rule = TopBand(*card, "Rule", 10);
        Paint(*rule, Theme::GOLD);
        rule->AddComponent<LayoutElement>()->ignoreLayout = true;
        Text(*card->AddChild("Heading"), "Come vuoi leggere?", Theme::DIALOG_TITLE, Theme::INK,
             Alignment::Top);

        auto* view = root.AddComponent<PopupView>();
        view->NewGameBtn = MakeButton(*card, "NewGame", "Nuova partita");
        view->ContinueBtn = MakeButton(*card, "Continue", "Continua la lettura");
        view->CheckpointBtn = MakeButton(*card, "Checkpoint", "Riparti dall'Area Sicura");
        Button* back = MakeButton(*card, "Back", "Indietro", ButtonKind::Secondary, 100);
        back->OnClick.Add([] {
            if (auto* m = UIManager::Instance) m->StartRoutine(m->Hide("Popup"));
        });
    });
}

}  // namespace bivio::PlayerTemplates
