/*
 * Plays the dialogs a reader answers: the input dialog behind a choice that asks for text, the
 * yes/no question, the start popup over the cover, and the notices told to the reader. The tests
 * with a Player click captions and then read the current paragraph, the game's state or the texts
 * on screen; the yes/no tests and one popup test drive a bare Engine instead. Dialogs are
 * destroyed and screens change over frames, not at the click, so the Frames and Seconds calls
 * between the steps are part of each scenario.
 */
#include <gtest/gtest.h>

#include "PlayerHarness.h"
#include "base/Log.h"
#include "engine/controls/InputField.h"
#include "ui/PlayerTemplates.h"
#include "ui/ReaderMessage.h"
#include "ui/cover/PopupView.h"
#include "ui/dialogs/DialogController.h"
#include "ui/dialogs/MessageDialog.h"
#include "ui/dialogs/YesNoDialog.h"

using namespace bivio;
using namespace bivio::test;

namespace {

// The open input dialog of the book screen.
DialogController* Dialog(Player& p) {
    // A closed dialog can still be a child of the book while it waits to be destroyed, so it is
    // passed over. Null means that no dialog is open.
    for (DialogController* d : p.Screen("Book")->GetComponentsInChildren<DialogController>())
        if (!d->GetElement().IsDestroyRequested()) return d;
    return nullptr;
}

std::string Here(Player& p) {
    return p.Game().GetGameStatus()->CurrentLabel;
}

struct Dialogs : ::testing::Test {
    // Declared before the player, so it is built first and destroyed last, and is in place while
    // the player starts and closes.
    LogCapture log;
    Player p;
    // On paragraph 2, which asks for a number.
    void ToPrompt() {
        // A failed ASSERT leaves only this helper, and the test that called it runs on. A failure
        // reported here therefore explains those that follow it.
        p.NewGame();
        ASSERT_TRUE(p.Click("Corri al faro"));
        ASSERT_TRUE(p.Click("Quanti gradini porta la scala?"));
    }
};

}  // namespace

TEST_F(Dialogs, TheInputDialogAsksThePromptAndHandsOnTheTextAsTyped) {
    ToPrompt();
    DialogController* dialog = Dialog(p);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->view->Title->text, "Quanti gradini porta la scala?");
    EXPECT_EQ(dialog->view->Placeholder->text, "Inserisci il testo...");
    EXPECT_TRUE(dialog->view->Input->ShowsPlaceholder());
    // The answer 99 leads to paragraph 5; an empty answer leads to paragraph 4, so the label
    // checked below shows that the typed text arrived.
    dialog->view->Input->Type("99");
    ASSERT_TRUE(p.Click("Conferma"));
    EXPECT_EQ(Here(p), "5");
    p.Frames(1);
    EXPECT_EQ(Dialog(p), nullptr);
}

TEST_F(Dialogs, ANumberPromptTakesOnlyASignedInteger) {
    ToPrompt();
    InputField& field = *Dialog(p)->view->Input;
    // What is typed, in one go or key by key, and what the field holds.
    const struct {
        const char* typed;
        const char* holds;
    } cases[] = {
        {"99", "99"}, {"-12", "-12"}, {"9a9", "99"}, {"--5", "-5"}, {"4-2", "42"},
        {" 7 ", "7"}, {"1.5", "15"},  {"1,5", "15"}, {"+3", "3"},   {"3e2", "32"},
        {"٣٤", ""},   {"７", ""},     {"-", "-"},    {"", ""},
    };
    // Each text goes in twice, at once and by single keys, and both ways must leave the same
    // content. Characters that do not fit are dropped one by one and the rest is kept: in "4-2"
    // the minus is not in front, which leaves "42"; in "--5" the first minus leads and the second
    // is dropped, which leaves "-5". Digits outside ASCII are dropped too.
    for (const auto& c : cases) {
        // Emptied before each pass, because whether a minus is taken depends on what the field
        // already holds.
        field.SetText("");
        field.Type(c.typed);
        EXPECT_EQ(field.Text(), c.holds) << "typed at once: " << c.typed;
        field.SetText("");
        for (const char* k = c.typed; *k;) {
            // The length of a UTF-8 character, read from its first byte, so that a key is a whole
            // character and never a fragment. The Arabic digit starts with 0xD9, and 0xD9 & 0xE0
            // is 0xC0, so it has 2 bytes; the full-width 7 starts with 0xEF, and 0xEF & 0xF0 is
            // 0xE0, so it has 3. The masks also cut off the sign bits of a negative char.
            int len = (*k & 0x80) == 0 ? 1 : (*k & 0xE0) == 0xC0 ? 2 : (*k & 0xF0) == 0xE0 ? 3 : 4;
            field.Type(std::string_view(k, len));
            k += len;
        }
        EXPECT_EQ(field.Text(), c.holds) << "typed key by key: " << c.typed;
    }
    // A minus after the digits were rubbed out leads again.
    field.SetText("");
    field.Type("5");
    field.Backspace();
    field.Type("-5");
    EXPECT_EQ(field.Text(), "-5");
}

TEST_F(Dialogs, ATextPromptTakesAnyText) {
    ToPrompt();
    // Answering 99 is the way to paragraph 5, where the next prompt asks for a word and its field
    // has no number filter.
    Dialog(p)->view->Input->Type("99");
    ASSERT_TRUE(p.Click("Conferma"));
    p.Frames(1);
    ASSERT_TRUE(p.Click("Quale parola?"));
    ASSERT_NE(Dialog(p), nullptr);
    InputField& field = *Dialog(p)->view->Input;
    field.Type("Luce, 12-b!");
    EXPECT_EQ(field.Text(), "Luce, 12-b!");
}

TEST_F(Dialogs, ConfirmingAnEmptyFieldAnswersTheEmptyText) {
    ToPrompt();
    std::vector<std::string> answers;
    // This listener sits beside the game's own, which still moves the story on.
    Dialog(p)->OnConfirm().Add([&](const std::string& t) { answers.push_back(t); });
    ASSERT_TRUE(p.Click("Conferma"));
    EXPECT_EQ(answers, (std::vector<std::string>{""}));
    EXPECT_EQ(Here(p), "4");  // the prompt's default
}

TEST_F(Dialogs, EnterInTheFieldConfirmsOnce) {
    ToPrompt();
    DialogController* dialog = Dialog(p);
    int answers = 0;
    dialog->OnConfirm().Add([&](const std::string&) { ++answers; });
    InputField& field = *dialog->view->Input;
    // All three steps run inside one frame, before the confirmed dialog can be destroyed, so the
    // button is still there to click after Enter. The dialog itself must ignore the second
    // confirmation.
    p.engine->Post([&] {
        field.Type("99");
        field.Submit();
        dialog->view->ConfirmBtn->Click();
    });
    p.Frames(1);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(Here(p), "5");
}

TEST_F(Dialogs, ClosingLeavesTheParagraphAndTheSameChoiceOpensANewDialog) {
    ToPrompt();
    int answers = 0;
    Dialog(p)->OnConfirm().Add([&](const std::string&) { ++answers; });
    // The dialog is modal: the page under it takes no clicks, and its countdown runs on.
    Button* prompt = p.FindButton("Quanti gradini porta la scala?");
    Button* run = p.FindButton("Scappa");
    EXPECT_FALSE(prompt->IsInteractable());
    // Long enough for the countdown of "Scappa" to run out behind the dialog. After closing, the
    // two buttons tell the causes apart: the prompt was held only by the modal dialog and is free
    // again, while the timed choice stays shut.
    p.Seconds(2.1f);
    ASSERT_TRUE(p.Click("Annulla"));
    EXPECT_TRUE(prompt->IsInteractable());
    EXPECT_FALSE(run->IsInteractable());
    p.Frames(1);
    EXPECT_EQ(Dialog(p), nullptr);
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(Here(p), "2");
    ASSERT_TRUE(p.Click("Quanti gradini porta la scala?"));
    ASSERT_NE(Dialog(p), nullptr);
    Dialog(p)->view->Input->Type("99");
    ASSERT_TRUE(p.Click("Conferma"));
    EXPECT_EQ(Here(p), "5");
}

TEST_F(Dialogs, TheButtonsAreWiredTheFrameAfterTheDialogIsMade) {
    p.Frames(1);
    p.ShowNow("Book");
    IInputDialog* dialog = p.Book().CreateInputDialog();
    ASSERT_TRUE(dialog);
    dialog->Render("Domanda", "Suggerimento");
    int answers = 0;
    dialog->OnConfirm().Add([&](const std::string&) { ++answers; });
    auto* controller = dynamic_cast<DialogController*>(dialog);
    // This click is lost although a listener is already attached to OnConfirm, because the button
    // is not yet wired to it. Code that makes a dialog must let a frame pass before it drives the
    // buttons.
    controller->view->ConfirmBtn->Click();
    EXPECT_EQ(answers, 0);
    p.Frames(1);
    controller->view->ConfirmBtn->Click();
    EXPECT_EQ(answers, 1);
}

TEST(YesNoDialog, RendersItsButtonsAndAnswersOnce) {
    struct Case {
        std::string left;
        bool cancel;
        bool noShown, cancelShown;
    };
    // The rows cross a filled or empty left caption with and without cancel, and show that the two
    // are independent: an empty caption hides the No button, and the flag alone decides about
    // Cancel.
    for (const Case& c : {Case{"No", true, true, true}, Case{"", true, false, true},
                          Case{"", false, false, false}, Case{"Più tardi", false, true, false}}) {
        Engine engine;
        PlayerTemplates::RegisterAll(engine.Templates());
        auto* d = engine.Instantiate(PlayerTemplates::YES_NO_DIALOG)->GetComponent<YesNoDialog>();
        d->Render("Titolo", "Testo", c.left, "Sì", c.cancel);
        SCOPED_TRACE(c.left + (c.cancel ? " +cancel" : ""));
        EXPECT_EQ(d->TitleTxt->text, "Titolo");
        EXPECT_EQ(d->BodyTxt->text, "Testo");
        EXPECT_EQ(d->YesTxt->text, "Sì");
        // What gets hidden is the button, the label's parent, so the state is read there and not
        // on the label.
        EXPECT_EQ(d->NoTxt->GetElement().Parent()->ActiveSelf(), c.noShown);
        if (c.noShown) {
            EXPECT_EQ(d->NoTxt->text, c.left);
        }
        EXPECT_EQ(d->CancelBtn->ActiveSelf(), c.cancelShown);
    }
}

TEST(YesNoDialog, EachAnswerIsRaisedAtMostOnceAndCloseRaisesNothing) {
    for (std::string button : {"Yes", "No", "Cancel"}) {
        Engine engine;
        PlayerTemplates::RegisterAll(engine.Templates());
        Element* root = engine.Instantiate(PlayerTemplates::YES_NO_DIALOG);
        auto* d = root->GetComponent<YesNoDialog>();
        d->Render("T", "B", "No", "Sì", true);
        std::vector<std::string> raised;
        d->OnYes.Add([&] { raised.push_back("yes"); });
        d->OnNo.Add([&] { raised.push_back("no"); });
        // The reference becomes empty once the element is destroyed, which is how the end of the
        // test sees that the dialog has closed.
        Ref<Element> alive(root);
        Element* at = root->Find("Card/Buttons/" + button);
        // Yes and No sit in the row of buttons; Cancel is placed directly on the card.
        if (!at) at = root->Find("Card/" + button);
        Button* b = at->GetComponent<Button>();
        b->Click();
        // A second click before any frame has passed, while the closing dialog still exists, must
        // raise nothing more.
        b->Click();
        engine.Frame(0.1f);
        // Cancel matches neither line below and keeps the empty list: it closes the dialog without
        // raising an answer.
        std::vector<std::string> expected;
        if (button == "Yes") expected = {"yes"};
        if (button == "No") expected = {"no"};
        EXPECT_EQ(raised, expected) << button;
        EXPECT_FALSE(alive) << button;
    }
}

// The start popup over the cover.
struct Popup : ::testing::Test {
    LogCapture log;
    Player p;
    PopupView& View() { return *p.Screen("Popup")->GetComponent<PopupView>(); }
    void Open() {
        ASSERT_TRUE(p.Click("Inizia a leggere"));
        // Gives the popup time to come in fully. Close waits as well, so that the cover's start
        // button is back for the next Open.
        p.Seconds(1);
    }
    void Close() {
        ASSERT_TRUE(p.Click("Indietro"));
        p.Seconds(1);
    }
};

TEST_F(Popup, CheckpointAndContinueTakeClicksExactlyWhileTheirSaveExists) {
    p.ToCover();
    Open();
    EXPECT_TRUE(View().NewGameBtn->IsInteractable());
    EXPECT_FALSE(View().CheckpointBtn->IsInteractable());
    EXPECT_FALSE(View().ContinueBtn->IsInteractable());
    // Saves that appear while the popup is open count from the next frame.
    p.prefs->SetString(GameManager::CHECKPOINT_KEY, "x");
    p.Frames(1);
    // The value "x" is no readable save, yet the button takes clicks: what counts is that the key
    // exists, not what it holds.
    EXPECT_TRUE(View().CheckpointBtn->IsInteractable());
    EXPECT_FALSE(View().ContinueBtn->IsInteractable());
    p.prefs->SetString(GameManager::CONTINUE_KEY, "x");
    // With the keys swapped, each button must follow its own key, and a button that was open must
    // shut again when its save goes.
    p.prefs->DeleteKey(GameManager::CHECKPOINT_KEY);
    p.Frames(1);
    EXPECT_FALSE(View().CheckpointBtn->IsInteractable());
    EXPECT_TRUE(View().ContinueBtn->IsInteractable());
}

TEST_F(Popup, OpenedAndClosedSeveralTimesOneClickStartsOneGame) {
    p.NewGame();
    ASSERT_TRUE(p.Game().SaveCurrent());
    p.Game().OnEndOfTheStoryHandler(nullptr);  // back to the cover
    p.Seconds(2.5f);
    int starts = 0;
    p.Game().OnGameStarting.Add([&] { ++starts; });
    // If every opening added the click handlers anew and closing did not remove them, the click
    // after the fourth opening would start four games. The loop makes such a pile-up visible in
    // the count of starts.
    for (int i = 0; i < 3; ++i) {
        Open();
        Close();
    }
    Open();
    ASSERT_TRUE(p.Click("Continua la lettura"));
    // Further clicks while the popup leaves start nothing more.
    p.Click("Continua la lettura");
    // Whether these late clicks land is not asserted; what matters is that the count of starts
    // stays at 1.
    p.Click("Nuova partita");
    p.Seconds(2.5f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(p.Game().GetState(), GameState::STARTED);
    EXPECT_EQ(p.Alpha("Popup"), 0);
    EXPECT_EQ(p.Alpha("Book"), 1);
}

TEST_F(Popup, ANewGameOverASavedReadingAsksFirst) {
    p.NewGame();
    ASSERT_TRUE(p.Click("Aspetta"));
    ASSERT_TRUE(p.Game().SaveCurrent());
    p.Game().OnEndOfTheStoryHandler(nullptr);  // back to the cover
    p.Seconds(2.5f);
    Open();
    ASSERT_TRUE(p.Click("Nuova partita"));
    auto* ask = p.Screen("Popup")->GetComponentInChildren<YesNoDialog>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->TitleTxt->text, PopupView::CONFIRM_TITLE);
    EXPECT_EQ(ask->BodyTxt->text, PopupView::CONFIRM_BODY);
    EXPECT_NE(p.Game().GetState(), GameState::STARTED);
    // The popup's buttons wait under the question; asked twice, it asks once.
    EXPECT_FALSE(p.Click("Continua la lettura"));
    EXPECT_FALSE(p.Click("Nuova partita"));
    EXPECT_EQ(p.Screen("Popup")->GetComponentsInChildren<YesNoDialog>().size(), 1u);

    ASSERT_TRUE(p.Click(PopupView::CONFIRM_NO));
    // The search below does not skip dialogs waiting to be destroyed, so the frame is needed
    // before the question is really gone.
    p.Frames(1);
    EXPECT_EQ(p.Screen("Popup")->GetComponentInChildren<YesNoDialog>(), nullptr);
    EXPECT_TRUE(p.Game().HasContinue());
    EXPECT_TRUE(View().ContinueBtn->IsInteractable());

    // The refusal left the save and the popup as they were, so the question can be asked again.
    // This time the answer is yes, and the game begins at paragraph 1 instead of resuming the
    // saved one.
    ASSERT_TRUE(p.Click("Nuova partita"));
    ASSERT_TRUE(p.Click(PopupView::CONFIRM_YES));
    p.Seconds(2.5f);
    EXPECT_EQ(p.Game().GetState(), GameState::STARTED);
    EXPECT_EQ(Here(p), "1");
    EXPECT_EQ(p.Alpha("Book"), 1);
}

TEST_F(Popup, AFailedStartLeavesThePopupUsable) {
    p.ToCover();
    Open();
    // The key exists, so the button takes the click, but its text cannot be loaded and the start
    // fails.
    p.prefs->SetString(GameManager::CONTINUE_KEY, "not a save");
    p.Frames(1);
    ASSERT_TRUE(p.Click("Continua la lettura"));
    EXPECT_NE(p.Game().GetState(), GameState::STARTED);
    // A start shuts the popup's buttons against further clicks; when it fails they must open
    // again, or the reader would be stuck.
    EXPECT_TRUE(View().NewGameBtn->IsInteractable());
    ASSERT_TRUE(p.Click("Nuova partita"));
    EXPECT_EQ(p.Game().GetState(), GameState::STARTED);
}

TEST(PopupView, WithoutItsButtonsItFailsWhenActivatedAndDeactivated) {
    LogCapture log;
    Engine engine;
    Element* e = engine.CreateRoot("Popup");
    e->AddComponent<PopupView>();
    // The first error comes from adding the component to an active element, the second from this
    // call, so the log holds the same text twice.
    e->SetActive(false);
    EXPECT_EQ(
        log.Texts(LogLevel::Error),
        (std::vector<std::string>{"Required Component Instance", "Required Component Instance"}));
}

TEST(ReaderMessages, AParagraphThatCannotBeEnteredIsToldThenTheCoverComesBack) {
    LogCapture log;
    Player p("reader-broken");
    p.NewGame();
    ASSERT_TRUE(p.Click("Avanti"));
    // The paragraph that failed is not taken as the current one, so the game still stands where
    // the reader was.
    EXPECT_EQ(p.Game().GetGameStatus()->CurrentLabel, "1");
    ASSERT_NE(p.FindButton("Torna alla copertina"), nullptr);
    Element* notice = p.FindButton("Torna alla copertina")
                          ->GetComponentInParent<MessageDialog>()
                          ->GetElement()
                          .Parent();
    // The notice hangs on the canvas itself, not on the book's screen.
    EXPECT_EQ(notice, &UIManager::Instance->canvas->GetElement());
    auto* dialog = p.FindButton("Torna alla copertina")->GetComponentInParent<MessageDialog>();
    EXPECT_EQ(dialog->BodyTxt->text, GameManager::MESSAGE_PAGE_FAILED + " (Capitolo.txt, riga 7)");
    ASSERT_TRUE(p.Click("Torna alla copertina"));
    p.Seconds(2.5f);
    EXPECT_EQ(p.Alpha("Cover"), 1);
    EXPECT_EQ(p.Alpha("Book"), 0);
    // The game is kept to continue at the paragraph that could be read.
    EXPECT_TRUE(p.Game().HasContinue());
    ASSERT_TRUE(p.Click("Inizia a leggere"));
    p.Seconds(1);
    ASSERT_TRUE(p.Click("Continua la lettura"));
    EXPECT_EQ(p.Game().GetGameStatus()->CurrentLabel, "1");
}

TEST(ReaderMessages, ABookThatCannotBeReadIsToldOnTheCover) {
    LogCapture log;
    Player p("reader-unreadable");
    p.ToCover();
    Button* ok = p.FindButton(ReaderMessage::OK);
    ASSERT_NE(ok, nullptr);
    auto* dialog = ok->GetComponentInParent<MessageDialog>();
    EXPECT_EQ(dialog->BodyTxt->text,
              "Il libro non può essere letto.\n\nmanca il file Personaggi.txt");
    ASSERT_TRUE(p.Click(ReaderMessage::OK));
    ASSERT_TRUE(p.Click("Inizia a leggere"));
    p.Seconds(1);
    ASSERT_TRUE(p.Click("Nuova partita"));
    // The game cannot start: told, and the cover stays.
    dialog = p.FindButton(ReaderMessage::OK)->GetComponentInParent<MessageDialog>();
    // The two messages come from different moments: the cover reports the missing Personaggi.txt,
    // while Capitolo.txt is missed only when a game is started.
    EXPECT_EQ(dialog->BodyTxt->text,
              GameManager::MESSAGE_START_FAILED + " (manca il file Capitolo.txt)");
    ASSERT_TRUE(p.Click(ReaderMessage::OK));
    p.Seconds(2);
    EXPECT_EQ(p.Alpha("Cover"), 1);
    EXPECT_NE(p.Game().GetState(), GameState::STARTED);
}

namespace {

std::vector<std::string> NoticesShown(Player& p) {
    std::vector<std::string> out;
    for (Element* root : p.engine->Roots())
        for (MessageDialog* d : root->GetComponentsInChildren<MessageDialog>())
            if (!d->GetElement().IsDestroyRequested()) out.push_back(d->BodyTxt->text);
    return out;
}

}  // namespace

// Told over the popup, the notice goes when the popup does, whichever way the reader leaves it.
TEST(ReaderMessages, ANoticeGoesUnansweredWhenTheScreenItIsOverIsHidden) {
    for (const char* leave : {"Nuova partita", "Indietro"}) {
        SCOPED_TRACE(leave);
        LogCapture log;
        Player p;
        // The key has to be there, or "Continua la lettura" would take no click and the message
        // would never be reached.
        p.prefs->SetString(GameManager::CONTINUE_KEY, "");  // a save that holds no game
        p.ToCover();
        ASSERT_TRUE(p.Click("Inizia a leggere"));
        p.Seconds(1);
        ASSERT_TRUE(p.Click("Continua la lettura"));
        EXPECT_EQ(NoticesShown(p), std::vector<std::string>{GameManager::MESSAGE_NO_CONTINUE});
        // The first way out starts a game and the second returns to the cover; both hide the
        // popup, and the unanswered notice has to go with it.
        ASSERT_TRUE(p.Click(leave));
        p.Seconds(2.5f);
        EXPECT_TRUE(NoticesShown(p).empty());
        EXPECT_EQ(p.Alpha("Popup"), 0);
    }
}

// Progress that cannot be kept is told until the reader reads it: a save that fails just
// before the book goes (the way back to the cover) is not taken away with the book.
TEST(ReaderMessages, AFailedSaveIsToldUntilReadWhateverScreenComes) {
    // Keys can still be set and read in memory; only writing them out fails. The override is
    // private, which does no harm because it is called through the base class.
    class FullStore : public MemoryPreferenceStore {
        void Save() override { throw PreferenceStoreError("disk full"); }
    };
    LogCapture log;
    Player p("reader-book", std::make_shared<FullStore>());
    p.NewGame();
    ASSERT_FALSE(p.Game().SaveCurrent());
    p.Game().OnEndOfTheStoryHandler(nullptr);  // the book goes, the cover comes
    p.Seconds(2.5f);
    EXPECT_EQ(p.Alpha("Cover"), 1);
    // Unlike the notice in the test above, this one outlives the change of screen: only an answer
    // removes it.
    EXPECT_EQ(NoticesShown(p), std::vector<std::string>{GameManager::MESSAGE_SAVE_FAILED});
}

TEST(ReaderMessages, TheSameNoticeIsNeverShownTwiceAtOnce) {
    LogCapture log;
    Player p("reader-broken");
    p.NewGame();
    ASSERT_TRUE(p.Click("Avanti"));
    // The page still takes clicks under the notice, so the same paragraph fails again with the
    // same text, and no second notice may appear.
    ASSERT_TRUE(p.Click("Avanti"));
    const std::string failed = GameManager::MESSAGE_PAGE_FAILED + " (Capitolo.txt, riga 7)";
    EXPECT_EQ(NoticesShown(p), std::vector<std::string>{failed});
    // Another message goes beside it; once answered, a message may be told again.
    p.scene.message->Tell(GameManager::MESSAGE_SAVE_FAILED);
    p.scene.message->Tell(GameManager::MESSAGE_SAVE_FAILED);
    // Three notices were told after the first one's repeat was dropped or kept by the same rule:
    // the failed page and one failed save remain, the second identical save message adding
    // nothing.
    EXPECT_EQ(NoticesShown(p).size(), 2u);
    // Only the save message has this caption; the failed page is answered with "Torna alla
    // copertina" and stays open.
    ASSERT_TRUE(p.Click(ReaderMessage::OK));
    // Told again right after the answer, with no frame asked for in between: a dialog on its way
    // out must not count as one still shown.
    p.scene.message->Tell(GameManager::MESSAGE_SAVE_FAILED);
    EXPECT_EQ(NoticesShown(p),
              (std::vector<std::string>{failed, GameManager::MESSAGE_SAVE_FAILED}));
}
