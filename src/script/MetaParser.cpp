/*
 * Turns the text of the book description into a Meta record, one line at a time. Parse takes lines
 * from a LineReader, tells the optional validator which line is current and hands each one to
 * ReadLine, which finds its kind and stores its value. Doubtful content becomes a warning and the
 * reading goes on, while a ScriptError ends it and no Meta is returned.
 */
#include "script/MetaParser.h"

#include <string>

#include "base/Debugger.h"
#include "base/Log.h"
#include "script/LineReader.h"
#include "script/MetaParserHelper.h"
#include "script/ScriptError.h"

namespace bivio {

namespace {

void Trace(const char* prefix, std::string_view line) {
    if (Debugger::On(&Debugger::META_LOG)) Log::Info(std::string(prefix) + std::string(line));
}

// Messages added after the reading (by the checks) must not inherit its last line.
struct LineScope {
    bivio::Validator* validator;
    // Runs on a throw as well as on a normal return, so the number is cleared even when the
    // reading fails.
    ~LineScope() {
        if (validator) validator->SetCurrentLine(0);
    }
};

// The score screen takes the ranks as a table of rising thresholds, in file order: a rank
// that does not rise above the one before it is never the one it names.
void WarnIfOutOfOrder(const Rank& before, const Rank& rank, bivio::Validator& validator) {
    // Only neighbours are compared: after 10, a 5 is reported as coming after it and a second 10
    // as having the same threshold, while 11 passes silently.
    if (rank.Value > before.Value) return;
    std::string text = "La tabella dei rank non è in ordine crescente: il rank \"" + rank.Name +
                       "\" (" + std::to_string(rank.Value) + ")";
    text += rank.Value == before.Value ? " ha la stessa soglia di \"" : " viene dopo \"";
    text += before.Name + "\" (" + std::to_string(before.Value) + ")";
    validator.AddWarning(std::move(text));
}

// The first test that matches claims the line, so the order of the branches matters: a title line
// that also holds "@history" sets the title and leaves HasHistory alone.
void ReadLine(Meta& meta, std::string_view line, bivio::Validator* validator) {
    using H = MetaParserHelper;
    if (H::IsComment(line)) {
        Trace("Comment ", line);
    } else if (H::IsTitle(line)) {
        Trace("Title ", line);
        meta.Title = H::GetTitle(line);
    } else if (H::IsAuthor(line)) {
        Trace("Author ", line);
        meta.Author = H::GetAuthor(line);
    } else if (H::IsGraphic(line)) {
        Trace("Graphic ", line);
        meta.Graphic = H::GetGraphic(line);
    } else if (H::IsMusic(line)) {
        Trace("Music ", line);
        meta.Music = H::GetMusic(line);
    } else if (H::IsHistory(line)) {
        Trace("History ", line);
        meta.HasHistory = true;
    } else if (H::IsRank(line)) {
        Trace("Rank ", line);
        Rank rank = H::GetRank(line);
        if (!meta.RankList) meta.RankList.emplace();
        if (validator && !meta.RankList->empty())
            WarnIfOutOfOrder(meta.RankList->back(), rank, *validator);
        meta.RankList->push_back(std::move(rank));
    } else if (H::IsInventoryItem(line)) {
        Trace("Inventory ", line);
        auto item = H::GetInventoryItem(line);
        // Created even when the line names no item, so such a line leaves an empty inventory
        // instead of none.
        if (!meta.Inventory) meta.Inventory.emplace();
        if (item) meta.Inventory->Set(item->Id, item->Quantity);
    } else if (!line.empty() && validator) {
        validator->AddWarning("Questa linea non è stata riconosciuta " + std::string(line));
    }
}

}  // namespace

Meta MetaParser::Parse(std::string_view metaText, std::shared_ptr<bivio::Validator> _validator) {
    return Parse(metaText, ReadContext{std::move(_validator), FILE_NAME});
}

Meta MetaParser::Parse(std::string_view metaText, const ReadContext& context) {
    const std::string_view file = context.file.empty() ? FILE_NAME : context.file;
    bivio::Validator* validator = context.Messages();
    LineScope scope{validator};
    Meta meta;
    LineReader reader(metaText, file, {}, validator);
    std::string_view line;
    while (reader.Next(line)) {
        if (validator) validator->SetCurrentLine(reader.LineNumber());
        try {
            ReadLine(meta, line, validator);
        } catch (const ScriptError& e) {
            // Errors from ReadLine gain their place here; those thrown by reader.Next already
            // carry it and arise outside this try.
            throw e.At(std::string(file), reader.LineNumber(), std::string(line));
        }
    }
    return meta;
}

}  // namespace bivio
