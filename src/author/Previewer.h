// The author's check of a book folder, without any screen: reads the chapter, the
// characters and the description with one validator each, runs the whole-book checks, and
// tells whoever shows the results (the previewer screen, `bivio check`) after each file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Event.h"
#include "model/Book.h"
#include "model/Meta.h"
#include "model/Validator.h"
#include "script/CharacterParser.h"
#include "services/Resources.h"

namespace bivio {

enum class BookFile { CHAPTER, CHARACTERS, META };

// "Capitolo.txt", "Personaggi.txt", "Meta.txt".
std::string_view BookFileName(BookFile file);

class Previewer {
  public:
    // Preference keys of the remembered book folder.
    static constexpr const char* BASE_DIR = "validator-base-dir";
    static constexpr const char* SHOULD_SAVE = "should-save-validator-base-dir";

    // Whether some reference in the book names a paragraph label.
    class Couple {
      public:
        explicit Couple(std::string label) : label(std::move(label)) {}
        const std::string& Label() const { return label; }
        bool IsReached = false;

      private:
        std::string label;
    };

    // The reach records of one check, in the chapter's order, indexed by label so that
    // marking a reference does not search the whole list. The index is one flat table of
    // (hash, position) slots, not a node per label: a long chapter's check makes no
    // allocation per paragraph for it.
    class CoupleList {
      public:
        explicit CoupleList(const PageMap& pages);
        std::vector<Couple> Items;
        Couple* FindFirst(const std::string& label);

      private:
        struct Slot {
            std::uint32_t hash = 0;
            std::uint32_t position = 0;  // 0 for an empty slot, else the item's index + 1
        };
        std::vector<Slot> slots;  // a power of two, at least twice the items
    };

    Previewer() = default;
    Previewer(const Previewer&) = delete;
    Previewer& operator=(const Previewer&) = delete;

    // Reads PATH/Capitolo.txt, PATH/Personaggi.txt and PATH/Meta.txt in this order. A file
    // that cannot be read keeps the previous result of that file.
    void ProcessAll(const std::string& path);
    void Reload() { ProcessAll(baseDir); }
    // ProcessAll maps a large chapter rather than reading it (see MappedFile): for the
    // command-line check, never for the player, whose author edits the files meanwhile.
    void MapLargeFiles(bool on) { mapLargeFiles = on; }

    // Each clears its validator, reads the text with it, runs the file's check and reports
    // the result. A structural failure of the reader becomes an error message with its line.
    void ProcessChapter(std::string_view text);
    void ProcessCharacter(std::string_view text);
    void ProcessMeta(std::string_view text);

    // The whole file as it is (the readers check its encoding, line by line), read with the
    // player's rules, or none after adding one error: "Il file non è stato trovato!", "La
    // directory non è stata trovata!", the generic read error with the path, or why a file
    // that is there is no book file (BookFileProblem: not a regular file, too large, a link
    // out of the folder).
    static std::optional<std::string> TryReadAllText(const std::string& path, Validator& validator);

    // The chapter cross-check: missing targets, paragraphs that lead nowhere or hold several
    // endings, reserved symbols in the text, paragraphs nothing reaches.
    void ValidateChapter(const PageMap& pages);
    // Warns "Non ci sono personaggi caricati!" when there is no character.
    void ValidateCharacters(const CharacterMap& characters);
    // The description has no check of its own beyond its reader's messages.
    void ValidateMeta(const Meta& metaModel);

    // Marks the first record with exactly this label; an unknown label changes nothing.
    static void FindAndMarkAsReached(CoupleList& allCouples, const std::string& labelToSearch);

    // Logs the validator's messages and raises OnValidatorResult.
    void DisplayValidatorResult(BookFile file);
    // Raised after every processed or unreadable file, with that file's validator.
    Event<BookFile, const Validator&> OnValidatorResult;

    const std::optional<PageMap>& Pages() const { return pages; }
    const std::optional<CharacterMap>& Characters() const { return characters; }
    const Meta& GetMeta() const { return meta; }
    const Validator& ValidatorOf(BookFile file) const;

    const std::string& BaseDir() const { return baseDir; }
    void SetBaseDir(std::string dir) { baseDir = std::move(dir); }

  private:
    // The chapter as read from its file, kept as it is rather than copied.
    void ProcessChapter(TextFileRead&& read);
    static std::optional<TextFileRead> TryRead(const std::string& path, Validator& validator,
                                               bool map);
    Validator& ValidatorFor(BookFile file);
    // The line of the chapter that holds a text line of a paragraph (for the reserved-symbol
    // warning); the paragraph's own line when the text is not at hand.
    int TextLineNumber(const Page& page, std::string_view textLine, int& cursor);
    // The line a paragraph was written at.
    int LineOf(const Page& page);

    std::optional<PageMap> pages;
    std::optional<CharacterMap> characters;
    Meta meta;
    // One per file, created with the previewer and never replaced (the routes of a text
    // prompt keep a reference to the chapter's).
    std::shared_ptr<Validator> validatorCharacter = std::make_shared<Validator>();
    std::shared_ptr<Validator> validatorChapter = std::make_shared<Validator>();
    std::shared_ptr<Validator> validatorMeta = std::make_shared<Validator>();
    std::string baseDir;
    bool mapLargeFiles = false;
    // The chapter text of the last ProcessChapter, split into lines when first needed.
    TextFileRead chapterText;
    std::vector<std::string_view> chapterLines;
    bool chapterLinesReady = false;
};

}  // namespace bivio
