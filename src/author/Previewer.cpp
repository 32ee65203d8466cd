/*
 * Checks the three text files of a book folder, parsing each with its own validator and
 * cross-checking the chapter, and turns parser failures into messages. ProcessAll clears the
 * validators and reads the files first, then hands each text to its Process method, which parses
 * it, keeps the model, validates where there is a check and ends in DisplayValidatorResult. A file
 * that could not be read goes straight to that last step with its error. The chapter's text is
 * kept beside its parsed pages, because the line numbers of some messages are found by searching
 * that text again.
 */
#include "author/Previewer.h"

#include <filesystem>

#include "base/Utf8.h"
#include "model/EndOfTheStory.h"
#include "model/InputRequestNumber.h"
#include "model/InputRequestText.h"
#include "model/Limits.h"
#include "model/MinigameDiceData.h"
#include "model/TimedChoice.h"
#include "script/ChapterParser.h"
#include "script/LineReader.h"
#include "script/MetaParser.h"
#include "script/ScriptError.h"
#include "script/TextResources.h"

namespace bivio {

namespace {
// The paragraph the story starts from. The chapter check stops early without it, and it is exempt
// from the dead label error, since a start needs no link to it.
constexpr const char* FIRST_LABEL = "1";
}

std::string_view BookFileName(BookFile file) {
    switch (file) {
        case BookFile::CHAPTER:
            return "Capitolo.txt";
        case BookFile::CHARACTERS:
            return "Personaggi.txt";
        case BookFile::META:
            return "Meta.txt";
    }
    // Reached just for a value outside the enumeration, such as one cast from an integer; the name
    // is then empty.
    return "";
}

// Fills the records and their index together. The table size is the first power of two from 16 up
// that is at least twice the page count: 20 pages need 40 slots and get 64. At least half the
// slots therefore stay empty, and an empty slot is what ends the probing here and in FindFirst.
Previewer::CoupleList::CoupleList(const PageMap& pages) {
    Items.reserve(pages.size());
    std::size_t size = 16;
    while (size < 2 * pages.size()) size *= 2;
    slots.resize(size);
    // With a power of two, masking equals taking the hash modulo the size, and also wraps a probe
    // from the last slot back to the first.
    const std::size_t mask = size - 1;
    for (const auto& [label, page] : pages) {
        // The map's labels are distinct: each goes to the first free slot of its run.
        const auto hash = static_cast<std::uint32_t>(std::hash<std::string>{}(label));
        std::size_t at = hash & mask;
        while (slots[at].position) at = (at + 1) & mask;
        Items.emplace_back(label);
        // The record was added just above, so the size is its index plus one: the first record is
        // stored as 1, which leaves 0 free to mean an empty slot.
        slots[at] = {hash, static_cast<std::uint32_t>(Items.size())};
    }
}

// Follows the run of slots the constructor filled, from the hash's own slot until a match or an
// empty slot. The slots hold positions, so Items must not be reordered or shortened after
// construction. The pointer returned points into Items and is null for an unknown label.
Previewer::Couple* Previewer::CoupleList::FindFirst(const std::string& label) {
    const auto hash = static_cast<std::uint32_t>(std::hash<std::string>{}(label));
    const std::size_t mask = slots.size() - 1;
    for (std::size_t at = hash & mask; slots[at].position; at = (at + 1) & mask) {
        Couple& c = Items[slots[at].position - 1];
        // The stored hash spares most string comparisons, but two labels can share a hash, so the
        // label itself decides.
        if (slots[at].hash == hash && c.Label() == label) return &c;
    }
    return nullptr;
}

void Previewer::FindAndMarkAsReached(CoupleList& allCouples, const std::string& labelToSearch) {
    if (Couple* c = allCouples.FindFirst(labelToSearch)) c->IsReached = true;
}

Validator& Previewer::ValidatorFor(BookFile file) {
    switch (file) {
        case BookFile::CHAPTER:
            return *validatorChapter;
        case BookFile::CHARACTERS:
            return *validatorCharacter;
        case BookFile::META:
            return *validatorMeta;
    }
    return *validatorChapter;
}

const Validator& Previewer::ValidatorOf(BookFile file) const {
    // ValidatorFor picks a validator and changes no member, so it can be shared by casting const
    // away; the result is handed out as const again.
    return const_cast<Previewer*>(this)->ValidatorFor(file);
}

void Previewer::ProcessAll(const std::string& path) {
    std::string chapterPath = path + "/Capitolo.txt";
    std::string characterPath = path + "/Personaggi.txt";
    std::string metaPath = path + "/Meta.txt";
    // Cleared before the reads, because TryRead adds its errors here and messages of an earlier
    // run would otherwise stay with an unreadable file. The Process methods clear once more, which
    // loses nothing, as a successful read adds no message.
    validatorChapter->Clear();
    validatorCharacter->Clear();
    validatorMeta->Clear();
    auto chapter = TryRead(chapterPath, *validatorChapter, mapLargeFiles);
    auto character = TryReadAllText(characterPath, *validatorCharacter);
    auto description = TryReadAllText(metaPath, *validatorMeta);
    // An unreadable file skips its Process method, so the model kept from before stays, while
    // listeners are still told once about the new error.
    if (chapter)
        ProcessChapter(std::move(*chapter));
    else
        DisplayValidatorResult(BookFile::CHAPTER);
    if (character)
        ProcessCharacter(*character);
    else
        DisplayValidatorResult(BookFile::CHARACTERS);
    if (description)
        ProcessMeta(*description);
    else
        DisplayValidatorResult(BookFile::META);
}

namespace {

// Runs one reading; a reader's structural failure (or any other failure, so that a bad
// book never stops the check) becomes an error of the file instead of reaching the caller.
template <class F>
bool Guarded(Validator& validator, F&& read) {
    try {
        read();
        return true;
    } catch (const ScriptError& e) {
        validator.AddError(e.Message(), e.LineNumber());
    } catch (const std::exception& e) {
        validator.AddError(e.what(), 0);
    }
    return false;
}

}  // namespace

// Wraps a text given directly as a successful read, so that both ways in share one path. The text
// is copied, since chapterText must outlive the caller's view.
void Previewer::ProcessChapter(std::string_view text) {
    TextFileRead read;
    read.status = TextFileRead::Status::OK;
    read.text.assign(text);
    ProcessChapter(std::move(read));
}

void Previewer::ProcessChapter(TextFileRead&& read) {
    validatorChapter->Clear();
    Guarded(*validatorChapter, [&] {
        // Parsed into a local first: if the parser throws, the previous pages and the previous
        // text both remain and still belong together.
        PageMap parsed = ChapterParser::Parse(read.Text(), validatorChapter);
        pages = std::move(parsed);
        // Must come before ValidateChapter, which looks up lines in this text. The views in
        // chapterLines point into the text being replaced, so they are dropped and rebuilt on
        // demand.
        chapterText = std::move(read);
        chapterLines.clear();
        chapterLinesReady = false;
        ValidateChapter(*pages);
    });
    DisplayValidatorResult(BookFile::CHAPTER);
}

void Previewer::ProcessCharacter(std::string_view text) {
    validatorCharacter->Clear();
    Guarded(*validatorCharacter, [&] {
        // When Parse throws, the assignment does not take place and the earlier characters remain.
        characters = CharacterParser::Parse(text, validatorCharacter);
        ValidateCharacters(*characters);
    });
    DisplayValidatorResult(BookFile::CHARACTERS);
}

void Previewer::ProcessMeta(std::string_view text) {
    validatorMeta->Clear();
    Guarded(*validatorMeta, [&] { meta = MetaParser::Parse(text, validatorMeta); });
    DisplayValidatorResult(BookFile::META);
}

void Previewer::DisplayValidatorResult(BookFile file) {
    const Validator& validator = ValidatorFor(file);
    validator.LogResult();
    OnValidatorResult.Invoke(file, validator);
}

std::optional<std::string> Previewer::TryReadAllText(const std::string& path,
                                                     Validator& validator) {
    // Mapping is off because this method hands out the owned text member, whereas the chapter is
    // read through Text().
    auto read = TryRead(path, validator, false);
    if (!read) return std::nullopt;
    return std::move(read->text);
}

std::optional<TextFileRead> Previewer::TryRead(const std::string& path, Validator& validator,
                                               bool map) {
    namespace fs = std::filesystem;
    fs::path file(path);
    fs::path folder = file.parent_path();
    // A bare file name has no parent path; its folder is the current one.
    if (folder.empty()) folder = ".";
    // With an error code the test returns false instead of throwing, so a folder that cannot be
    // examined is reported as not found.
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        validator.AddError("La directory non è stata trovata!", 0);
        return std::nullopt;
    }
    // Read as the player reads it, so that what passes here plays.
    TextFileRead read = Resources::ReadTextFile(file, Limits::MAX_SCRIPT_BYTES, folder, map);
    if (read.status == TextFileRead::Status::MISSING) {
        validator.AddError("Il file non è stato trovato!", 0);
        return std::nullopt;
    }
    if (read.status != TextFileRead::Status::OK) {
        validator.AddError(BookFileProblem(read), 0);
        return std::nullopt;
    }
    return read;
}

void Previewer::ValidateCharacters(const CharacterMap& chars) {
    if (chars.empty()) validatorCharacter->AddWarning("Non ci sono personaggi caricati!", 0);
}

void Previewer::ValidateMeta(const Meta&) {}

// Searches the chapter's lines from the cursor on and moves the cursor past the match, so a
// repeated line gets its next occurrence the next time. The caller keeps one cursor for each
// paragraph, starting at 0, and must ask for lines in text order.
int Previewer::TextLineNumber(const Page& page, std::string_view textLine, int& cursor) {
    // Text before the first label has no label line; it starts at the top of the file.
    if (chapterText.Text().empty() || (page.SourceLine <= 0 && !page.Label.empty()))
        return page.SourceLine;
    if (!chapterLinesReady) {
        LineReader reader(chapterText.Text());
        std::string_view line;
        while (reader.Next(line)) chapterLines.push_back(line);
        chapterLinesReady = true;
    }
    // The text lines follow the label line in order; the page text is trimmed only at its
    // two ends, so the file's line equals the text line once both are trimmed.
    std::string_view wanted = Utf8::Trim(textLine);
    if (cursor < page.SourceLine) cursor = page.SourceLine;
    for (int i = cursor; i < static_cast<int>(chapterLines.size()); ++i) {
        if (Utf8::Trim(chapterLines[i]) == wanted) {
            // The same number serves twice: as the line counted from 1 and as the index of the
            // line after it.
            cursor = i + 1;
            return i + 1;
        }
    }
    return page.SourceLine;
}

int Previewer::LineOf(const Page& page) {
    if (!page.Label.empty() || page.SourceLine > 0) return page.SourceLine;
    // Text before the first label: the line where that text begins.
    std::string_view text = page.Text;
    // Without a line break the search gives npos and the whole text is taken as the first line.
    std::string_view first = text.substr(0, text.find_first_of("\r\n"));
    int cursor = 0;
    return TextLineNumber(page, first, cursor);
}

void Previewer::ValidateChapter(const PageMap& pagesToCheck) {
    Validator& v = *validatorChapter;
    CoupleList allCouples(pagesToCheck);
    // An empty chapter or one without its start gets this single warning; going on would add
    // errors for many paragraphs that say nothing more.
    if (pagesToCheck.empty()) {
        v.AddWarning("Non ci sono paragrafi caricati!", 0);
        return;
    }
    if (!pagesToCheck.contains(FIRST_LABEL)) {
        v.AddWarning("Paragrafo di partenza #1 non trovato!", 0);
        return;
    }
    // Whether a paragraph has the label, marking it reached: the couples hold every label of
    // the chapter, so one search does both.
    auto reach = [&](const std::string& label) {
        Couple* c = allCouples.FindFirst(label);
        if (c) c->IsReached = true;
        return c != nullptr;
    };

    for (const auto& [key, pagePtr] : pagesToCheck) {
        if (!pagePtr) continue;
        const Page& page = *pagePtr;
        const std::string& label = page.Label;
        const int at = LineOf(page);

        if (label.empty())
            v.AddError("Questo paragrafo con Id " + std::to_string(page.Id) +
                           " non ha etichetta, hai inserito del testo all'inizio del file prima "
                           "dell'etichetta?",
                       at);

        if (page.Text.find('@') != std::string::npos) {
            // Shared by the warnings of this paragraph, so two identical lines with '@' are given
            // two different line numbers.
            int cursor = 0;
            std::string_view text = page.Text;
            std::size_t pos = 0;
            // The position may equal the size after a final line break; the search then finds
            // nothing, the line is empty and the loop ends.
            while (pos <= text.size()) {
                std::size_t end = text.find_first_of("\r\n", pos);
                std::string_view line = text.substr(
                    pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
                if (line.find('@') != std::string_view::npos)
                    v.AddWarning("Paragrafo #" + label +
                                     " contiene nel testo simboli riservati, controllare la "
                                     "linea: '" +
                                     std::string(line) + "'",
                                 TextLineNumber(page, line, cursor));
                if (end == std::string_view::npos) break;
                // "\r\n" counts as one break: in "a@b\r\nc" the break is at 3 and the next line
                // starts at 5.
                pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
            }
        }

        // Sorted by kind first, because the rules below depend on how many of each kind the whole
        // paragraph holds.
        std::vector<const Choice*> timed, endings, plain;
        std::vector<const InputRequestNumber*> numbers;
        std::vector<const InputRequestText*> texts;
        std::vector<const MinigameDiceData*> dice;
        for (const auto& c : page.Choices) {
            if (!c) continue;
            switch (c->Kind()) {
                case ChoiceKind::TimedChoice:
                    timed.push_back(c.get());
                    break;
                case ChoiceKind::EndOfTheStory:
                    endings.push_back(c.get());
                    break;
                case ChoiceKind::InputRequestNumber:
                    numbers.push_back(static_cast<const InputRequestNumber*>(c.get()));
                    break;
                case ChoiceKind::InputRequestText:
                    texts.push_back(static_cast<const InputRequestText*>(c.get()));
                    break;
                case ChoiceKind::MinigameDiceData:
                    dice.push_back(static_cast<const MinigameDiceData*>(c.get()));
                    break;
                case ChoiceKind::Choice:
                case ChoiceKind::BuyChoice:
                    plain.push_back(c.get());
                    break;
            }
        }

        // Timed choices are left out on purpose of the condition: a paragraph with nothing but
        // timed choices still gets this error.
        if (plain.empty() && endings.empty() && numbers.empty() && texts.empty() && dice.empty())
            v.AddError("Il paragrafo #" + label + " è senza scelte nè finali", at);
        // Exactly one ending is asked for, so a paragraph with choices and two endings gets the
        // error about several endings alone.
        if (!plain.empty() && endings.size() == 1)
            v.AddError("Il paragrafo #" + label + " contiene sia scelte che un finale", at);
        if (endings.size() >= 2) v.AddError("Il paragrafo #" + label + " contiene più finali", at);

        // Works for both prompt types, which share these fields. Each target goes through reach
        // even when it exists, since that call also marks it for the dead label check below.
        auto prompts = [&](const auto& list, const std::string& keyword) {
            for (const auto* prompt : list) {
                const std::string head = "Questo " + keyword +
                                         " referenzia un paragrafo che non c'è. Paragrafo #" +
                                         label;
                if (!reach(prompt->DefaultLabel))
                    v.AddError(
                        head + " Input [" + prompt->Text + "] -> default #" + prompt->DefaultLabel,
                        prompt->SourceLine);
                for (const auto& target : prompt->Labels)
                    if (!reach(target))
                        v.AddError(head + " Scelta [" + prompt->Text + "] -> #" + target,
                                   prompt->SourceLine);
            }
        };
        prompts(numbers, "@input-numero");
        prompts(texts, "@input-testo");

        for (const auto* test : dice) {
            if (!reach(test->SuccessLabel))
                v.AddError(
                    "Questa @prova-dadi success referenzia un paragrafo che non c'è. "
                    "Paragrafo #" +
                        label + " [" + test->Text + "] -> success #" + test->SuccessLabel,
                    test->SourceLine);
            if (!reach(test->FailLabel))
                v.AddError(
                    "Questa @prova-dadi fail referenzia un paragrafo che non c'è. "
                    "Paragrafo #" +
                        label + " [" + test->Text + "] -> fail #" + test->FailLabel,
                    test->SourceLine);
        }

        auto choices = [&](const std::vector<const Choice*>& list, const std::string& keyword) {
            for (const auto* choice : list) {
                // Stands in for a choice that holds no Next, so that nothing null is dereferenced
                // and the lookup runs as for other labels.
                static const std::string none;
                const std::string& next = choice->Next ? *choice->Next : none;
                if (!reach(next))
                    v.AddError("Questa " + keyword +
                                   " referenzia un paragrafo che non c'è. Paragrafo #" + label +
                                   " Scelta [" + choice->Text + "] -> #" + next,
                               choice->SourceLine);
            }
        };
        choices(plain, "@scelta");
        choices(timed, "@scelta-timer");

        for (const auto& modifier : page.PageModifiers) {
            // A modifier without a jump names no paragraph, so there is nothing to look up.
            if (!modifier.AfterPageModifier) continue;
            const std::string& next = modifier.AfterPageModifier->Next;
            if (!reach(next))
                v.AddError("Questo @modificatore referenzia un paragrafo che non c'è. Paragrafo #" +
                               label + "Modificatore " +
                               std::string(EnumName(modifier.EntityType)) + " " + modifier.Name +
                               " -> #" + next,
                           modifier.SourceLine);
        }
    }

    // Runs after the loop over the pages, when all references are marked. Being reached means
    // being named somewhere, not being connected to the start: two paragraphs that link just to
    // each other both pass.
    for (const auto& couple : allCouples.Items) {
        if (couple.IsReached || couple.Label() == FIRST_LABEL) continue;
        const auto* page = pagesToCheck.find(couple.Label());
        int at = page && *page ? LineOf(**page) : 0;
        v.AddError(
            "DEAD LABEL: Questo paragrafo non è referenziato da nessun elemento #" + couple.Label(),
            at);
    }
}

}  // namespace bivio
