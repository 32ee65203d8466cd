// The settings panel, the credits and the new-title popup of the bundled book in text mode,
// through the built program: the panel printed with its entries numbered over a paragraph
// whose controls wait ([x]); one paragraph back; the credits; back to the cover with the
// statistics page open and on with "Continua la lettura", at the same paragraph with the same
// state and without the page (tests/playthroughs/settings-tour.txt). With a new title
// announced, the cover's popup and the panel's news entry, whose address is printed where
// there is no display.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Playthroughs.h"
#include "RunBivio.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/TextPlayer.h"
#include "ui/ReaderMessage.h"

using namespace bivio;
using namespace bivio::test;

namespace {

// No browser may start: addresses are printed.
const std::vector<std::string> NO_DISPLAY{"DISPLAY=", "WAYLAND_DISPLAY="};

const char* const SIX = "Salire sul campanile di Sant'Orso di notte";
const char* const NINE = "Afferri la corda e tiri con tutto il peso del corpo.";
const char* const PANEL =
    "[1] Torna al paragrafo precedente\n[2] Torna alla copertina\n[3] Crediti\n[4] Chiudi\n";
const char* const POPUP = "Nuovo distintivo\nVoce della campana\n";
const char* const STATS_PAGE = "[3] Distintivi\n[4] Torna alla lettura\n[5] Tobia Melis\n";

const Expected PANEL_OVER_NINE{"the panel over 9",
                               {NINE, "Coraggio\n7\n",
                                "Menu\n[x] Scendi dal campanile\n"
                                "[x] Tobia Melis\n[x] Menu\n",
                                PANEL},
                               {"Contattaci", "Novità"}};
const Expected PANEL_OVER_SIX{"the panel over 6, one paragraph back",
                              {SIX, "Coraggio\n6\n", "[x] Tobia Melis\n[x] Menu\n", PANEL},
                              {NINE}};
const Expected SIX_ALONE{"6, the panel closed",
                         {SIX,
                          "[1] Suona la campana grande: quanti rintocchi?\n"
                          "[2] Lascia dormire il frate e torna nel campo\n[3] Tobia Melis\n"
                          "[4] Menu\n"},
                         {"Torna alla copertina"}};
const Expected NINE_WITH_POPUP{
    "9 with its badge popup", {NINE, "Coraggio\n7\n", POPUP, "[3] OK\n[4] Menu\n"}, {}};
const Expected NINE_ALONE{"9", {NINE, "[1] Scendi dal campanile\n[2] Tobia Melis\n[3] Menu\n"}, {}};
const Expected STATS{"the statistics page", {"Coraggio 7\n", STATS_PAGE, "[6] Menu\n"}, {NINE}};

}  // namespace

TEST(SettingsPlaythrough, BackTheCreditsTheCoverAndContinueInTheBundledBook) {
    TempDir dir;
    RunResult r =
        RunBivio({"play", "--text", "--commands", PlaythroughFile("settings-tour").string(),
                  "--prefs", (dir / "prefs.sqlite").string()},
                 "", NO_DISPLAY);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find(TEXT_PLAYER_HINT), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(ReaderMessage::TITLE + "\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("] [warning] "), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("] [error] "), std::string::npos) << r.err;

    const std::vector<Expected> tour{
        PANEL_OVER_NINE,
        PANEL_OVER_SIX,
        SIX_ALONE,
        {"the prompt of 6", {"[1] Annulla\n[2] Conferma\n"}, {}},
        // Entered again, 9 gives its badge and its courage again.
        NINE_WITH_POPUP,
        NINE_ALONE,
        STATS,
        {"the panel over the statistics page",
         {"Coraggio 7\n", "[x] Torna alla lettura\n[x] Tobia Melis\n[x] Menu\n", PANEL},
         {}},
        {"the credits over the panel",
         {"Menu\nCrediti\n\nTesti\nOfficina Bivio\n\nIllustrazioni\nOfficina Bivio\n\n"
          "Musiche\nOfficina Bivio\n\nCreato da\nLumeria Corvane\n",
          "[x] Torna alla copertina\n[x] Crediti\n[x] Chiudi\n[1] Chiudi\n"},
         {}},
        {"the panel, the credits closed", {PANEL}, {"Testi"}},
        {"the cover", {"di Officina Bivio\n", "[1] Inizia a leggere\n"}, {NINE, "Coraggio"}},
        {"the cover's popup", {"[1] Nuova partita\n[2] Continua la lettura\n"}, {}},
        // The save holds the state 9 was entered with: entered again, it gives the same.
        {"9 continued, without the statistics page",
         {NINE, "Coraggio\n7\n", POPUP, "[3] OK\n[4] Menu\n"},
         {"Torna alla lettura"}},
        NINE_ALONE,
        {"the statistics page, badge kept", {"Coraggio 7\n", STATS_PAGE}, {}},
        NINE_ALONE,
        // The history came along with the save.
        PANEL_OVER_NINE,
        PANEL_OVER_SIX,
        SIX_ALONE,
    };
    ExpectScreens(r.out, PANEL, tour);
}

TEST(SettingsPlaythrough, ANewTitleOnTheCoverAndInThePanel) {
    TempDir dir;
    const std::string link = "https://libri.example/nuovo";
    {
        SqlitePreferenceStore store(dir / "prefs.sqlite");
        store.SetString("BannerLink", link);
        store.SetInt("HasNewBanner", 1);
        store.Save();
    }
    std::ofstream(dir / "commands.txt") << "# The new-title popup: Più tardi\n2\n"
                                           "# The cover: Inizia a leggere\n1\n"
                                           "# Nuova partita\n1\n"
                                           "# 1: Menu\n3\n"
                                           "# The panel: the news\n2\n"
                                           "# The panel: Torna alla copertina\n1\n";
    RunResult r = RunBivio({"play", "--text", "--commands", (dir / "commands.txt").string(),
                            "--prefs", (dir / "prefs.sqlite").string()},
                           "", NO_DISPLAY);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find(TEXT_PLAYER_HINT), std::string::npos) << r.out;
    const char* const NEWS = "[2] Novità: un nuovo libro\n";
    ExpectScreens(
        r.out, "Un nuovo libro ti aspetta",
        {
            {"the popup over the cover",
             {"Novità\nUn nuovo libro ti aspetta\n",
              "[x] Inizia a leggere\n[1] Scopri il libro\n[2] Più tardi\n[3] Non mi interessa\n"},
             {}},
            {"the cover, the popup put off", {"[1] Inizia a leggere\n"}, {"Più tardi"}},
            {"the start popup", {"[1] Nuova partita\n"}, {}},
            {"1", {"[3] Menu\n"}, {}},
            {"the panel with the news",
             {"[x] Torna al paragrafo precedente\n[1] Torna alla copertina\n", NEWS,
              "[3] Crediti\n[4] Chiudi\n"},
             {}},
            // Opened, the address is printed (the panel, unchanged, is not printed again).
            {"the panel after the news", {"Indirizzo: "}, {}},
            // The announcement is over: the cover shows no popup.
            {"the cover", {"[1] Inizia a leggere\n"}, {"Un nuovo libro ti aspetta"}},
        });
    EXPECT_NE(r.out.find("Indirizzo: " + link + "\n"), std::string::npos) << r.out;
}
