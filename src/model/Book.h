// The story in memory: every paragraph by label, in chapter order, and the current one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "base/OrderedMap.h"
#include "model/Page.h"

namespace bivio {

// Label to paragraph, iterated in the order the paragraphs were added.
using PageMap = OrderedMap<std::string, std::shared_ptr<Page>>;

class Book {
  public:
    Book(PageMap pages, std::string title) : Pages(std::move(pages)), Title(std::move(title)) {}

    PageMap Pages;
    std::shared_ptr<Page> CurrentPage;
    std::string Title;

    // Raised by every SetPage with the new current page (none when the label names no
    // paragraph).
    Event<std::shared_ptr<Page>> OnCurrentPageChanged;

    // None when no paragraph has that label (labels compare exactly).
    std::shared_ptr<Page> GetPage(const std::string& label) const;

    // Makes the labelled paragraph current (none when missing) and raises
    // OnCurrentPageChanged, also when it was current already.
    void SetPage(const std::string& label);

    // The distinct outgoing labels of a paragraph: plain, timed and alternate choices, then
    // number prompts (default, results), text prompts (default, results), dice tests
    // (success, fail), and "End" for an ending.
    static std::vector<std::string> GetAllLabels(const Page& page);
    // The same labels without copies: pointers into the page (and to one constant "End"),
    // into `out`, which is cleared first and can be kept from page to page.
    static void LinksOf(const Page& page, std::vector<const std::string*>& out);

    // Adds each paragraph's label to the backlinks of the paragraphs it leads to, once;
    // a link to a missing paragraph logs "Page null !!! " and the label.
    void CreateBacklinks();
};

}  // namespace bivio
