/*
 * Turns the book model into JSON with members in a fixed order. Choices, modifiers and pages are
 * written by templates over a writer W, so the same code either prints through a JsonWriter or
 * builds a value through a JsonTree. Tree wraps the second case for the functions that return
 * Json, while WritePages passes the caller's writer straight on. Meta, characters and messages are
 * built directly as values. The templates write a key and then exactly one value, an order that a
 * change to them has to keep.
 */
#include "app/BookJson.h"

#include <charconv>

#include "model/EndOfTheStory.h"
#include "model/InputRequestNumber.h"
#include "model/InputRequestText.h"
#include "model/MinigameDiceData.h"
#include "model/TimedChoice.h"

namespace bivio::json {
namespace {

template <class E>
Json Name(E value) {
    return std::string(EnumName(value));
}

// convert runs only when a value is there, so it can take a plain reference and needs no check of
// its own.
template <class T, class F>
Json OrNull(const std::optional<T>& value, F&& convert) {
    return value ? convert(*value) : Json(nullptr);
}

// A float as the shortest decimal that reads back as it (2.5 stays 2.5, 0.1 stays 0.1).
Json Decimal(float value) {
    char buf[32];
    // Widening 0.1f straight to double would print as 0.10000000149011612. The shortest text for
    // the float is "0.1", and reading that back as a double gives a number that prints as 0.1.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return static_cast<double>(value);
    // to_chars writes no terminating zero, so the string is made from the range up to end.
    return std::stod(std::string(buf, end));
}

// The pages go out through a writer: JsonWriter prints them as they come (a large book is
// never one tree), JsonTree makes the value. Both take the same calls.
template <class W, std::size_t N>
void Put(W& w, const char (&key)[N], const std::string& text) {
    w.Key(key);
    w.String(text);
}
template <class W, std::size_t N>
void Put(W& w, const char (&key)[N], std::int32_t value) {
    w.Key(key);
    w.Int(value);
}
// Has a name of its own because a bool passed to Put would be promoted to the integer overload and
// come out as 1 or 0 instead of true or false.
template <class W, std::size_t N>
void PutBool(W& w, const char (&key)[N], bool value) {
    w.Key(key);
    w.Bool(value);
}
template <class W, class E, std::size_t N>
void PutName(W& w, const char (&key)[N], E value) {
    w.Key(key);
    w.String(EnumName(value));
}
template <class W, std::size_t N>
void PutStrings(W& w, const char (&key)[N], const std::vector<std::string>& list) {
    w.Key(key);
    w.BeginArray();
    for (const auto& s : list) w.String(s);
    w.EndArray();
}
// A member that is an object when `value` is there, else null.
template <class W, class Optional, class F, std::size_t N>
void PutOrNull(W& w, const char (&key)[N], const Optional& value, F&& write) {
    w.Key(key);
    // The key is already out at this point, so null has to follow as its value; leaving without it
    // would break the object.
    if (!value) return w.Null();
    w.BeginObject();
    write(*value);
    w.EndObject();
}

// Writes the members alone. The braces around them come from PutOrNull, which calls this between
// BeginObject and EndObject; the same holds for WriteRequirement, WriteAfterChoice and
// WriteAfterPageModifier.
template <class W>
void WritePix(W& w, const Pix& pix) {
    PutName(w, "PixPos", pix.PixPos);
    Put(w, "Name", pix.Name);
}

template <class W>
void WriteRequirement(W& w, const Requirement& r) {
    PutName(w, "EntityType", r.EntityType);
    Put(w, "Name", r.Name());
    PutName(w, "Rule", r.GetRule());
    Put(w, "Reference", r.Reference());
}

template <class W>
void WriteAfterChoice(W& w, const AfterChoice& a) {
    PutName(w, "EntityType", a.EntityType);
    Put(w, "Name", a.PropertyName());
    PutBool(w, "ShouldSet", a.ShouldSet());
    Put(w, "Value", a.Value());
}

template <class W>
void WriteAfterPageModifier(W& w, const AfterPageModifier& a) {
    PutName(w, "EntityType", a.EntityType);
    Put(w, "Name", a.Name());
    PutName(w, "Rule", a.GetRule());
    Put(w, "Reference", a.Reference());
    Put(w, "Next", a.Next);
}

// A template over the router type so that the number prompt and the text prompt can share it; the
// type needs GetRule, Reference and Label. The overloads of Put decide whether Reference goes out
// as text or as a number. No routers gives an empty array, not null.
template <class W, class Router>
void WriteResults(W& w, const std::vector<Router>& routers) {
    w.Key("Results");
    w.BeginArray();
    for (const auto& r : routers) {
        w.BeginObject();
        PutName(w, "Rule", r.GetRule());
        Put(w, "Reference", r.Reference());
        Put(w, "Label", r.Label());
        w.EndObject();
    }
    w.EndArray();
}

// Writes the members common to all choices first, then those of the concrete kind. Kind() has to
// agree with the object's real class, since the casts below are unchecked static_casts. A new kind
// with data of its own needs a case here, or its extra members are left out of the JSON.
template <class W>
void WriteChoice(W& w, const Choice& choice) {
    w.BeginObject();
    w.Key("Kind");
    w.String(ChoiceKindName(choice.Kind()));
    Put(w, "Text", choice.Text);
    // Next is absent for some choices and then goes out as null, which keeps the key in place and
    // differs from an empty string.
    w.Key("Next");
    if (choice.Next)
        w.String(*choice.Next);
    else
        w.Null();
    PutOrNull(w, "Requirement", choice.Requirement,
              [&](const Requirement& r) { WriteRequirement(w, r); });
    PutOrNull(w, "AfterChoice", choice.AfterChoice,
              [&](const AfterChoice& a) { WriteAfterChoice(w, a); });
    switch (choice.Kind()) {
        case ChoiceKind::Choice:
        case ChoiceKind::BuyChoice:
            break;
        case ChoiceKind::TimedChoice:
            w.Key("Lifetime");
            // Goes through Decimal and not directly as a float, so that a lifetime of 0.1 does not
            // print with the float's rounding digits.
            w.Value(Decimal(static_cast<const TimedChoice&>(choice).Lifetime));
            break;
        case ChoiceKind::InputRequestNumber: {
            const auto& p = static_cast<const InputRequestNumber&>(choice);
            Put(w, "DefaultLabel", p.DefaultLabel);
            PutStrings(w, "Labels", p.Labels);
            WriteResults(w, p.Routers);
            break;
        }
        case ChoiceKind::InputRequestText: {
            const auto& p = static_cast<const InputRequestText&>(choice);
            Put(w, "DefaultLabel", p.DefaultLabel);
            PutStrings(w, "Labels", p.Labels);
            WriteResults(w, p.Routers);
            break;
        }
        case ChoiceKind::MinigameDiceData: {
            const auto& d = static_cast<const MinigameDiceData&>(choice);
            PutName(w, "EntityType", d.EntityType);
            Put(w, "Name", d.Name);
            Put(w, "NumDice", d.NumDice);
            Put(w, "SideDice", d.SideDice);
            Put(w, "ModDice", d.ModDice);
            PutName(w, "Rule", d.Rule);
            Put(w, "Reference", d.Reference);
            Put(w, "SuccessLabel", d.SuccessLabel);
            Put(w, "FailLabel", d.FailLabel);
            break;
        }
        case ChoiceKind::EndOfTheStory: {
            const auto& e = static_cast<const EndOfTheStory&>(choice);
            PutBool(w, "Success", e.Success);
            PutBool(w, "HasRank", e.HasRank);
            Put(w, "Final", e.Final);
            break;
        }
    }
    w.EndObject();
}

// Opens and closes its own object, unlike WriteAfterPageModifier, because it is called for array
// elements and also as the root of a tree.
template <class W>
void WriteModifier(W& w, const PageModifier& m) {
    w.BeginObject();
    PutName(w, "EntityType", m.EntityType);
    Put(w, "Name", m.Name);
    PutBool(w, "ShouldSet", m.ShouldSet);
    Put(w, "Value", m.Value);
    PutOrNull(w, "AfterPageModifier", m.AfterPageModifier,
              [&](const AfterPageModifier& a) { WriteAfterPageModifier(w, a); });
    w.EndObject();
}

template <class W>
void WritePage(W& w, const Page& page) {
    w.BeginObject();
    Put(w, "Id", page.Id);
    Put(w, "Label", page.Label);
    Put(w, "Text", page.Text);
    PutBool(w, "IsCheckpoint", page.IsCheckpoint);
    PutOrNull(w, "PixUp", page.PixUp, [&](const Pix& p) { WritePix(w, p); });
    PutOrNull(w, "PixDown", page.PixDown, [&](const Pix& p) { WritePix(w, p); });
    w.Key("Choices");
    w.BeginArray();
    // The choices are held by pointer and dereferenced without a check, so a page must not contain
    // a null one.
    for (const auto& c : page.Choices) WriteChoice(w, *c);
    w.EndArray();
    w.Key("PageModifiers");
    w.BeginArray();
    for (const auto& m : page.PageModifiers) WriteModifier(w, m);
    w.EndArray();
    w.Key("Badge");
    if (page.Badge) {
        w.BeginObject();
        Put(w, "Id", page.Badge->Id);
        Put(w, "Text", page.Badge->Text);
        Put(w, "Value", page.Badge->Value);
        Put(w, "Description", page.Badge->Description);
        w.EndObject();
    } else {
        w.Null();
    }
    PutStrings(w, "Backlinks", page.Backlinks);
    // Listed without copies, in a list kept from page to page.
    thread_local std::vector<const std::string*> links;
    // The list outlives this call and is not cleared here, so LinksOf has to leave just this
    // page's links in it. It holds pointers to strings, which are written out below before another
    // page reuses the list.
    Book::LinksOf(page, links);
    w.Key("Links");
    w.BeginArray();
    for (const std::string* l : links) w.String(*l);
    w.EndArray();
    Put(w, "CharacterId", page.CharacterId);
    w.Key("CharacterCommands");
    w.BeginArray();
    for (auto c : page.CharacterCommands) w.String(EnumName(c));
    w.EndArray();
    w.Key("InventoryCommand");
    if (page.InventoryCommand)
        w.String(EnumName(*page.InventoryCommand));
    else
        w.Null();
    w.EndObject();
}

// Follows the order of the map and ignores its keys, as the label is written from the page itself.
// The page pointers must not be null.
template <class W>
void WritePageList(W& w, const PageMap& pages) {
    w.BeginArray();
    for (const auto& [label, page] : pages) WritePage(w, *page);
    w.EndArray();
}

// Runs a write function against a JsonTree and takes the finished value out of it. The function
// has to write one complete value, as WriteChoice or WritePageList do.
template <class F>
Json Tree(F&& write) {
    JsonTree tree;
    write(tree);
    return tree.Take();
}

}  // namespace

Json ChoiceToJson(const Choice& choice) {
    return Tree([&](JsonTree& t) { WriteChoice(t, choice); });
}

Json ModifierToJson(const PageModifier& m) {
    return Tree([&](JsonTree& t) { WriteModifier(t, m); });
}

Json PageToJson(const Page& page) {
    return Tree([&](JsonTree& t) { WritePage(t, page); });
}

Json PagesToJson(const PageMap& pages) {
    return Tree([&](JsonTree& t) { WritePageList(t, pages); });
}

// The caller places the writer first: inside an object it writes the key, then calls this for the
// array that is the key's value.
void WritePages(JsonWriter& w, const PageMap& pages) {
    WritePageList(w, pages);
}

Json MetaToJson(const Meta& meta) {
    auto text = [](const std::string& v) { return Json(v); };
    // Starts as null so that a book without an inventory can be told from one whose inventory is
    // empty, which gives []. The rank list below works the same way.
    Json inventory = nullptr;
    if (meta.Inventory) {
        inventory = Json::array();
        for (const auto& [id, item] : meta.Inventory->Items)
            inventory.push_back({{"Id", item.Id}, {"Quantity", item.Quantity}});
    }
    Json ranks = nullptr;
    if (meta.RankList) {
        ranks = Json::array();
        for (const auto& rank : *meta.RankList)
            ranks.push_back({{"Name", rank.Name}, {"Value", rank.Value}});
    }
    // A braced list whose elements are pairs starting with a string becomes an object, and
    // ordered_json keeps the members in the order given here.
    return {{"Title", OrNull(meta.Title, text)},
            {"Author", OrNull(meta.Author, text)},
            {"Graphic", OrNull(meta.Graphic, text)},
            {"Music", OrNull(meta.Music, text)},
            {"Inventory", inventory},
            {"HasHistory", meta.HasHistory},
            {"RankList", ranks}};
}

namespace {

Json BioToJson(const CharacterBio& bio) {
    auto text = [](const std::string& v) { return Json(v); };
    return {{"Name", OrNull(bio.Name, text)},      {"Nick", OrNull(bio.Nick, text)},
            {"Job", OrNull(bio.Job, text)},        {"Motto", OrNull(bio.Motto, text)},
            {"Age", OrNull(bio.Age, text)},        {"Sex", OrNull(bio.Sex, text)},
            {"Height", OrNull(bio.Height, text)},  {"Weight", OrNull(bio.Weight, text)},
            {"History", OrNull(bio.History, text)}};
}

}  // namespace

Json CharactersToJson(const CharacterMap& characters) {
    // Made an array at once: a default Json is null, and with no characters to push it would stay
    // null instead of [].
    Json out = Json::array();
    for (const auto& [id, character] : characters) {
        // Null entries are left out, here for characters and below for stats, so the output can be
        // shorter than the map.
        if (!character) continue;
        Json stats = Json::array();
        for (const auto& stat : character->Stats)
            if (stat)
                stats.push_back({{"Name", stat->Name()},
                                 {"Value", stat->Value()},
                                 {"HasRank", stat->HasRank()}});
        out.push_back(
            {{"Id", character->Id()},
             {"Stats", std::move(stats)},
             {"CharacterBio",
              character->CharacterBio ? BioToJson(*character->CharacterBio) : Json(nullptr)}});
    }
    return out;
}

Json MessagesToJson(const Validator& validator) {
    // An explicit array, so that a file without messages gives [] and not null.
    Json out = Json::array();
    for (const auto& m : validator.Messages())
        out.push_back({{"Level", std::string(LevelName(m.GetLevel()))},
                       {"Text", m.Text()},
                       {"Line", m.Line()}});
    return out;
}

}  // namespace bivio::json
