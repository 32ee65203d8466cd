// A deterministic generator of realistic chapter scripts for benchmarks and tests: mostly
// Italian text lines, with every chapter command at a plausible rate. The same paragraph
// count and seed always give the same text (own random generator, no library
// distributions, whose results differ between standard libraries).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace bivio::bench {

// splitmix64: small, fast and fully specified.
class SplitMix64 {
  public:
    // Any seed works, 0 included, since Next adds its constant before mixing.
    explicit SplitMix64(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next() {
        // The sum wraps at 2^64 by the rules of unsigned arithmetic. The constant is odd, so the
        // state takes all 2^64 values before one comes back.
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform enough in [0, n) for n far below 2^32.
    std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(Next() % n); }
    // True with the given chance in thousandths.
    bool Chance(std::uint32_t perMille) { return Below(1000) < perMille; }

  private:
    // Next moves this on once per call, and Below and Chance call it once, so a draw added,
    // dropped or moved changes the text that follows for the same seed.
    std::uint64_t state;
};

// A chapter of `paragraphs` paragraphs labelled "1".."N", closed by "@fineDelFile"; it reads
// without a validator (every word valid, every label unique, every target present).
inline std::string GenerateChapter(int paragraphs, std::uint64_t seed = 20240601) {
    // The size is written out: a word added needs it raised, and with fewer words the last entries
    // would be empty. Accented letters take more than one byte in UTF-8, and some words carry
    // tags.
    static constexpr std::array<std::string_view, 48> words{"il",
                                                            "la",
                                                            "di",
                                                            "che",
                                                            "non",
                                                            "una",
                                                            "per",
                                                            "con",
                                                            "città",
                                                            "perché",
                                                            "però",
                                                            "così",
                                                            "più",
                                                            "già",
                                                            "è",
                                                            "sentiero",
                                                            "bosco",
                                                            "spada",
                                                            "lanterna",
                                                            "porta",
                                                            "silenzio",
                                                            "vento",
                                                            "ombra",
                                                            "torre",
                                                            "cavaliere",
                                                            "strega",
                                                            "fiume",
                                                            "ponte",
                                                            "notte",
                                                            "luce",
                                                            "voce",
                                                            "passi",
                                                            "lontano",
                                                            "improvvisamente",
                                                            "<b>attento</b>",
                                                            "<i>sussurra</i>",
                                                            "guardi",
                                                            "senti",
                                                            "cammini",
                                                            "corri",
                                                            "pensi",
                                                            "ricordi",
                                                            "aspetti",
                                                            "entri",
                                                            "forse",
                                                            "ancora",
                                                            "qualcuno",
                                                            "nessuno"};
    SplitMix64 rng(seed);
    std::string out;
    // About 700 bytes a paragraph, so 10 paragraphs reserve 7000; the string still grows if this
    // is too little. A count of 0 skips the loop and leaves the opening note and the closing line.
    out.reserve(static_cast<std::size_t>(paragraphs) * 700);
    auto sentence = [&](int minWords, int maxWords) {
        // Both ends count: for 8 to 20 words the draw is Below(13), 0 to 12, which gives 8 to 20.
        int n = minWords +
                static_cast<int>(rng.Below(static_cast<std::uint32_t>(maxWords - minWords + 1)));
        std::string s;
        for (int w = 0; w < n; ++w) {
            if (w) s += ' ';
            s += words[rng.Below(words.size())];
        }
        return s;
    };
    // From paragraph 3 a forward target is 3 + 1 + (0 to 11), so 4 to 15; the other draw, 15 in
    // 100, takes any label from 1 up.
    auto target = [&](int i) {
        // Mostly forward, sometimes anywhere (loops back happen in real books).
        int t = rng.Chance(850)
                    ? i + 1 + static_cast<int>(rng.Below(12))
                    : 1 + static_cast<int>(rng.Below(static_cast<std::uint32_t>(paragraphs)));
        // Keeps the target on a label that exists: with 10 paragraphs, 15 becomes 10. From the
        // last paragraph a forward target is therefore that paragraph itself.
        return std::to_string(t > paragraphs ? paragraphs : t);
    };
    const std::array<std::string_view, 3> stats{"vita", "forza", "coraggio"};
    const std::array<std::string_view, 3> items{"monete", "chiave", "pozione"};
    const std::array<std::string_view, 5> rules{"MINORE", "MINORE_UGUALE", "UGUALE", "MAGGIORE",
                                                "MAGGIORE_UGUALE"};
    // Makes a std::string out of the view, so that it can be joined with + in the lines below.
    auto pick = [&](const auto& list) { return std::string(list[rng.Below(list.size())]); };

    out += "; Capitolo generato\n";
    for (int i = 1; i <= paragraphs; ++i) {
        if (rng.Chance(40)) out += "; nota: rivedere il paragrafo " + std::to_string(i) + "\n";
        out += '#';
        out += std::to_string(i);
        out += '\n';
        if (rng.Chance(250)) out += "@pix up scena" + std::to_string(rng.Below(40)) + "\n";
        if (rng.Chance(80)) out += "@pix down mappa" + std::to_string(rng.Below(10)) + "\n";
        if (rng.Chance(20))
            out += "@personaggio imposta eroe" + std::to_string(rng.Below(3)) + "\n";
        if (rng.Chance(20))
            out += rng.Chance(500) ? "@personaggio mostra\n" : "@personaggio nascondi\n";
        if (rng.Chance(8)) out += "@personaggio rimuovi\n";
        if (rng.Chance(30)) out += "@salvataggio\n";
        if (rng.Chance(10)) out += "@inventario svuota\n";
        if (rng.Chance(200)) {
            bool character = rng.Chance(600);
            std::string line = "@modificatore ";
            line += character ? "PERSONAGGIO " + pick(stats) : "INVENTARIO " + pick(items);
            // A sign comes in about 70 of 100 lines, half of them minus; the rest have a bare
            // amount. A result is "@modificatore INVENTARIO monete +3".
            line += rng.Chance(700) ? (rng.Chance(500) ? " -" : " +") : " ";
            line += std::to_string(1 + rng.Below(5));
            // The condition is about "vita" even when the line changes something else, as in
            // "@modificatore INVENTARIO monete +3 @dopoModifica PERSONAGGIO vita MINORE 1 #7".
            if (rng.Chance(250))
                line += " @dopoModifica PERSONAGGIO vita " + pick(rules) + " " +
                        std::to_string(rng.Below(3)) + " #" + target(i);
            out += line + "\n";
        }
        if (rng.Chance(30))
            out += "@distintivo esploratore" + std::to_string(rng.Below(20)) + " [Esploratore] " +
                   std::to_string(5 + rng.Below(20)) + " [Hai trovato un passaggio segreto]\n";
        // 3 to 8 lines of text, about one in four followed by a blank line.
        int textLines = 3 + static_cast<int>(rng.Below(6));
        for (int t = 0; t < textLines; ++t) {
            out += sentence(8, 20) + ".\n";
            if (rng.Chance(250)) out += "\n";
        }
        // The last paragraph has to end the story; being tested first, it uses no draw. About 1 in
        // 100 of the others ends it too.
        if (i == paragraphs || rng.Chance(10)) {
            out += "@endOfTheStory [Fine] ";
            out += rng.Chance(500) ? "positivo" : "negativo";
            if (rng.Chance(500)) out += " rank " + std::to_string(rng.Below(100));
            out += "\n";
            // An ending has no choices, so the rest of the loop is left out, its blank line
            // included.
            continue;
        }
        // 1 to 3, so a paragraph that is not an ending has at least one way on.
        int choices = 1 + static_cast<int>(rng.Below(3));
        for (int c = 0; c < choices; ++c) {
            std::uint32_t kind = rng.Below(1000);
            // Drawn for all kinds, also for the two questions that do not use it; moving it into
            // the branches would change the text made from a seed.
            std::string text = sentence(2, 6);
            // The bounds add up, so the shares in 1000 are 860 plain choices, 60 timed, 20
            // purchases, 20 number questions, 10 word questions and 30 dice rolls.
            if (kind < 860) {
                std::string line = "@scelta [" + text + "] #" + target(i);
                if (rng.Chance(100))
                    line += " @req PERSONAGGIO " + pick(stats) + " " + pick(rules) + " " +
                            std::to_string(rng.Below(10));
                // Independent of the requirement above, so a choice can have both, one or neither.
                // The amount is 1 to 3, with or without a plus.
                if (rng.Chance(80))
                    line += " @dopoScelta INVENTARIO " + pick(items) + " " +
                            (rng.Chance(500) ? "+" : "") + std::to_string(1 + rng.Below(3));
                out += line + "\n";
            } else if (kind < 920) {
                out += "@scelta-timer [" + text + "] #" + target(i) + " " +
                       std::to_string(5 + rng.Below(20)) + "\n";
            } else if (kind < 940) {
                out += "@scelta-acquisto [" + text + "] #" + target(i) + " " + pick(items) + "\n";
            } else if (kind < 960) {
                // The equal value is 0 to 19 and the other result needs more than 20, so no number
                // fits both; 20 itself goes to the default.
                out += "@input-numero [Quanti passi?] @risultato UGUALE " +
                       std::to_string(rng.Below(20)) + " #" + target(i) +
                       " @risultato MAGGIORE 20 #" + target(i) + " @default #" + target(i) + "\n";
            } else if (kind < 970) {
                out += "@input-testo [La parola d'ordine?] @risultato UGUALE luna #" + target(i) +
                       " @default #" + target(i) + "\n";
            } else {
                // Two dice give 2 to 12 and the threshold is 5 to 9, so success and failure are
                // both possible, with the +1 or without it.
                out += "@prova-dadi [" + text + "] PERSONAGGIO " + pick(stats) + " 2d6" +
                       (rng.Chance(300) ? "+1" : "") + " MAGGIORE " +
                       std::to_string(5 + rng.Below(5)) + " success #" + target(i) + " fail #" +
                       target(i) + "\n";
            }
        }
        out += "\n";
    }
    out += "@fineDelFile\n";
    return out;
}

}  // namespace bivio::bench
