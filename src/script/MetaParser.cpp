#include "script/MetaParser.h"

#include <string>

#include "platform/Debugger.h"
#include "platform/Log.h"
#include "script/LineReader.h"
#include "script/MetaParserHelper.h"
#include "script/ScriptError.h"

namespace bivio {

std::shared_ptr<bivio::Validator> MetaParser::Validator;

namespace {

void Trace(const char* prefix, std::string_view line) {
    if (Debugger::On(&Debugger::META_LOG)) Log::Info(std::string(prefix) + std::string(line));
}

// Messages added after the reading (by the checks) must not inherit its last line.
struct LineScope {
    bivio::Validator* validator;
    ~LineScope() {
        if (validator) validator->SetCurrentLine(0);
    }
};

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
        meta.RankList->push_back(std::move(rank));
    } else if (H::IsInventoryItem(line)) {
        Trace("Inventory ", line);
        auto item = H::GetInventoryItem(line);
        if (!meta.Inventory) meta.Inventory.emplace();
        if (item) meta.Inventory->Set(item->Id, item->Quantity);
    } else if (!line.empty() && validator) {
        validator->AddWarning("Questa linea non è stata riconosciuta " + std::string(line));
    }
}

}  // namespace

Meta MetaParser::Parse(std::string_view metaText, std::shared_ptr<bivio::Validator> _validator) {
    Validator = _validator;
    LineScope scope{_validator.get()};
    Meta meta;
    LineReader reader(metaText, FILE_NAME);
    std::string_view line;
    while (reader.Next(line)) {
        if (_validator) _validator->SetCurrentLine(reader.LineNumber());
        try {
            ReadLine(meta, line, _validator.get());
        } catch (const ScriptError& e) {
            throw e.At(std::string(FILE_NAME), reader.LineNumber(), std::string(line));
        }
    }
    return meta;
}

}  // namespace bivio
