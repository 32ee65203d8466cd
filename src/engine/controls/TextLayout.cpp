/*
 * Breaks runs into lines, then stacks and aligns them. `Breaker` collects a pending word and the
 * spaces before it, and places them only when the next space, a hard break or the end shows that
 * the word is complete. `LayoutText` moves the runs into the result first, because the breaker
 * refers to them there and pieces name them by index; afterwards it turns positions within a line
 * into positions within the box.
 */
#include "engine/controls/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace bivio {

SpriteBox TextMeasure::SpriteSize(std::string_view, const TextStyle& style) const {
    FontMetrics m = Metrics(style);
    float h = m.ascent + m.descent;
    return {h, h};
}

// Both tests include the near edge and exclude the far one, so a point where two pieces or lines
// meet belongs to the later one. The whole line height counts, not just the piece's own extent.
std::string TextLayout::LinkAt(float x, float y) const {
    for (const auto& line : lines) {
        if (y < line.top || y >= line.top + line.height) continue;
        for (const auto& p : line.pieces)
            if (x >= p.x && x < p.x + p.width) return StyleOf(p).link;
    }
    return {};
}

namespace {

std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray continuation byte stands alone
}

class Breaker {
  public:
    Breaker(const std::vector<RichRun>& runs, float maxWidth, const TextMeasure& measure)
        : runs(runs), maxWidth(maxWidth), measure(measure) {}

    std::vector<TextLine> Run() {
        if (runs.empty()) return {};
        for (std::size_t r = 0; r < runs.size(); ++r) {
            const RichRun& run = runs[r];
            switch (run.kind) {
                case RichRun::Kind::LineBreak:
                    // The word goes first and leftover spaces are then dropped, so spaces just
                    // before a hard break never reach the line.
                    FlushWord();
                    spaces.clear();
                    EndLine(run.style);
                    break;
                case RichRun::Kind::Sprite: {
                    SpriteBox box = measure.SpriteSize(run.text, run.style);
                    FontMetrics m = measure.Metrics(run.style);
                    // The picture rises no higher than the text's ascent and the rest hangs below
                    // the baseline: with an ascent of 18, a box 30 tall has 12 below.
                    float asc = std::min(box.height, m.ascent);
                    word.push_back({r, true, run.text, box.width, asc, box.height - asc});
                    break;
                }
                case RichRun::Kind::Text:
                    SplitText(r);
                    break;
            }
        }
        FlushWord();
        // Text that ends in a hard break gets a last empty line, while text of spaces only gives
        // no lines at all.
        if (!line.pieces.empty() || !lines.empty()) EndLine(runs.back().style);
        return std::move(lines);
    }

  private:
    struct Part {
        std::size_t run;
        bool sprite;
        std::string text;
        float width;
        float ascent;
        float descent;
    };

    void SplitText(std::size_t r) {
        const std::string& s = runs[r].text;
        std::size_t i = 0;
        while (i < s.size()) {
            std::size_t j = i;
            if (s[i] == ' ') {
                while (j < s.size() && s[j] == ' ') ++j;
                FlushWord();
                spaces.push_back(MakePart(r, s.substr(i, j - i)));
            } else {
                while (j < s.size() && s[j] != ' ') ++j;
                // Not flushed at the end of a run, so a word whose style changes midway still
                // wraps as one.
                word.push_back(MakePart(r, s.substr(i, j - i)));
            }
            i = j;
        }
    }

    Part MakePart(std::size_t r, std::string text) {
        const TextStyle& st = runs[r].style;
        FontMetrics m = measure.Metrics(st);
        float w = measure.Width(text, st);
        return {r, false, std::move(text), w, m.ascent, m.descent};
    }

    static float WidthOf(const std::vector<Part>& parts) {
        float w = 0;
        for (const auto& p : parts) w += p.width;
        return w;
    }

    bool Fits(float w) const { return x + w <= maxWidth; }

    void FlushWord() {
        if (word.empty()) return;
        float spaceW = WidthOf(spaces);
        float wordW = WidthOf(word);
        // At width 10 with one unit per character, "hello world" needs 11, so the line ends after
        // "hello" and the space is dropped. `hasWord` keeps a line that holds only its leading
        // spaces from being ended here.
        if (!Fits(spaceW + wordW) && hasWord) {
            EndLine(runs[word.front().run].style);
            spaces.clear();
            spaceW = 0;
        }
        for (auto& p : spaces) Place(p, false);
        spaces.clear();
        if (Fits(wordW)) {
            for (auto& p : word) Place(p, true);
            word.clear();
            return;
        }
        // Too wide for what is left: break between characters, at least one per line.
        for (auto& p : word) {
            if (p.sprite) {
                if (!Fits(p.width) && x > 0) EndLine(runs[p.run].style);
                Place(p, true);
                continue;
            }
            std::size_t i = 0;
            while (i < p.text.size()) {
                std::size_t n =
                    std::min(Utf8Length(static_cast<unsigned char>(p.text[i])), p.text.size() - i);
                Part c{p.run, false, p.text.substr(i, n), 0, p.ascent, p.descent};
                c.width = measure.Width(c.text, runs[p.run].style);
                // The `x > 0` test keeps a character wider than the whole line from leaving an
                // empty line before it.
                if (!Fits(c.width) && x > 0) EndLine(runs[p.run].style);
                Place(c, true);
                i += n;
            }
        }
        word.clear();
    }

    void Place(const Part& p, bool isWord) {
        // Text of the same run joins the previous piece, so a word broken into characters still
        // ends up as one piece per line.
        if (!p.sprite && !line.pieces.empty() && !line.pieces.back().sprite &&
            line.pieces.back().run == p.run) {
            line.pieces.back().text += p.text;
            line.pieces.back().width += p.width;
        } else {
            line.pieces.push_back({p.run, p.sprite, p.text, x, p.width, p.ascent, p.descent});
        }
        x += p.width;
        if (isWord) {
            hasWord = true;
            // Spaces advance `x` but not the width, which keeps trailing ones out of the
            // alignment.
            line.width = x;
        }
        ascent = std::max(ascent, p.ascent);
        descent = std::max(descent, p.descent);
        if (!p.sprite)
            lineHeight = std::max(lineHeight, measure.Metrics(runs[p.run].style).lineHeight);
    }

    // `style` gives the height of a line that holds nothing.
    void EndLine(const TextStyle& style) {
        if (line.pieces.empty()) {
            FontMetrics m = measure.Metrics(style);
            ascent = m.ascent;
            descent = m.descent;
            lineHeight = m.lineHeight;
        }
        line.baseline = ascent;
        // Sprites raise the ascent and descent but not `lineHeight`, so a picture makes its line
        // taller only when those two together exceed the font's line height.
        line.height = std::max(ascent + descent, lineHeight);
        lines.push_back(std::move(line));
        line = {};
        x = 0;
        ascent = descent = lineHeight = 0;
        hasWord = false;
    }

    const std::vector<RichRun>& runs;
    float maxWidth;
    const TextMeasure& measure;
    std::vector<TextLine> lines;
    TextLine line;
    std::vector<Part> word;
    std::vector<Part> spaces;
    float x = 0;
    float ascent = 0;
    float descent = 0;
    float lineHeight = 0;
    bool hasWord = false;
};

}  // namespace

TextLayout LayoutText(std::vector<RichRun> runs, float maxWidth, const TextMeasure& measure,
                      TextAlign align) {
    bool wraps = maxWidth > 0 && std::isfinite(maxWidth);
    TextLayout out;
    out.runs = std::move(runs);
    out.lines = Breaker(out.runs, wraps ? maxWidth : NO_WRAP, measure).Run();
    float top = 0;
    for (auto& l : out.lines) {
        l.top = top;
        // The breaker measured the baseline from the line's own top.
        l.baseline += top;
        top += l.height;
        out.width = std::max(out.width, l.width);
    }
    out.height = top;
    if (align != TextAlign::Left) {
        float box = wraps ? maxWidth : out.width;
        float k = align == TextAlign::Center ? 0.5f : 1.0f;
        for (auto& l : out.lines) {
            // In a box of 100, a line of 60 moves by 20 when centred and by 40 when aligned right.
            float dx = (box - l.width) * k;
            for (auto& p : l.pieces) p.x += dx;
        }
    }
    return out;
}

}  // namespace bivio
