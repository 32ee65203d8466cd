/*
 * Tracks the current paragraph and derives the links between paragraphs from their choices.
 * LinksOf alone knows which labels each kind of choice carries; GetAllLabels copies its result,
 * and CreateBacklinks runs it over the whole book to fill the targets' Backlinks. LinksOf hands
 * out pointers into the pages' own choices, so those must not change while such a list is in use.
 * Targets are looked up in Pages, so the book must be complete before CreateBacklinks runs.
 */
#include "model/Book.h"

#include <algorithm>

#include "base/Log.h"
#include "model/InputRequestNumber.h"
#include "model/InputRequestText.h"
#include "model/MinigameDiceData.h"

namespace bivio {

std::shared_ptr<Page> Book::GetPage(const std::string& label) const {
    const auto* page = Pages.find(label);
    return page ? *page : nullptr;
}

void Book::SetPage(const std::string& label) {
    // Assigned before the event is raised, so a listener that reads the book already finds the new
    // paragraph.
    CurrentPage = GetPage(label);
    if (OnCurrentPageChanged.HasSubscribers()) OnCurrentPageChanged.Invoke(CurrentPage);
}

void Book::LinksOf(const Page& page, std::vector<const std::string*>& all) {
    // Static because its address is handed out and must stay valid after the return.
    static const std::string end = "End";
    all.clear();
    // Compares the texts, not the pointers, and keeps the first occurrence: links to 5, 7 and 5
    // give 5, 7. It stores the address of its argument, so it must be given a string that lives in
    // the page, never a temporary.
    auto add = [&all](const std::string& label) {
        for (const std::string* known : all)
            if (*known == label) return;
        all.push_back(&label);
    };
    // Most paragraphs have plain choices only: the other kinds are looked for only when
    // there is one.
    bool others = false;
    for (const auto& c : page.Choices) {
        switch (c->Kind()) {
            case ChoiceKind::Choice:
            case ChoiceKind::TimedChoice:
            case ChoiceKind::BuyChoice:
                if (c->Next) add(*c->Next);
                break;
            case ChoiceKind::InputRequestNumber:
            case ChoiceKind::InputRequestText:
            case ChoiceKind::MinigameDiceData:
            case ChoiceKind::EndOfTheStory:
                others = true;
                break;
        }
    }
    if (!others) return;
    // One pass per kind and field groups the labels across prompts: two number prompts with
    // defaults A and B and results C and D give A, B, C, D, not A, C, B, D.
    auto ofKind = [&page](ChoiceKind kind, auto&& visit) {
        for (const auto& c : page.Choices)
            if (c->Kind() == kind) visit(*c);
    };
    ofKind(ChoiceKind::InputRequestNumber,
           [&](const Choice& c) { add(static_cast<const InputRequestNumber&>(c).DefaultLabel); });
    ofKind(ChoiceKind::InputRequestNumber, [&](const Choice& c) {
        for (const auto& l : static_cast<const InputRequestNumber&>(c).Labels) add(l);
    });
    ofKind(ChoiceKind::InputRequestText,
           [&](const Choice& c) { add(static_cast<const InputRequestText&>(c).DefaultLabel); });
    ofKind(ChoiceKind::InputRequestText, [&](const Choice& c) {
        for (const auto& l : static_cast<const InputRequestText&>(c).Labels) add(l);
    });
    ofKind(ChoiceKind::MinigameDiceData,
           [&](const Choice& c) { add(static_cast<const MinigameDiceData&>(c).SuccessLabel); });
    ofKind(ChoiceKind::MinigameDiceData,
           [&](const Choice& c) { add(static_cast<const MinigameDiceData&>(c).FailLabel); });
    ofKind(ChoiceKind::EndOfTheStory, [&](const Choice&) { add(end); });
}

std::vector<std::string> Book::GetAllLabels(const Page& page) {
    std::vector<const std::string*> links;
    LinksOf(page, links);
    std::vector<std::string> all;
    all.reserve(links.size());
    for (const std::string* l : links) all.push_back(*l);
    return all;
}

void Book::CreateBacklinks() {
    // Every link first, in chapter order; then their targets looked up together; then the
    // backlinks added in the same order. On a large book each step would otherwise wait on
    // memory at every link.
    std::vector<const std::string*> targets;
    // Runs parallel to targets: sources[i] is the paragraph that holds the link targets[i].
    std::vector<const Page*> sources;
    std::vector<const std::string*> links;
    for (const auto& [label, page] : Pages) {
        LinksOf(*page, links);
        for (const std::string* target : links) {
            // "End" marks an ending and names no paragraph, so it gets no backlink and no warning.
            if (*target == "End") continue;
            targets.push_back(target);
            sources.push_back(page.get());
        }
    }
    std::vector<Page*> linked(targets.size());
    Pages.FindEach(targets, [&](std::size_t i, const std::shared_ptr<Page>* page) {
        linked[i] = page ? page->get() : nullptr;
    });
    constexpr std::size_t AHEAD = 8;
    for (std::size_t i = 0; i < linked.size(); ++i) {
        // Only a hint to the processor: the result is the same without it. The null test skips
        // links whose paragraph is missing.
        if (i + AHEAD < linked.size() && linked[i + AHEAD])
            __builtin_prefetch(&linked[i + AHEAD]->Backlinks);
        if (!linked[i]) {
            Log::Warning("Page null !!! " + *targets[i]);
            continue;
        }
        auto& back = linked[i]->Backlinks;
        const std::string& label = sources[i]->Label;
        // LinksOf gives distinct labels per paragraph, so this test matters when the backlinks are
        // built again: a second run adds nothing. Old entries are never removed here.
        if (std::find(back.begin(), back.end(), label) == back.end()) back.push_back(label);
    }
}

}  // namespace bivio
