/*
 * Decides which addresses go out and hands them to a desktop program, to a text stream or to a
 * list. `Checked` is the gate: it refuses any scheme but http, https and mailto, tells the reader,
 * and passes the rest through `SafeAddress`, which rebuilds a mail's query from the fields it
 * knows. `XdgUrlOpener::Open` uses it, and so does `PrintingUrlOpener::Open` when it has no
 * browser; `RecordingUrlOpener` stores what it gets unchecked.
 */
#include "ui/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <ostream>
#include <thread>

#include "base/Log.h"
#include "services/Clipboard.h"
#include "ui/ReaderMessage.h"
#include "ui/settings/Social.h"

extern char** environ;

namespace bivio {

namespace {

std::shared_ptr<IUrlOpener>& CurrentOpener() {
    static std::shared_ptr<IUrlOpener> opener;
    return opener;
}

}  // namespace

IUrlOpener::IUrlOpener() {
    // The message screen is looked up at each call, so an opener can be made before it exists;
    // without one the notice is dropped.
    tell = [](const std::string& title, const std::string& message) {
        if (ReaderMessage::Instance) ReaderMessage::Instance->Inform(title, message);
    };
}

// The reference holds only while something owns that opener: `Install` releases the former one.
// After installing null, the next call here creates the default again.
IUrlOpener& IUrlOpener::Current() {
    auto& opener = CurrentOpener();
    if (!opener) opener = std::make_shared<XdgUrlOpener>();
    return *opener;
}

void IUrlOpener::Install(std::shared_ptr<IUrlOpener> opener) {
    CurrentOpener() = std::move(opener);
}

// "mailto:x" passes; "-a:b" fails on its first character, "a/b:c" at the slash, and "https" for
// want of a colon.
bool IUrlOpener::IsAbsoluteAddress(const std::string& url) {
    if (url.empty() || !std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (std::size_t i = 1; i < url.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (c == ':') return true;
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return false;
}

std::string IUrlOpener::SchemeOf(const std::string& url) {
    if (!IsAbsoluteAddress(url)) return {};
    std::string scheme = url.substr(0, url.find(':'));
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

bool IUrlOpener::IsOpenable(const std::string& url) {
    std::string scheme = SchemeOf(url);
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

namespace {

// The fields of a mail address that a mail program takes as the mail's own.
bool IsMailField(std::string name) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* field : {"to", "cc", "bcc", "subject", "body", "in-reply-to"})
        if (name == field) return true;
    return false;
}

// Gives 0 to 15, or -1 for a character that is no hex digit: "F" is 5 + 10 = 15.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

// "%61ttach" is "attach" to the mail program.
std::string PercentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must be there: "%61" gives 6 * 16 + 1 = 97, the letter "a", while "%6" or
        // "%zz" is copied unchanged.
        const int high = i + 2 < text.size() && text[i] == '%' ? HexDigit(text[i + 1]) : -1;
        const int low = high >= 0 ? HexDigit(text[i + 2]) : -1;
        if (low < 0) {
            out += text[i];
            continue;
        }
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

}  // namespace

// "mailto:x?attach=f&subject=s&body=b" becomes "mailto:x?subject=s&body=b", and "attach" is
// logged. Names are decoded only for the comparison; kept fields go out as they were written. When
// none is kept, the "?" goes too.
std::string IUrlOpener::SafeAddress(const std::string& url) {
    const std::size_t query = url.find('?');
    if (SchemeOf(url) != "mailto" || query == std::string::npos) return url;
    std::string kept, dropped;
    std::size_t from = query + 1;
    while (from <= url.size()) {
        // `min` turns "no further &" into the end of the address; `from` then passes the size and
        // ends the loop.
        std::size_t end = std::min(url.find('&', from), url.size());
        std::string_view field(url.data() + from, end - from);
        from = end + 1;
        if (field.empty()) continue;
        std::string name = PercentDecoded(field.substr(0, field.find('=')));
        if (IsMailField(name)) {
            kept += (kept.empty() ? "?" : "&") + std::string(field);
        } else {
            dropped += (dropped.empty() ? "" : ", ") + name;
        }
    }
    if (!dropped.empty()) Log::Warning("Fields dropped from a mail address: {}", dropped);
    return url.substr(0, query) + kept;
}

std::optional<std::string> IUrlOpener::Checked(const std::string& url) {
    if (!IsOpenable(url)) {
        Log::Warning("Not an address to open: {}", url);
        if (tell) tell(LINK_TITLE, LINK_REFUSED);
        return std::nullopt;
    }
    return SafeAddress(url);
}

XdgUrlOpener::XdgUrlOpener(std::string program) : program(std::move(program)) {}

bool XdgUrlOpener::Open(const std::string& url) {
    const std::optional<std::string> safe = Checked(url);
    if (!safe) return false;
    // The argument vector needs writable strings, so both are copied into locals that last through
    // the call.
    std::string programArg = program, urlArg = *safe;
    char* argv[] = {programArg.data(), urlArg.data(), nullptr};
    pid_t pid = 0;
    if (int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
        error != 0) {
        Log::Error("Cannot start {} to open an address (error {})", program, error);
        return false;
    }
    // The opener hands the address on and ends; nobody waits for it but the reaper.
    std::thread([pid] {
        // Collecting the exit status keeps the ended program from staying as a zombie. The status
        // is not reported: `Open` returning true means only that the program started.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool XdgUrlOpener::Share(const std::string&, const std::string& text) {
    if (!Clipboard::Current().SetText(text)) {
        Log::Warning("No clipboard to copy the shared text to: {}", text);
        return false;
    }
    if (tell) tell("Condividi", Social::LINK_COPIED);
    return true;
}

bool PrintingUrlOpener::Open(const std::string& url) {
    // The browser's own `Open` decides here, so a refusal is not told twice.
    if (browser) return browser->Open(url);
    const std::optional<std::string> safe = Checked(url);
    if (!safe) return false;
    out << "Indirizzo: " << *safe << "\n" << std::flush;
    return true;
}

bool PrintingUrlOpener::Share(const std::string&, const std::string& text) {
    out << "Link: " << text << "\n" << std::flush;
    return true;
}

bool RecordingUrlOpener::Open(const std::string& url) {
    opened.push_back(url);
    return true;
}

bool RecordingUrlOpener::Share(const std::string& subject, const std::string& text) {
    shared.emplace_back(subject, text);
    return true;
}

}  // namespace bivio
