// The system's address opener (browser, mail program, store app) and share sheet, as the
// outreach actions reach them. The real one hands the address to `xdg-open` as one argument
// of a program started without a shell; the recording one keeps what it was asked, for
// tests and headless runs.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace bivio {

class IUrlOpener {
  public:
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
};

// Starts `program url` (argument vector, no shell) and reaps it in the background. Only web
// pages and mails are opened (http, https, mailto): the system's opener would hand any other
// scheme (a file, a program's own) to whatever claims it. The desktop has no share sheet:
// sharing prepares a mail with the subject and the text.
class XdgUrlOpener : public IUrlOpener {
  public:
    explicit XdgUrlOpener(std::string program = "xdg-open") : program(std::move(program)) {}
    bool Open(const std::string& url) override;
    bool Share(const std::string& subject, const std::string& text) override;

  private:
    std::string program;
};

class RecordingUrlOpener : public IUrlOpener {
  public:
    std::vector<std::string> opened;
    std::vector<std::pair<std::string, std::string>> shared;  // (subject, text)

    bool Open(const std::string& url) override;
    bool Share(const std::string& subject, const std::string& text) override;
};

}  // namespace bivio
