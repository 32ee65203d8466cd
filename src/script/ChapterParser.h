// Reads the chapter script into its paragraphs: one line at a time, each line tested against
// the line kinds in a fixed order, the first that matches deciding what the line is.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "base/Regex.h"
#include "model/Book.h"
#include "model/Validator.h"
#include "script/ReadContext.h"

namespace bivio {

// The line kinds in the order they are tested.
enum class LineKind {
    Comment,
    EndOfFile,
    Label,
    InventoryCommand,
    CharacterSet,
    CharacterRemove,
    CharacterShow,
    CharacterHide,
    Choice,
    TimedChoice,
    BuyChoice,
    Modifier,
    Pix,
    Checkpoint,
    InputNumber,
    InputText,
    MinigameDice,
    Badge,
    EndOfTheStory,
    Text,
};

std::string_view LineKindName(LineKind kind);

// What a line is read as, with the match of that kind's pattern (empty for text).
struct LineClass {
    LineKind kind = LineKind::Text;
    RegexMatch match;
};

class ChapterParser {
  public:
    // The name the chapter's diagnostics carry.
    static constexpr std::string_view FILE_NAME = "Capitolo.txt";

    // Label to paragraph, in chapter order. Unknown words go to the context's validator;
    // throws ScriptError (the context's file, line number and line) on a structural failure:
    // a duplicate label, a number that does not convert, an unknown word without a
    // validator, text that is not UTF-8, a file, a line, a paragraph's choices or text lines,
    // or a number of paragraphs beyond the program's limits (model/Limits.h). A chapter without
    // "@fineDelFile" keeps its last paragraph. Readings with contexts of their own may run on
    // several threads.
    static PageMap Parse(std::string_view chapterText, const ReadContext& context);
    // The same with the file name "Capitolo.txt".
    static PageMap Parse(std::string_view chapterText,
                         std::shared_ptr<bivio::Validator> validator = nullptr);

    // Trims the page's text and stores it under its label unless it is empty; a label
    // already stored, or a paragraph beyond Limits::MAX_PAGES, throws ScriptError.
    static void AddPage(const std::shared_ptr<Page>& page, PageMap& pages);

    // The first kind, in the testing order, whose pattern matches the line. Exact: the same
    // answer as testing every pattern in turn, only faster, because patterns whose keyword
    // cannot be in the line are skipped. `trustedUtf8`: the caller checked the text.
    static LineClass Classify(std::string_view line, bool trustedUtf8 = false);
    static void Classify(LineClass& out, std::string_view line, bool trustedUtf8);
};

}  // namespace bivio
