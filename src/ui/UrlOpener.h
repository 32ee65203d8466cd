// The system's address opener (browser, mail program, store app) and share sheet, as the
// outreach actions reach them. The desktop one hands the address to `xdg-open` as one
// argument of a program started without a shell; the printing one (text mode without a
// display) prints it; the recording one keeps what it was asked, for tests. The first two
// open web pages and mails only, a mail without the fields that would attach files to it,
// and tell the reader of a link they refuse.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bivio {

class IUrlOpener {
  public:
    IUrlOpener();
    virtual ~IUrlOpener() = default;
    // Opens an absolute address ("https:…", "mailto:…"). False when it was refused or the
    // opener could not be started.
    virtual bool Open(const std::string& url) = 0;
    // Offers `text` to the reader's other apps, under `subject`.
    virtual bool Share(const std::string& subject, const std::string& text) = 0;

    // The opener of the process: the real one until `Install` gives another.
    static IUrlOpener& Current();
    static void Install(std::shared_ptr<IUrlOpener> opener);
    // True for an address that starts with a scheme ("https:", "mailto:"): anything else is
    // not an address, and one starting with "-" would reach the opener as an option.
    static bool IsAbsoluteAddress(const std::string& url);
    // The scheme of an absolute address in lower case ("https"); empty for anything else.
    static std::string SchemeOf(const std::string& url);
    // Web pages and mails (http, https, mailto): the system's opener would hand any other
    // scheme (a file, a program's own) to whatever claims it.
    static bool IsOpenable(const std::string& url);
    // The address as it may go to the system: a mail keeps only the fields of a mail (to, cc,
    // bcc, subject, body, in-reply-to, by name in any case, percent-encoded or not), since
    // mail programs take others ("attach", "attachment") for files to attach; what is dropped
    // is logged. Any other address as it is.
    static std::string SafeAddress(const std::string& url);

    // How the reader is told something (a refused link, a copied one): a notice of the
    // reader's messages unless set otherwise.
    std::function<void(const std::string& title, const std::string& message)> tell;

    static inline const std::string LINK_TITLE = "Link";
    static inline const std::string LINK_REFUSED =
        "Questo link non si può aprire: non è una pagina web né una mail.";

  protected:
    // The safe address to open, or none for one that is not openable (logged, and told).
    std::optional<std::string> Checked(const std::string& url);
};

// Starts `program url` (argument vector, no shell) and reaps it in the background; only
// openable addresses. The desktop has no share sheet: sharing copies the text (the page's
// address) to the clipboard and tells the reader "Link copiato".
class XdgUrlOpener : public IUrlOpener {
  public:
    explicit XdgUrlOpener(std::string program = "xdg-open");
    bool Open(const std::string& url) override;
    bool Share(const std::string& subject, const std::string& text) override;

  private:
    std::string program;
};

// Text mode: sharing prints the text, on a line of its own (the terminal has no clipboard
// the app can reach). Without a `browser` (no display) an openable address is printed for the
// reader to open; with one it is opened there.
class PrintingUrlOpener : public IUrlOpener {
  public:
    explicit PrintingUrlOpener(std::ostream& out, std::shared_ptr<IUrlOpener> browser = nullptr)
        : out(out), browser(std::move(browser)) {}
    bool Open(const std::string& url) override;
    bool Share(const std::string& subject, const std::string& text) override;

  private:
    std::ostream& out;
    std::shared_ptr<IUrlOpener> browser;
};

class RecordingUrlOpener : public IUrlOpener {
  public:
    std::vector<std::string> opened;
    std::vector<std::pair<std::string, std::string>> shared;  // (subject, text)

    bool Open(const std::string& url) override;
    bool Share(const std::string& subject, const std::string& text) override;
};

}  // namespace bivio
