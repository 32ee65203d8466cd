// The monkey's command files: from one seed, the commands of one to three runs of the text-mode
// player that share their saves (a game left in one run is continued in the next). Presses
// mostly in range, some beyond it; prompts answered with numbers, words, nothing, long and
// non-ASCII texts, with `type` or bare; the entries' words, help and press; short and long
// waits; quits in mid-game; malformed commands. A run of the bundled book may follow the
// route to one of its endings first, with noise in it, so that endings and the way back to
// the cover are walked often.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace bivio::test {

// A route to replay with noise: its commands and the seed its dice need.
struct MonkeyRoute {
    std::vector<std::string> commands;
    std::optional<int> seed;
};

struct MonkeyRun {
    int seed = 0;
    // The seed of the program's random draws (the route's, when it follows one).
    int playSeed = 0;
    // One command file for each run of the program, in order.
    std::vector<std::string> sessions;
};

class Monkey {
  public:
    explicit Monkey(int seed) : seed(seed), rng(std::uint32_t(seed) * 2654435761u + 1) {}

    // `routes` empty: random commands only.
    MonkeyRun Make(const std::vector<MonkeyRoute>& routes) {
        MonkeyRun run{seed, seed, {}};
        const int sessions = Pick({4, 4, 2}) + 1;
        for (int s = 0; s < sessions; ++s) {
            std::string file = "# monkey seed " + std::to_string(seed) + ", run " +
                               std::to_string(s + 1) + " of " + std::to_string(sessions) + "\n";
            int length = 10 + Below(50);
            if (s > 0) {
                // Back to the saved game, most of the time: the cover, then the popup's
                // "Continua la lettura" (its second button while a game is saved).
                file += "1\n";
                file += Chance(3, 4) ? "2\n" : Press() + "\n";
            } else if (!routes.empty() && Chance(1, 2)) {
                const MonkeyRoute& route = routes[Below(int(routes.size()))];
                if (route.seed) run.playSeed = *route.seed;
                for (const std::string& c : route.commands) {
                    if (Chance(1, 4)) file += Noise() + "\n";
                    file += c + "\n";
                }
                length = Below(30);
            }
            for (int i = 0; i < length; ++i) file += Command() + "\n";
            run.sessions.push_back(std::move(file));
        }
        return run;
    }

  private:
    int seed;
    std::mt19937 rng;

    int Below(int n) { return int(rng() % std::uint32_t(n)); }
    bool Chance(int in, int of) { return Below(of) < in; }
    // An index drawn with the given weights.
    int Pick(std::initializer_list<int> weights) {
        int total = 0;
        for (int w : weights) total += w;
        int at = Below(total), i = 0;
        for (int w : weights) {
            if (at < w) return i;
            at -= w;
            ++i;
        }
        return i - 1;
    }
    template <std::size_t N>
    std::string OneOf(const char* const (&list)[N]) {
        return list[Below(int(N))];
    }

    // A button of the screen, the first ones more often.
    std::string Press() { return std::to_string(1 + Pick({30, 25, 18, 12, 8, 7})); }

    // What a press does nothing with on any screen (while a prompt is open, the answer).
    std::string Noise() {
        static const char* const noise[] = {
            "0",          "-1",           "99",     "4294967297", "1.0",      "+1",
            "ciao",       "TYPE 1",       "wait 0", "wait -1",    "wait abc", "wait inf",
            "wait",       "wait 1e40",    "pick 1", "pick x",     "",         "   ",
            "# una nota", "  #indentata", "1 2",    "quit adesso"};
        return OneOf(noise);
    }

    std::string Answer() {
        static const char* const numbers[] = {
            "0",          "7",          "-1",          "42",
            "2147483647", "2147483648", "-2147483649", "99999999999999999999",
            "3.5",        "1e3",        " 12 ",        "+4",
            "０",         "٣",          "0x10"};
        static const char* const words[] = {"lanterna", "LANTERNA", "Marta",      "grifo",
                                            "sì",       "no",       "ciao mondo", "a\tb"};
        static const char* const strange[] = {"àèéìòù",
                                              "Ærø ß İ ǅ",
                                              "日本語のテキスト",
                                              "🙂🙃",
                                              "e\xcc\x81",
                                              "\xe2\x80\x8b",
                                              "שלום",
                                              "\xc3\x28",
                                              "\xff\xfe",
                                              "\xed\xa0\x80",
                                              "\xc0\xaf",
                                              "<b>grassetto</b>",
                                              "<sprite name=x>",
                                              "<color=#ff0000>rosso",
                                              "<size=1000>x",
                                              "<link=1>x</link>",
                                              "{0} {1}",
                                              "%s%n%x",
                                              "\\n"};
        switch (Pick({6, 5, 2, 2, 5})) {
            case 0:
                return OneOf(numbers);
            case 1:
                return OneOf(words);
            case 2:
                return "";
            case 3: {
                std::string text;
                const int n = 300 + Below(5000);
                while (int(text.size()) < n) text += Chance(1, 3) ? "è " : "parola ";
                return text;
            }
            default:
                return OneOf(strange);
        }
    }

    std::string Wait() {
        // Now and then a long one, past every countdown of the books (20 s at most): a minute
        // of frames costs about a second.
        static const char* const shortWaits[] = {"0", "0.016", "0.05", "0.5", "1", "2.5", "5"};
        static const char* const longWaits[] = {"12", "31"};
        return std::string("wait ") + (Chance(1, 8) ? OneOf(longWaits) : OneOf(shortWaits));
    }

    // The entries' words, the other commands, and an answer without `type` (while a prompt
    // is open it is the answer; otherwise an unknown command).
    std::string Word() {
        static const char* const words[] = {"scheda",  "menu",    "ok",      "help",
                                            "press 1", "press 2", "press 9", "press"};
        return Chance(3, 4) ? OneOf(words) : Answer();
    }

    std::string Command() {
        switch (Pick({62, 6, 12, 10, 2, 6, 2, 8})) {
            case 0:
                return Press();
            case 1: {
                static const char* const beyond[] = {"0", "7", "8", "12", "99", "-3", "01"};
                return OneOf(beyond);
            }
            case 2:
                return "type " + Answer();
            case 3:
                return Wait();
            case 4:
                return "quit";
            case 7:
                return Word();
            default:
                return Noise();
        }
    }
};

}  // namespace bivio::test
