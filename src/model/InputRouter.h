// The routing functions of the prompts: each "@risultato" part becomes one, taking the
// reader's answer and giving its label when the answer passes the test, otherwise none.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "model/Enums.h"
#include "model/Validator.h"

namespace bivio {

// Routes a whole number: the label when the rule holds for (number, reference).
class NumberRouter {
  public:
    NumberRouter(bivio::Rule rule, std::int32_t reference, std::string label)
        : rule(rule), reference(reference), label(std::move(label)) {}

    std::optional<std::string> operator()(std::int32_t number) const;

    bivio::Rule GetRule() const { return rule; }
    std::int32_t Reference() const { return reference; }
    const std::string& Label() const { return label; }

  private:
    bivio::Rule rule;
    std::int32_t reference;
    std::string label;
};

// Routes a text: with UGUALE, the label when the answer equals the reference word ignoring
// letter case. Any other rule never routes and, when the chapter was read with a validator
// that still exists, reports "Input-testo ha una regola non prevista, controlla: " + line
// each time it is asked.
class TextRouter {
  public:
    TextRouter(bivio::Rule rule, std::string reference, std::string label,
               std::weak_ptr<Validator> validator, std::string line, int lineNumber = 0)
        : rule(rule),
          reference(std::move(reference)),
          label(std::move(label)),
          validator(std::move(validator)),
          line(std::move(line)),
          lineNumber(lineNumber) {}

    std::optional<std::string> operator()(const std::string& answer) const;

    bivio::Rule GetRule() const { return rule; }
    const std::string& Reference() const { return reference; }
    const std::string& Label() const { return label; }

  private:
    bivio::Rule rule;
    std::string reference;
    std::string label;
    std::weak_ptr<Validator> validator;
    std::string line;
    int lineNumber;
};

}  // namespace bivio
