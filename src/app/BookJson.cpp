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

template <class T, class F>
Json OrNull(const std::optional<T>& value, F&& convert) {
    return value ? convert(*value) : Json(nullptr);
}

// A float as the shortest decimal that reads back as it (2.5 stays 2.5, 0.1 stays 0.1).
Json Decimal(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return static_cast<double>(value);
    return std::stod(std::string(buf, end));
}

Json PixToJson(const Pix& pix) {
    return {{"PixPos", Name(pix.PixPos)}, {"Name", pix.Name}};
}

Json RequirementToJson(const Requirement& r) {
    return {{"EntityType", Name(r.EntityType)},
            {"Name", r.Name()},
            {"Rule", Name(r.GetRule())},
            {"Reference", r.Reference()}};
}

Json AfterChoiceToJson(const AfterChoice& a) {
    return {{"EntityType", Name(a.EntityType)},
            {"Name", a.PropertyName()},
            {"ShouldSet", a.ShouldSet()},
            {"Value", a.Value()}};
}

Json AfterPageModifierToJson(const AfterPageModifier& a) {
    return {{"EntityType", Name(a.EntityType)},
            {"Name", a.Name()},
            {"Rule", Name(a.GetRule())},
            {"Reference", a.Reference()},
            {"Next", a.Next}};
}

template <class Router>
Json ResultsToJson(const std::vector<Router>& routers) {
    Json out = Json::array();
    for (const auto& r : routers)
        out.push_back(
            {{"Rule", Name(r.GetRule())}, {"Reference", r.Reference()}, {"Label", r.Label()}});
    return out;
}

}  // namespace

Json ChoiceToJson(const Choice& choice) {
    Json j{{"Kind", std::string(ChoiceKindName(choice.Kind()))},
           {"Text", choice.Text},
           {"Next", OrNull(choice.Next, [](const std::string& s) { return Json(s); })},
           {"Requirement", OrNull(choice.Requirement, RequirementToJson)},
           {"AfterChoice", OrNull(choice.AfterChoice, AfterChoiceToJson)}};
    switch (choice.Kind()) {
        case ChoiceKind::Choice:
        case ChoiceKind::BuyChoice:
            break;
        case ChoiceKind::TimedChoice:
            j["Lifetime"] = Decimal(static_cast<const TimedChoice&>(choice).Lifetime);
            break;
        case ChoiceKind::InputRequestNumber: {
            const auto& p = static_cast<const InputRequestNumber&>(choice);
            j["DefaultLabel"] = p.DefaultLabel;
            j["Labels"] = p.Labels;
            j["Results"] = ResultsToJson(p.Routers);
            break;
        }
        case ChoiceKind::InputRequestText: {
            const auto& p = static_cast<const InputRequestText&>(choice);
            j["DefaultLabel"] = p.DefaultLabel;
            j["Labels"] = p.Labels;
            j["Results"] = ResultsToJson(p.Routers);
            break;
        }
        case ChoiceKind::MinigameDiceData: {
            const auto& d = static_cast<const MinigameDiceData&>(choice);
            j["EntityType"] = Name(d.EntityType);
            j["Name"] = d.Name;
            j["NumDice"] = d.NumDice;
            j["SideDice"] = d.SideDice;
            j["ModDice"] = d.ModDice;
            j["Rule"] = Name(d.Rule);
            j["Reference"] = d.Reference;
            j["SuccessLabel"] = d.SuccessLabel;
            j["FailLabel"] = d.FailLabel;
            break;
        }
        case ChoiceKind::EndOfTheStory: {
            const auto& e = static_cast<const EndOfTheStory&>(choice);
            j["Success"] = e.Success;
            j["HasRank"] = e.HasRank;
            j["Final"] = e.Final;
            break;
        }
    }
    return j;
}

Json ModifierToJson(const PageModifier& m) {
    return {{"EntityType", Name(m.EntityType)},
            {"Name", m.Name},
            {"ShouldSet", m.ShouldSet},
            {"Value", m.Value},
            {"AfterPageModifier", OrNull(m.AfterPageModifier, AfterPageModifierToJson)}};
}

Json PageToJson(const Page& page) {
    Json choices = Json::array();
    for (const auto& c : page.Choices) choices.push_back(ChoiceToJson(*c));
    Json modifiers = Json::array();
    for (const auto& m : page.PageModifiers) modifiers.push_back(ModifierToJson(m));
    Json commands = Json::array();
    for (auto c : page.CharacterCommands) commands.push_back(Name(c));
    Json badge = nullptr;
    if (page.Badge)
        badge = {{"Id", page.Badge->Id},
                 {"Text", page.Badge->Text},
                 {"Value", page.Badge->Value},
                 {"Description", page.Badge->Description}};
    return {{"Id", page.Id},
            {"Label", page.Label},
            {"Text", page.Text},
            {"IsCheckpoint", page.IsCheckpoint},
            {"PixUp", OrNull(page.PixUp, PixToJson)},
            {"PixDown", OrNull(page.PixDown, PixToJson)},
            {"Choices", choices},
            {"PageModifiers", modifiers},
            {"Badge", badge},
            {"Backlinks", page.Backlinks},
            {"Links", Book::GetAllLabels(page)},
            {"CharacterId", page.CharacterId},
            {"CharacterCommands", commands},
            {"InventoryCommand", OrNull(page.InventoryCommand, Name<InventoryCommand>)}};
}

Json PagesToJson(const PageMap& pages) {
    Json out = Json::array();
    for (const auto& [label, page] : pages) out.push_back(PageToJson(*page));
    return out;
}

Json MetaToJson(const Meta& meta) {
    auto text = [](const std::string& v) { return Json(v); };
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
    Json out = Json::array();
    for (const auto& [id, character] : characters) {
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
    Json out = Json::array();
    for (const auto& m : validator.Messages())
        out.push_back({{"Level", std::string(LevelName(m.GetLevel()))},
                       {"Text", m.Text()},
                       {"Line", m.Line()}});
    return out;
}

}  // namespace bivio::json
