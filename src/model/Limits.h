// The largest inputs the program accepts, named once. A book written for a phone stays far
// below each of them; beyond one, the reader of that input refuses it with a message instead
// of spending memory and time without end on a damaged or hostile file.
#pragma once

#include <cstddef>

namespace bivio::Limits {

// One line of a script file (chapter, description, characters), without its line end:
// a paragraph of some ten thousand words on one line. Beyond it: ScriptError at the line.
inline constexpr std::size_t MAX_LINE_BYTES = 64u << 10;

// One script file, as the reader gets it: several times the longest novels. Beyond it:
// ScriptError without a line.
inline constexpr std::size_t MAX_SCRIPT_BYTES = 16u << 20;

// The paragraphs of a chapter: a hundred times a large gamebook. Beyond it: ScriptError at
// the label line of the paragraph too many.
inline constexpr std::size_t MAX_PAGES = 100'000;

// The paragraphs (with the missing ones they name) of a story map that `bivio map` lays out
// and draws: ten times a large gamebook. Graphviz's layout of a large map takes memory that
// grows with the square of its paragraphs (10,000: 3.5 s and 0.9 GB; 20,000: 9 s and 3.3 GB;
// 50,000: 40 s and 20 GB). Beyond it the map is not drawn, with a message that names the
// limit and --from LABEL --depth N, which draws a part; its graph text (--format dot), which
// is not laid out, is written whatever the size.
inline constexpr std::size_t MAX_MAP_NODES = 10'000;

// The choices of one paragraph (plain and timed choices, prompts, dice tests and endings):
// far more than a screen can offer. Beyond it: ScriptError at the choice line too many,
// "Troppe scelte nel paragrafo #L (il massimo è 1000): dividerlo in più paragrafi".
inline constexpr std::size_t MAX_CHOICES_PER_PAGE = 1'000;

// The text lines of one paragraph, empty lines included: a long chapter in one paragraph,
// which a phone still lays out in a fraction of a second (50,000 lines took 0.1 s in the
// window on a desktop). Beyond it: ScriptError at the text line too many, "Troppe righe di
// testo nel paragrafo #L (il massimo è 10000): dividerlo in più paragrafi".
inline constexpr std::size_t MAX_LINES_PER_PAGE = 10'000;

// The statistics of one character of the characters file. Beyond it: ScriptError at the
// statistic line too many, "Troppe caratteristiche per il personaggio ID (il massimo è
// 1000): toglierne qualcuna".
inline constexpr std::size_t MAX_STATS_PER_CHARACTER = 1'000;

// The play states a save holds (the paragraphs the reader can step back through after
// loading it): far more than a whole reading. A longer history saves its newest states, so
// what is saved can always be loaded, and a full history of states of some 13 KiB (a rich
// character, inventory and badge list; 3.5 KiB is typical) still fits in MAX_SAVE_BYTES.
// A save beyond it is refused with a SaveError.
inline constexpr std::size_t MAX_HISTORY = 5'000;

// The XML document of a save (a full history of play states with a large inventory).
// Beyond it: SaveError, when writing as when reading.
inline constexpr std::size_t MAX_SAVE_BYTES = 64u << 20;

}  // namespace bivio::Limits
