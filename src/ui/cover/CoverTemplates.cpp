// The splash, the cover, the start popup and the new-title popup. The cover is the book's cover
// picture on a dark ground, the title picture (or the title in large type) in its upper part,
// the author under it, and a gold button to start; the start popup is a paper card with the
// three ways to read; the new-title popup a paper card over the dimmed cover with the banner's
// picture and the three answers to it.
#include "engine/CanvasGroup.h"
#include "engine/Element.h"
#include "engine/Engine.h"
#include "services/AppInfo.h"
#include "services/EngineServices.h"
#include "services/Resources.h"
#include "ui/ButtonLook.h"
#include "ui/FadingUIController.h"
#include "ui/FitInParent.h"
#include "ui/PlayerTemplates.h"
#include "ui/ScreenTemplates.h"
#include "ui/Theme.h"
#include "ui/UIManager.h"
#include "ui/UiBuilder.h"
#include "ui/cover/Cover.h"
#include "ui/cover/CoverUIController.h"
#include "ui/cover/NewTitlePopupController.h"
#include "ui/cover/NewTitlePopupView.h"
#include "ui/cover/PopupUIController.h"
#include "ui/cover/PopupView.h"
#include "ui/dialogs/Modal.h"

namespace bivio::PlayerTemplates {

namespace {

using namespace UiBuilder;
using ScreenTemplates::Screen;

constexpr float CARD_WIDTH = 940;
// The room of the banner's picture: a picture larger than this is shrunk into it.
constexpr Vec2 PICTURE_BOX{812, 508};

template <void (NewTitlePopupController::*action)()>
Button* PopupButton(Element& parent, const char* name, const char* text,
                    NewTitlePopupController& popup, ButtonKind kind = ButtonKind::Secondary) {
    Button* button = MakeButton(parent, name, text, kind, kind == ButtonKind::Primary ? 0 : 100);
    Ref<NewTitlePopupController> p(&popup);
    button->OnClick.Add([p] {
        if (p) (p.Get()->*action)();
    });
    return button;
}

void BuildNewTitlePopup(Element& root) {
    // The dimmed cover takes the clicks meant for what is under it while the popup is shown.
    root.rect.Stretch();
    Paint(root, Theme::DIM, true);
    auto* view = root.AddComponent<NewTitlePopupView>();
    view->layer = root.AddComponent<CanvasGroup>();
    view->modal = root.AddComponent<Modal>();
    view->modal->SetEnabled(false);
    auto* popup = root.AddComponent<NewTitlePopupController>();
    popup->view = view;

    Element* card = Box(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {CARD_WIDTH, 400});
    Paint(*card, Theme::PAPER, true);
    Column(*card, {64, 64, 72, 56}, 26);
    card->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    Element* rule = TopBand(*card, "Rule", 10);
    Paint(*rule, Theme::GOLD);
    rule->AddComponent<LayoutElement>()->ignoreLayout = true;
    Text(*card->AddChild("Heading"), "Novità", Theme::SMALL, Theme::INK_SOFT, Alignment::Top);
    Text(*card->AddChild("Title"), "Un nuovo libro ti aspetta", Theme::DIALOG_TITLE, Theme::INK,
         Alignment::Top);

    Element* box = card->AddChild("PictureBox");
    auto* hint = box->AddComponent<LayoutElement>();
    hint->minHeight = hint->preferredHeight = PICTURE_BOX.y;
    Element* picture = Box(*box, "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, PICTURE_BOX);
    auto* image = Paint(*picture, Color::White());
    image->preserveAspect = true;
    // Until the banner's own picture comes, and when it does not.
    image->picture =
        GetResources(root.GetEngine()).TryLoadPicture(NewTitlePopupView::PLACEHOLDER_PATH);
    picture->AddComponent<FitInParent>();
    view->picture = image;

    PopupButton<&NewTitlePopupController::Store>(*card, "Store", "Scopri il libro", *popup,
                                                 ButtonKind::Primary);
    Element* row = card->AddChild("Buttons");
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 28;
    layout->childForceExpandHeight = false;
    for (Button* b :
         {PopupButton<&NewTitlePopupController::Close>(*row, "Close", "Più tardi", *popup),
          PopupButton<&NewTitlePopupController::Delete>(*row, "Delete", "Non mi interessa",
                                                        *popup)})
        if (auto* h = b->GetElement().GetComponent<LayoutElement>()) {
            // Equal halves, whatever their texts.
            h->preferredWidth = 1;
            h->flexibleWidth = 1;
        }
}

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
        cover->NewTitlePop = root.GetEngine().Templates().Get(NEW_TITLE_POPUP);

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
        start->AddComponent<CanvasGroup>();  // a popup over the cover blocks it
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

    library.Register(NEW_TITLE_POPUP, BuildNewTitlePopup);

    library.Register(ScreenTemplates::POPUP, [](Element& root) {
        auto* popup = Screen<PopupUIController>(root);
        // Drops from above the top edge and rises back out of sight.
        float above = root.GetEngine().screenSize.y * 1.5f;
        popup->Y1 = above;
        popup->Y2 = above;

        // The dimmed cover under the card: it reaches far below the screen, so that it covers
        // the cover while the popup drops in from above and rises out again.
        Element* dim = Box(root, "Dim", {0, 0}, {1, 1}, {0, 4 * 1920.0f}, {0, 0}, {0.5f, 1});
        Paint(*dim, Theme::DIM, true);

        Element* card = Box(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {880, 600}, {0, -40});
        card->AddComponent<CanvasGroup>();  // the question over it blocks its buttons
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
        view->confirmTemplate = root.GetEngine().Templates().Get(YES_NO_DIALOG);
        Button* back = MakeButton(*card, "Back", "Indietro", ButtonKind::Secondary, 100);
        back->OnClick.Add([] {
            if (auto* m = UIManager::Instance) m->StartRoutine(m->Hide("Popup"));
        });
    });
}

}  // namespace bivio::PlayerTemplates
