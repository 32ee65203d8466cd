// What is printed for a reader in a terminal goes through here. A terminal obeys the control
// characters it is sent (a window title, a clipboard write, a cleared screen), and the texts
// printed come from outside: a book, a remote document, a folder's name. So every control
// character is shown escaped, as Utf8::EscapeControls writes it; with `styles`, the SGR
// sequences (ESC [ digits and semicolons m: bold, italics, colours) pass, which the text mode
// writes for the markup around text whose own controls it has escaped (TerminalText).
#pragma once

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace bivio {

// The text as it may reach a terminal (see above).
std::string TerminalSafe(std::string_view text, bool styles);

// A stream that writes to `to` through TerminalSafe. What it is given goes on at once, but
// for a style sequence not yet complete, which waits for its end or the next flush.
class TerminalOutput : public std::ostream {
  public:
    explicit TerminalOutput(std::ostream& to, bool styles = false);
    ~TerminalOutput() override;
    TerminalOutput(const TerminalOutput&) = delete;
    TerminalOutput& operator=(const TerminalOutput&) = delete;

  private:
    class Buffer : public std::streambuf {
      public:
        Buffer(std::ostream& to, bool styles) : to(to), styles(styles) {}
        void Forward(bool all);

      protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int sync() override;

      private:
        std::ostream& to;
        bool styles;
        std::string pending;
    };
    std::unique_ptr<Buffer> buffer;
};

}  // namespace bivio
