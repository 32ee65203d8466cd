// The reader's panels of the bundled book played in text mode through the built program
// (tests/playthroughs/panels-tour.txt): every page of the character sheet and both panels are
// printed with their buttons numbered, the paragraph's choices are off screen meanwhile, and
// the paragraph comes back and goes on; the avatar is an entry of its own throughout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Playthroughs.h"
#include "front/text/TextPlayer.h"
#include "testing/RunBivio.h"
#include "ui/ReaderMessage.h"

using namespace bivio;
using namespace bivio::test;

namespace {

// The paragraph's one choice; the avatar, the popup's button and the menu are entries.
const char* const PARAGRAPH = "[1] Scendi dal campanile\n";
const char* const POPUP =
    "Nuovo distintivo\nVoce della campana\nHai suonato il richiamo dei barcaioli: sette "
    "rintocchi, uno per ogni ponte di\nVetrovecchio.\n";
const char* const ENTRIES = "[scheda] Tobia Melis · [menu] Menu\n";
const Expected STATS{"the statistics page",
                     {"Tobia Melis\nCoraggio 7\nIngegno 3\nDestrezza 4\nSalute 7\n",
                      "[1] Statistiche (non disponibile)\n[2] Biografia\n[3] Inventario\n"
                      "[4] Distintivi\n[5] Torna alla lettura\n",
                      ENTRIES},
                     {"Scendi dal campanile", "Nuovo distintivo"}};
const Expected BIO{
    "the biography page",
    {"Tobia Melis\nRemo\nBarcaiolo della laguna\nL'acqua non ha strade, ma io "
     "sì.\nEtà\nventiquattro\nSesso\nmaschio\nAltezza\nun metro e "
     "ottantacinque\nPeso\nottantotto chili, bagnato\nLa sua storia\nTobia è "
     "figlio e nipote",
     "[1] Statistiche\n[2] Biografia (non disponibile)\n[3] Torna alla lettura\n", ENTRIES},
    {"Scendi dal campanile"}};
const Expected INVENTORY{"the inventory panel",
                         {"Inventario\nmonete 3\npane 1\nacciarino 1\nchiave del faro 1\ncorda 1\n",
                          "[1] Torna alle statistiche\n", ENTRIES},
                         {"Scendi dal campanile"}};
const Expected BADGES{"the badge panel",
                      {"Distintivi\nVoce della campana\n", "[1] Torna alle statistiche\n", ENTRIES},
                      {"Scendi dal campanile"}};
const Expected BACK{"the paragraph with its popup",
                    {POPUP, PARAGRAPH, "[scheda] Tobia Melis · [ok] OK · [menu] Menu\n"},
                    {}};

}  // namespace

TEST(PanelsPlaythrough, EveryPageAndPanelOfTheBundledBookAndBackToTheParagraph) {
    TempDir dir;
    RunResult r = RunBivio({"play", "--text", "--commands", PlaythroughFile("panels-tour").string(),
                            "--prefs", (dir / "prefs.sqlite").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.find(TEXT_PLAYER_HINT), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(ReaderMessage::TITLE + "\n"), std::string::npos) << r.out;
    // Nothing but information in the log, and nothing on stderr: no page or panel found
    // wanting.
    EXPECT_EQ(r.err, "");
    const std::string log = ReadLog(dir);
    EXPECT_NE(log.find("] [info] "), std::string::npos) << log;
    EXPECT_EQ(log.find("] [warning] "), std::string::npos) << log;
    EXPECT_EQ(log.find("] [error] "), std::string::npos) << log;

    // The route's screens from the badge on, in the order the tour visits them.
    const std::vector<Expected> tour{
        BACK,
        STATS,
        BIO,
        STATS,
        INVENTORY,
        STATS,
        BADGES,
        STATS,
        BACK,
        // Each page or panel closed by the avatar.
        STATS,
        BIO,
        BACK,
        STATS,
        INVENTORY,
        BACK,
        STATS,
        BADGES,
        BACK,
        STATS,
        BACK,
        // The popup closed, and the paragraph's choice taken.
        {"the paragraph without its popup", {PARAGRAPH, ENTRIES}, {"Nuovo distintivo"}},
        {"the next paragraph", {"Il campo di Sant'Orso è un lago di latte."}, {}}};
    ExpectScreens(r.out, POPUP, tour);
}
