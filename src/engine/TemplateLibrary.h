// UI templates: C++ functions that build an element subtree, registered by name. A field
// that holds a template (a choice button, a panel) keeps a `Template` value.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace bivio {

class Element;

// Fills `root`, a fresh element named after the template, with its content.
using TemplateBuilder = std::function<void(Element& root)>;

struct Template {
    std::string name;
    TemplateBuilder build;
    bool Valid() const { return static_cast<bool>(build); }
};

class TemplateLibrary {
  public:
    // Registers a template; a name already registered keeps its first builder (false).
    bool Register(std::string name, TemplateBuilder build);
    bool Contains(std::string_view name) const;
    // The template of that name; an invalid one when there is none.
    Template Get(std::string_view name) const;
    void Clear() { templates.clear(); }

  private:
    std::map<std::string, TemplateBuilder, std::less<>> templates;
};

}  // namespace bivio
