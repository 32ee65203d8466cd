// A number prompt: the reader types a whole number, routed by its results to a label, or to
// `DefaultLabel` when no result takes it.
#pragma once

#include <string>
#include <vector>

#include "model/Choice.h"
#include "model/InputRouter.h"

namespace bivio {

class InputRequestNumber : public Choice {
  public:
    InputRequestNumber(std::string text, std::string defaultLabel)
        : Choice(std::move(text), std::nullopt), DefaultLabel(std::move(defaultLabel)) {}
    ChoiceKind Kind() const override { return ChoiceKind::InputRequestNumber; }

    std::string DefaultLabel;
    std::vector<NumberRouter> Routers;
    // The labels the routers name, in the same order.
    std::vector<std::string> Labels;

    void AddRouter(NumberRouter router) { Routers.push_back(std::move(router)); }
    void AddLabel(std::string label) { Labels.push_back(std::move(label)); }
};

}  // namespace bivio
