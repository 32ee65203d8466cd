// The dialogs' templates: a dimmed screen with a paper card in the middle, a gold rule on
// top, the texts, and the buttons in a row at the bottom (the one that goes on at the right).
#include "engine/Element.h"
#include "engine/Engine.h"
#include "engine/controls/InputField.h"
#include "ui/PlayerTemplates.h"
#include "ui/ReaderMessage.h"
#include "ui/ScreenTemplates.h"
#include "ui/Theme.h"
#include "ui/UiBuilder.h"
#include "ui/book/ClosingCard.h"
#include "ui/dialogs/DialogController.h"
#include "ui/dialogs/DialogView.h"
#include "ui/dialogs/MessageDialog.h"
#include "ui/dialogs/YesNoDialog.h"

namespace bivio::PlayerTemplates {

namespace {

using namespace UiBuilder;

constexpr float CARD_WIDTH = 940;

// The dimmed screen (it takes the clicks meant for what is under it) and the card.
Element* Card(Element& root) {
    ScreenTemplates::ModalPanel(root, Theme::DIM);
    // The 400 is only a starting height: the size fitter below replaces it with what the column of
    // texts and buttons needs. The width stays at `CARD_WIDTH`.
    Element* card = Box(root, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {CARD_WIDTH, 400});
    Paint(*card, Theme::PAPER, true);
    Column(*card, {64, 64, 72, 56}, 40);
    auto* fit = card->AddComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Element* rule = TopBand(*card, "Rule", 10);
    Paint(*rule, Theme::GOLD);
    // The rule is a child of the card but must stay out of its column; otherwise it would be
    // stacked among the texts and take up a row and its spacing.
    rule->AddComponent<LayoutElement>()->ignoreLayout = true;
    return card;
}

// Adds an empty label as the card's next child. The column stacks children in the order they are
// made, so the order of these calls is the order on the card.
Label* CardText(Element& card, const char* name, float size, Alignment alignment) {
    return Text(*card.AddChild(name), "", size, Theme::INK, alignment);
}

Element* ButtonRow(Element& card) {
    Element* row = card.AddChild("Buttons");
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 28;
    // Buttons keep their own height instead of being stretched to the row's.
    layout->childForceExpandHeight = false;
    return row;
}

// The buttons of a row share its width equally, whatever their texts.
void EqualWidths(Element& row) {
    for (Element* button : row.Children())
        if (auto* hint = button->GetComponent<LayoutElement>()) {
            // With the same small preferred width and the same flexible weight, the long text of
            // one button no longer claims more room. In a row 828 wide with the spacing of 28, two
            // buttons share 800: each gets its 1 and half of the remaining 798, so 400.
            hint->preferredWidth = 1;
            hint->flexibleWidth = 1;
        }
}

// A one-button notice; with `dialog` false the button is left to the caller's component.
struct Notice {
    Label* title;
    Label* body;
    Label* buttonText;
    Button* button;
};
// Builds the card with empty texts and hands back its controls; nothing is attached to the button
// here.
Notice NoticeCard(Element& root) {
    Element* card = Card(root);
    Notice n;
    n.title = CardText(*card, "Title", Theme::DIALOG_TITLE, Alignment::Top);
    n.body = CardText(*card, "Body", Theme::DIALOG_BODY, Alignment::Top);
    n.button = MakeButton(*ButtonRow(*card), "Button", "");
    n.buttonText = ButtonLabel(*n.button);
    return n;
}

// Binds the notice's controls to a `MessageDialog`. The click is attached by that component's
// `Start`, so `CloseBtn` has to be set before it runs.
MessageDialog* MessageCard(Element& root) {
    Notice n = NoticeCard(root);
    auto* dialog = root.AddComponent<MessageDialog>();
    dialog->TitleTxt = n.title;
    dialog->BodyTxt = n.body;
    dialog->ButtonTxt = n.buttonText;
    dialog->CloseBtn = n.button;
    return dialog;
}

}  // namespace

// Registers a builder for each template. A dialog's builder fills the root with a card, adds the
// component that drives it and points that component's fields at the controls just made. Titles
// and button texts left empty in the input, yes/no and message dialogs are filled in later by
// their `Render`.
void RegisterDialogs(TemplateLibrary& library) {
    library.Register(INPUT_DIALOG, [](Element& root) {
        Element* card = Card(root);
        // The view is added before the controller, whose `Awake` looks it up on this element and
        // would attach nothing without it.
        auto* view = root.AddComponent<DialogView>();
        root.AddComponent<DialogController>();
        view->Title = CardText(*card, "Title", Theme::DIALOG_TITLE, Alignment::Top);

        Element* field = card->AddChild("Input");
        Paint(*field, Color::White(), true);
        auto* hint = field->AddComponent<LayoutElement>();
        // Both heights are set so that the field keeps its size while empty and is not squeezed by
        // the column.
        hint->minHeight = hint->preferredHeight = 116;
        auto* input = field->AddComponent<InputField>();
        // The reader can type at once, without clicking the field first.
        input->focused = true;
        auto* placeholder = Text(*Fill(*field, "Placeholder", 0), "", Theme::DIALOG_BODY,
                                 Theme::PLACEHOLDER, Alignment::Left, false);
        // The text area is stretched over the field, so a negative size is an inset: 56 narrower
        // in all, 28 at each side about a centred pivot. The typed text below gets the same inset,
        // so the hint and the answer begin at the same place.
        placeholder->GetElement().rect.sizeDelta = {-56, 0};
        auto* typed = Text(*Fill(*field, "Text", 0), "", Theme::DIALOG_BODY, Theme::INK,
                           Alignment::Left, false);
        typed->GetElement().rect.sizeDelta = {-56, 0};
        input->placeholder = placeholder;
        input->textComponent = typed;
        view->Input = input;
        view->Placeholder = placeholder;

        Element* row = ButtonRow(*card);
        // The clicks of both buttons are attached in `DialogView::Start`, which reads these
        // fields.
        view->CloseBtn = MakeButton(*row, "Close", "Annulla", ButtonKind::Secondary);
        view->ConfirmBtn = MakeButton(*row, "Confirm", "Conferma");
        EqualWidths(*row);
    });

    library.Register(YES_NO_DIALOG, [](Element& root) {
        Element* card = Card(root);
        auto* dialog = root.AddComponent<YesNoDialog>();
        dialog->TitleTxt = CardText(*card, "Title", Theme::DIALOG_TITLE, Alignment::Top);
        dialog->BodyTxt = CardText(*card, "Body", Theme::DIALOG_BODY, Alignment::Top);
        Element* row = ButtonRow(*card);
        Button* no = MakeButton(*row, "No", "", ButtonKind::Secondary);
        Button* yes = MakeButton(*row, "Yes", "");
        EqualWidths(*row);
        // `YesNoDialog::Render` hides the left button by way of its label's parent, so this label
        // has to remain a direct child of the button.
        dialog->NoTxt = ButtonLabel(*no);
        dialog->YesTxt = ButtonLabel(*yes);
        // Cancel is a child of the card, not of the row, so it gets a line of its own under the
        // two answers and takes no part in their equal widths. The dialog keeps its element rather
        // than the button because `Render` switches the whole element off.
        Button* cancel = MakeButton(*card, "Cancel", "Annulla", ButtonKind::Secondary, 96);
        dialog->CancelBtn = &cancel->GetElement();
        // The handlers capture a `Ref` instead of the raw pointer, so a click that comes after the
        // dialog is destroyed finds it empty and does nothing.
        Ref<YesNoDialog> d(dialog);
        yes->OnClick.Add([d] {
            if (d) d->Yes();
        });
        no->OnClick.Add([d] {
            if (d) d->No();
        });
        // Cancel goes straight to `Close`, so neither `OnYes` nor `OnNo` is raised.
        cancel->OnClick.Add([d] {
            if (d) d->Close();
        });
    });

    library.Register(MESSAGE_DIALOG, [](Element& root) { MessageCard(root); });

    library.Register(CLOSING_CARD, [](Element& root) {
        Element* card = Card(root);
        auto* closing = root.AddComponent<ClosingCard>();
        closing->TitleTxt = CardText(*card, "Title", Theme::CLOSING_TITLE, Alignment::Top);
        closing->TitleTxt->alignment = Alignment::Center;
        closing->KindTxt = CardText(*card, "Kind", Theme::DIALOG_TITLE, Alignment::Center);
        closing->CountTxt = CardText(*card, "Count", Theme::DIALOG_BODY, Alignment::Center);
        closing->CountTxt->color = Theme::INK_SOFT;
        closing->CloseBtn = MakeButton(*ButtonRow(*card), "Close", ClosingCard::BUTTON);
        // The parent is the row made in the line above. With a single button, the equal share is
        // the row's whole width.
        EqualWidths(*closing->CloseBtn->GetElement().Parent());
    });

    library.Register(READER_MESSAGE, [](Element& root) {
        auto* message = root.AddComponent<ReaderMessage>();
        // `MESSAGE_DIALOG` has to be registered by the time this builder runs, since the template
        // is looked up by its name here.
        message->messageTemplate = root.GetEngine().Templates().Get(MESSAGE_DIALOG);
    });
}

}  // namespace bivio::PlayerTemplates
