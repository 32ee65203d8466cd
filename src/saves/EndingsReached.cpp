#include "saves/EndingsReached.h"

#include <set>
#include <sstream>

#include "base/Log.h"
#include "model/EndOfTheStory.h"
#include "services/PreferenceStore.h"

namespace bivio {

namespace {

// The record is the names of the endings reached, one a line.
std::set<std::string> Names(const std::string& text) {
    std::set<std::string> names;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.insert(line);
    return names;
}

std::set<std::string> Read(const std::string& key) {
    return Names(PreferenceStore::Current().GetString(key, ""));
}

// A name is one line whatever the button says.
std::string OneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

}  // namespace

std::string EndingsReached::Key(const std::string& book) {
    return "bivio.endings-reached." + OneLine(book);
}

std::string EndingsReached::Name(const std::string& label, const std::string& button) {
    return OneLine(label + " " + button);
}

int EndingsReached::Count(const std::string& book) {
    return int(Read(Key(book)).size());
}

int EndingsReached::Record(const std::string& book, const std::string& ending) {
    const std::string key = Key(book);
    const std::string name = OneLine(ending);
    if (Read(key).contains(name)) return Count(book);
    PreferenceStore& store = PreferenceStore::Current();
    // Added to the record as the store has it when it writes: another player of the book may
    // have added its own endings meanwhile.
    store.Update(key, [name](const std::string& now) {
        std::set<std::string> names = Names(now);
        names.insert(name);
        std::string text;
        for (const std::string& n : names) text += n + "\n";
        return text;
    });
    try {
        store.Save();
    } catch (const PreferenceStoreError& e) {
        Log::Warning("The endings reached are not written yet: {}", e.what());
    }
    return Count(book);
}

int EndingsReached::InBook(const PageMap& pages) {
    std::set<std::string> names;
    for (const auto& [label, page] : pages)
        if (page)
            for (const auto& choice : page->Choices)
                if (choice && choice->Kind() == ChoiceKind::EndOfTheStory)
                    names.insert(Name(label, choice->Text));
    return int(names.size());
}

}  // namespace bivio
