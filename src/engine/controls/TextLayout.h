// Rich-text runs broken into lines by words, for a given width and a way to measure text.
// The window measures with its fonts, tests with fixed widths; the result tells where each
// piece of text, each inline picture and each link is.
#pragma once

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/controls/RichText.h"

namespace bivio {

struct FontMetrics {
    float ascent = 0;      // above the baseline
    float descent = 0;     // below the baseline, positive
    float lineHeight = 0;  // baseline to baseline; at least ascent + descent
};

struct SpriteBox {
    float width = 0;
    float height = 0;
};

// How a renderer measures: the advance of a piece of text in a style, the vertical metrics of
// a style, and the box of an inline picture.
class TextMeasure {
  public:
    virtual ~TextMeasure() = default;
    virtual float Width(std::string_view text, const TextStyle& style) const = 0;
    virtual FontMetrics Metrics(const TextStyle& style) const = 0;
    // The default is a square as tall as the style's ascent plus descent.
    virtual SpriteBox SpriteSize(std::string_view name, const TextStyle& style) const;
};

enum class TextAlign { Left, Center, Right };

// One stretch of a line drawn in one style: text, or one inline picture.
struct TextPiece {
    std::size_t run = 0;  // index into TextLayout::runs (its style)
    bool sprite = false;
    std::string text;  // the characters, or the picture's name
    float x = 0;       // from the left edge of the layout box
    float width = 0;
    float ascent = 0;  // the piece's extent around the line's baseline
    float descent = 0;
};

struct TextLine {
    float top = 0;
    float baseline = 0;  // from the top of the layout box
    float height = 0;
    float width = 0;  // of the line's content, without trailing spaces
    std::vector<TextPiece> pieces;
};

struct TextLayout {
    std::vector<RichRun> runs;
    std::vector<TextLine> lines;
    float width = 0;  // of the widest line
    float height = 0;

    const TextStyle& StyleOf(const TextPiece& p) const { return runs[p.run].style; }
    // The identifier of the link under a point of the layout box, or empty.
    std::string LinkAt(float x, float y) const;
};

constexpr float NO_WRAP = std::numeric_limits<float>::infinity();

// Breaks between words at spaces; a word wider than the line is broken between characters.
// Hard breaks keep the spaces that start the next line; soft breaks drop the spaces there.
// A `maxWidth` of zero or less, or NO_WRAP, never wraps. Alignment places each line within
// `maxWidth` (within the widest line when not wrapping).
TextLayout LayoutText(std::vector<RichRun> runs, float maxWidth, const TextMeasure& measure,
                      TextAlign align = TextAlign::Left);

}  // namespace bivio
