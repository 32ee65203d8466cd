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

IUrlOpener& IUrlOpener::Current() {
    auto& opener = CurrentOpener();
    if (!opener) opener = std::make_shared<XdgUrlOpener>();
    return *opener;
}

void IUrlOpener::Install(std::shared_ptr<IUrlOpener> opener) {
    CurrentOpener() = std::move(opener);
}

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

XdgUrlOpener::XdgUrlOpener(std::string program) : program(std::move(program)) {
    tell = [](const std::string& message) {
        if (ReaderMessage::Instance) ReaderMessage::Instance->Inform("Condividi", message);
    };
}

bool XdgUrlOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        Log::Warning("Not an address to open: {}", url);
        return false;
    }
    std::string programArg = program, urlArg = url;
    char* argv[] = {programArg.data(), urlArg.data(), nullptr};
    pid_t pid = 0;
    if (int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
        error != 0) {
        Log::Error("Cannot start {} to open an address (error {})", program, error);
        return false;
    }
    // The opener hands the address on and ends; nobody waits for it but the reaper.
    std::thread([pid] {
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
    if (tell) tell(Social::LINK_COPIED);
    return true;
}

bool PrintingUrlOpener::Open(const std::string& url) {
    if (browser) return browser->Open(url);
    if (!IsOpenable(url)) {
        Log::Warning("Not an address to open: {}", url);
        return false;
    }
    out << "Indirizzo: " << url << "\n" << std::flush;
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
