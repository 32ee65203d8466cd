// Generated book folders for the whole-process benchmarks and the real-play benchmark: a
// chapter of the chapter generator with the description and characters it names, or a play
// book whose every paragraph shows a picture, changes a statistic of the footer and offers
// two choices forward, with a checkpoint every fifth paragraph and the history kept.
#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "testing/ChapterGenerator.h"

namespace bivio::bench {

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

// The chapter of GenerateChapter(paragraphs) with a description and its three characters.
inline void WriteChapterBook(const std::filesystem::path& dir, int paragraphs) {
    std::filesystem::create_directories(dir);
    WriteFile(dir / "Capitolo.txt", GenerateChapter(paragraphs));
    WriteFile(dir / "Meta.txt",
              "@titolo [Il bivio]\n@autore [Banco]\n@history\n@inventario monete 3\n");
    std::string characters;
    for (int i = 0; i < 3; ++i)
        characters += "@personaggio inizio eroe" + std::to_string(i) +
                      "\n@caratteristica vita 10 rank\n@caratteristica forza 5\n"
                      "@caratteristica coraggio 3\n@personaggio fine eroe" +
                      std::to_string(i) + "\n";
    WriteFile(dir / "Personaggi.txt", characters);
}

// The pictures of the play book, taken from the bundled book.
inline constexpr const char* PLAY_PICTURES[] = {"alba",      "barca", "bottega",
                                                "campanile", "campo", "cantina"};

// `paragraphs` paragraphs in a ring: "1" sets the character and shows the footer; each one
// shows a picture, moves "salute" by one and offers "Avanti" (the next) and "Salta".
inline std::string GeneratePlayChapter(int paragraphs) {
    std::string out;
    for (int i = 1; i <= paragraphs; ++i) {
        out += "#" + std::to_string(i) + "\n";
        if (i == 1) out += "@personaggio imposta nina\n@personaggio mostra\n";
        out += std::string("@pix up ") + PLAY_PICTURES[i % 6] + "\n";
        if (i % 5 == 0) out += "@salvataggio\n";
        out += i % 2 ? "@modificatore PERSONAGGIO salute +1\n"
                     : "@modificatore PERSONAGGIO salute -1\n";
        out +=
            "Il vento porta l'odore del mare e della pioggia. Davanti a te il sentiero si "
            "divide.\nA sinistra sale verso la <b>torre</b>, a destra scende verso il fiume.\n";
        out += "@scelta [Avanti] #" + std::to_string(i % paragraphs + 1) + "\n";
        out += "@scelta [Salta] #" + std::to_string((i + 1) % paragraphs + 1) + "\n\n";
    }
    return out + "@fineDelFile\n";
}

inline const char* PLAY_META =
    "@titolo [Il bivio]\n@autore [Banco]\n@history\n@inventario monete 3\n";
inline const char* PLAY_CHARACTERS =
    "@personaggio inizio nina\n@caratteristica coraggio 3 rank\n@caratteristica ingegno 6 rank\n"
    "@caratteristica destrezza 5\n@caratteristica salute 5\n@personaggio fine nina\n";

// The play book in `dir`, its pictures and footer icons copied from `bundledBook`.
inline void WritePlayBook(const std::filesystem::path& dir, int paragraphs,
                          const std::filesystem::path& bundledBook) {
    namespace fs = std::filesystem;
    fs::create_directories(dir / "Pix");
    fs::create_directories(dir / "UI" / "Footer");
    for (const char* name : PLAY_PICTURES)
        fs::copy_file(bundledBook / "Pix" / (std::string(name) + ".jpg"),
                      dir / "Pix" / (std::string(name) + ".jpg"),
                      fs::copy_options::overwrite_existing);
    for (const auto& entry : fs::directory_iterator(bundledBook / "UI" / "Footer"))
        fs::copy_file(entry.path(), dir / "UI" / "Footer" / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
    WriteFile(dir / "Capitolo.txt", GeneratePlayChapter(paragraphs));
    WriteFile(dir / "Meta.txt", PLAY_META);
    WriteFile(dir / "Personaggi.txt", PLAY_CHARACTERS);
}

// The commands of a text-mode session: the cover's two buttons, then `clicks` times "1".
inline std::string PlayCommands(int clicks) {
    std::string out = "# Inizia a leggere, Nuova partita\n1\n1\n";
    for (int i = 0; i < clicks; ++i) out += "1\n";
    return out;
}

}  // namespace bivio::bench
