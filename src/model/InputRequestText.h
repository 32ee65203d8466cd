// A text prompt: the reader types a word, routed by its results to a label, or to
// `DefaultLabel` when no result takes it.
#pragma once

#include <string>
#include <vector>

#include "model/Choice.h"
#include "model/InputRouter.h"

namespace bivio {

class InputRequestText : public Choice {
  public:
    InputRequestText(std::string text, std::string defaultLabel)
        : Choice(std::move(text), std::nullopt), DefaultLabel(std::move(defaultLabel)) {}
    ChoiceKind Kind() const override { return ChoiceKind::InputRequestText; }

    std::string DefaultLabel;
    std::vector<TextRouter> Routers;
    // The labels the routers name, in the same order.
    std::vector<std::string> Labels;

    void AddRouter(TextRouter router) { Routers.push_back(std::move(router)); }
    void AddLabel(std::string label) { Labels.push_back(std::move(label)); }
};

}  // namespace bivio
