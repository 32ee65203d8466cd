#include "model/Book.h"

#include <algorithm>

#include "model/InputRequestNumber.h"
#include "model/InputRequestText.h"
#include "model/MinigameDiceData.h"
#include "platform/Log.h"

namespace bivio {

std::shared_ptr<Page> Book::GetPage(const std::string& label) const {
    const auto* page = Pages.find(label);
    return page ? *page : nullptr;
}

void Book::SetPage(const std::string& label) {
    CurrentPage = GetPage(label);
    if (OnCurrentPageChanged.HasSubscribers()) OnCurrentPageChanged.Invoke(CurrentPage);
}

std::vector<std::string> Book::GetAllLabels(const Page& page) {
    std::vector<std::string> all;
    auto add = [&all](const std::string& label) {
        if (std::find(all.begin(), all.end(), label) == all.end()) all.push_back(label);
    };
    auto ofKind = [&page](ChoiceKind kind, auto&& visit) {
        for (const auto& c : page.Choices)
            if (c->Kind() == kind) visit(*c);
    };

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
                break;
        }
    }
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
    ofKind(ChoiceKind::EndOfTheStory, [&](const Choice&) { add("End"); });
    return all;
}

void Book::CreateBacklinks() {
    for (const auto& [label, page] : Pages) {
        for (const auto& target : GetAllLabels(*page)) {
            if (target == "End") continue;
            auto linked = GetPage(target);
            if (!linked) {
                Log::Warning("Page null !!! " + target);
                continue;
            }
            auto& back = linked->Backlinks;
            if (std::find(back.begin(), back.end(), page->Label) == back.end())
                back.push_back(page->Label);
        }
    }
}

}  // namespace bivio
