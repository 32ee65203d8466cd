// One paragraph of the book: its text, pictures, choices, modifiers and commands, numbered
// by a class-wide counter that only grows.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Boxed.h"
#include "model/Badge.h"
#include "model/Choice.h"
#include "model/Enums.h"
#include "model/PageModifier.h"
#include "model/Pix.h"

namespace bivio {

class Page {
  public:
    // Takes the next number of the counter (never reset, so pages of a chapter read again
    // get higher numbers; pages made on several threads at once each get a number of their
    // own).
    Page();
    explicit Page(std::string label) : Page() { Label = std::move(label); }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    std::int32_t Id;
    std::string Label;
    std::string Text;
    bool IsCheckpoint = false;
    Boxed<bivio::Pix> PixUp;
    Boxed<bivio::Pix> PixDown;
    std::vector<std::shared_ptr<Choice>> Choices;
    std::vector<PageModifier> PageModifiers;
    std::shared_ptr<bivio::Badge> Badge;
    std::vector<std::string> Backlinks;
    std::string CharacterId;
    std::vector<CharacterCommand> CharacterCommands;
    std::optional<bivio::InventoryCommand> InventoryCommand;

    // 1-based line of the chapter's label line (0 for text before the first label).
    int SourceLine = 0;

    // No text, character id, character commands, choices, modifiers or pictures (label,
    // checkpoint, badge and inventory command are not looked at).
    bool IsEmpty() const;

    // The value the counter gives the next page.
    static std::int32_t PeekNextId();

  private:
    static std::atomic<std::int32_t> id;
};

}  // namespace bivio
