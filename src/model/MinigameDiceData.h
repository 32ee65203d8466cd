// A dice test: NumDice dice of SideDice sides plus ModDice are thrown; the reader goes to
// SuccessLabel or FailLabel by comparing the entity's property with the reference.
#pragma once

#include <cstdint>
#include <string>

#include "model/Choice.h"

namespace bivio {

class MinigameDiceData : public Choice {
  public:
    MinigameDiceData(std::string text, bivio::EntityType entityType, std::string name,
                     std::int32_t numDice, std::int32_t sideDice, std::int32_t modDice,
                     bivio::Rule rule, std::int32_t reference, std::string successLabel,
                     std::string failLabel)
        : Choice(std::move(text), std::nullopt),
          EntityType(entityType),
          Name(std::move(name)),
          NumDice(numDice),
          SideDice(sideDice),
          ModDice(modDice),
          Rule(rule),
          Reference(reference),
          SuccessLabel(std::move(successLabel)),
          FailLabel(std::move(failLabel)) {}
    ChoiceKind Kind() const override { return ChoiceKind::MinigameDiceData; }

    bivio::EntityType EntityType;
    std::string Name;
    std::int32_t NumDice;
    std::int32_t SideDice;
    std::int32_t ModDice;
    bivio::Rule Rule;
    std::int32_t Reference;
    std::string SuccessLabel;
    std::string FailLabel;
};

}  // namespace bivio
