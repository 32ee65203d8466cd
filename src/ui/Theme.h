// The look of the player's screens: one palette and one set of type sizes, in the units of the
// 1080 x 1920 reference screen the templates are authored for. A page of warm paper with dark
// ink, the header and the footer as dark bands that frame it, buttons in deep sea blue.
#pragma once

#include "engine/Math.h"

namespace bivio::Theme {

// Colours.
inline constexpr Color PAPER = Color::FromRgba8(246, 239, 224);
inline constexpr Color PAPER_SHADE = Color::FromRgba8(233, 222, 199);
inline constexpr Color INK = Color::FromRgba8(43, 33, 24);
inline constexpr Color INK_SOFT = Color::FromRgba8(110, 94, 78);
inline constexpr Color BAND = Color::FromRgba8(27, 42, 54);
inline constexpr Color BAND_TEXT = Color::FromRgba8(244, 236, 216);
inline constexpr Color GOLD = Color::FromRgba8(244, 217, 147);
inline constexpr Color BUTTON = Color::FromRgba8(31, 68, 92);
inline constexpr Color BUTTON_TEXT = Color::FromRgba8(250, 245, 232);
inline constexpr Color BUTTON_SECONDARY = Color::FromRgba8(214, 201, 174);
inline constexpr Color BUTTON_SECONDARY_TEXT = INK;
// A button that cannot be clicked: dark type on its faded picture, at 4.5:1 or more.
inline constexpr Color BUTTON_TEXT_DISABLED = Color::FromRgba8(30, 36, 42);
inline constexpr Color BUTTON_SECONDARY_TEXT_DISABLED = Color::FromRgba8(90, 76, 62);
// The countdown band over a timed choice.
inline constexpr Color COUNTDOWN = Color::FromRgba8(244, 217, 147, 150);
inline constexpr Color DIM = Color::FromRgba8(14, 20, 26, 170);
inline constexpr Color PLACEHOLDER = Color::FromRgba8(150, 136, 118);
// Where the reader is in a long page: the bar's thumb, and the cue that more follows below.
inline constexpr Color SCROLL_BAR = Color::FromRgba8(110, 94, 78, 160);
inline constexpr Color MORE_BELOW = Color::FromRgba8(27, 42, 54, 210);

// Type sizes. The book text is set so that a line of the page holds some sixty characters.
inline constexpr float BOOK_TEXT = 40;
inline constexpr float BUTTON_TEXT_SIZE = 40;
inline constexpr float TITLE = 44;
inline constexpr float INFO = 32;
inline constexpr float DIALOG_TITLE = 46;
inline constexpr float DIALOG_BODY = 40;
inline constexpr float CLOSING_TITLE = 96;
inline constexpr float STAT_NAME = 30;
inline constexpr float STAT_VALUE = 48;
inline constexpr float SMALL = 30;
// The seconds left on a timed choice's button.
inline constexpr float SECONDS = 32;

// Measures.
inline constexpr float PAGE_MARGIN = 72;
// Between the pictures, the text and the choices.
inline constexpr float PAGE_SPACING = 40;
inline constexpr float HEADER_HEIGHT = 150;
inline constexpr float BUTTON_HEIGHT = 112;
inline constexpr float BUTTON_SPACING = 22;
// Room kept under the last choice so the shown footer never covers it.
inline constexpr float FOOTER_ROOM = 230;
inline constexpr float SCROLL_BAR_WIDTH = 8;

}  // namespace bivio::Theme
