// The settings panel, the credits and the new-title popup of the bundled book in text mode,
// through the built program: the panel printed with its entries numbered over a paragraph
// whose controls wait, not listed meanwhile; one paragraph back; the credits; back to the cover
// with the statistics page open and on with "Continua la lettura", at the same paragraph with the
// same state and without the page (tests/playthroughs/settings-tour.txt). With a new title
// announced, the cover's popup and the panel's news entry, whose address is printed where
// there is no display.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Playthroughs.h"
#include "front/text/TextPlayer.h"
#include "services/SqlitePreferenceStore.h"
#include "testing/RunBivio.h"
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
const char* const STATS_PAGE =
    "[4] Distintivi\n[5] Torna alla lettura\n[scheda] Tobia Melis · [menu] Menu\n";

// Under the panel the paragraph waits: its text is not printed again and its controls are
// not listed.
const Expected PANEL_OVER_NINE{
    "the panel over 9", {"Menu\n", PANEL}, {NINE, "Scendi dal campanile", "Contattaci", "Novità"}};
const Expected PANEL_OVER_SIX{"the panel over 6, one paragraph back",
                              {SIX, "Coraggio 7 → 6 · Ingegno 3", PANEL},
                              {NINE, "Suona la campana grande", "[scheda]"}};
const Expected SIX_ALONE{"6, the panel closed",
                         {"[1] Suona la campana grande: quanti rintocchi?\n"
                          "[2] Lascia dormire il frate e torna nel campo\n"
                          "[scheda] Tobia Melis · [menu] Menu\n"},
                         {SIX, "Torna alla copertina"}};
const Expected NINE_WITH_POPUP{"9 with its badge popup",
                               {NINE, "Coraggio 6 → 7 · Ingegno 3", POPUP,
                                "[1] Scendi dal campanile\n"
                                "[scheda] Tobia Melis · [ok] OK · [menu] Menu\n"},
                               {}};
const Expected NINE_ALONE{
    "9", {"[1] Scendi dal campanile\n[scheda] Tobia Melis · [menu] Menu\n"}, {"[ok]"}};
const Expected STATS{"the statistics page", {"Tobia Melis\nCoraggio 7\n", STATS_PAGE}, {NINE}};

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
    EXPECT_EQ(r.err, "");
    const std::string log = ReadLog(dir);
    EXPECT_EQ(log.find("] [warning] "), std::string::npos) << log;
    EXPECT_EQ(log.find("] [error] "), std::string::npos) << log;

    const std::vector<Expected> tour{
        PANEL_OVER_NINE,
        PANEL_OVER_SIX,
        SIX_ALONE,
        {"the prompt of 6", {"[1] Annulla\n[2] Conferma\n"}, {}},
        // Entered again, 9 gives its badge and its courage again.
        NINE_WITH_POPUP,
        NINE_ALONE,
        STATS,
        {"the panel over the statistics page", {"Menu\n", PANEL}, {"Torna alla lettura"}},
        {"the credits over the panel",
         {"Crediti\n\nTesti\nOfficina Bivio\n\nIllustrazioni\nOfficina Bivio\n\n"
          "Musiche\nOfficina Bivio\n\nCreato da\nLumeria Corvane\n",
          "[1] Chiudi\n"},
         {"Torna alla copertina"}},
        {"the panel, the credits closed", {PANEL}, {"Testi"}},
        {"the cover", {"di Officina Bivio\n", "[1] Inizia a leggere\n"}, {NINE, "Coraggio"}},
        {"the cover's popup", {"[1] Nuova partita\n[2] Continua la lettura\n"}, {}},
        // The save holds the state 9 was entered with: entered again, it gives the same.
        {"9 continued, without the statistics page",
         {"La Lanterna di Vetrovecchio\n", NINE, "Coraggio 7 · Ingegno 3", POPUP,
          "[1] Scendi dal campanile\n[scheda] Tobia Melis · [ok] OK · [menu] Menu\n"},
         {"Torna alla lettura"}},
        NINE_ALONE,
        {"the statistics page, badge kept", {"Coraggio 7\n", STATS_PAGE}, {}},
        {"9 again", {NINE, "[1] Scendi dal campanile\n[scheda] Tobia Melis · [menu] Menu\n"}, {}},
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
                                           "# 1: Menu\nmenu\n"
                                           "# The panel: the news\n3\n"
                                           "# The panel: Torna alla copertina\n2\n";
    RunResult r = RunBivio({"play", "--text", "--commands", (dir / "commands.txt").string(),
                            "--prefs", (dir / "prefs.sqlite").string()},
                           "", NO_DISPLAY);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find(TEXT_PLAYER_HINT), std::string::npos) << r.out;
    const char* const NEWS = "[3] Novità: un nuovo libro\n";
    ExpectScreens(
        r.out, "Un nuovo libro ti aspetta",
        {
            {"the popup over the cover",
             {"Novità\nUn nuovo libro ti aspetta\n",
              "[1] Scopri il libro\n[2] Più tardi\n[3] Non mi interessa\n"},
             {"Inizia a leggere"}},
            {"the cover, the popup put off", {"[1] Inizia a leggere\n"}, {"Più tardi"}},
            {"the start popup", {"[1] Nuova partita\n"}, {}},
            {"1", {"[menu] Menu\n"}, {}},
            {"the panel with the news",
             {"[1] Torna al paragrafo precedente (non disponibile)\n[2] Torna alla copertina\n",
              NEWS, "[4] Crediti\n[5] Chiudi\n"},
             {}},
            // Opened, the address is printed (the panel, unchanged, is not printed again).
            {"the panel after the news", {"Indirizzo: "}, {}},
            // The announcement is over: the cover shows no popup.
            {"the cover", {"[1] Inizia a leggere\n"}, {"Un nuovo libro ti aspetta"}},
        });
    EXPECT_NE(r.out.find("Indirizzo: " + link + "\n"), std::string::npos) << r.out;
}
