// Holds the book description for the whole run: reads "Book/Meta" once, when the book
// screen is created, before any game starts.
#pragma once

#include <memory>
#include <string>

#include "model/Meta.h"
#include "script/TextResources.h"

namespace bivio {

class MetaController {
  public:
    explicit MetaController(std::shared_ptr<ITextResources> resources);

    // The description as last read (empty until then).
    bivio::Meta Meta;

    // Replaces Meta with the file read without a validator. Throws ResourceError
    // ("Missing Resource Book/Meta") when the file is absent, ScriptError when it is broken.
    void Init();
    // A new game needs nothing re-read.
    void OnGameStartingHandler() {}

    const std::string& MetaFilePath() const { return metaFilePath; }

  private:
    std::shared_ptr<ITextResources> resources;
    std::string metaFilePath = "Book/Meta";
};

}  // namespace bivio
