/*
 * Lets the author pick a text file and hands its content to a callback. One routine does it in
 * order: wait for the pick, make the path absolute, turn it into a file address, fetch that and
 * call `done`.
 */
#include "ui/author/FileDialog.h"

#include <fmt/format.h>

#include <cctype>
#include <filesystem>

#include "base/Log.h"
#include "model/Limits.h"
#include "services/Picker.h"
#include "services/WebRequest.h"

namespace bivio {

std::string FileDialog::FileUrl(const std::string& absolutePath) {
    std::string url = "file://";
    for (unsigned char c : absolutePath) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~')
            url += static_cast<char>(c);
        else
            url += fmt::format("%{:02X}", c);
    }
    return url;
}

void FileDialog::Open(std::function<void(const std::string&)> done) {
    StartRoutine(Run(std::move(done)));
}

// `done` is held by value, so it lasts through both waits.
Routine FileDialog::Run(std::function<void(const std::string&)> done) {
    auto pick = Picker::Current().Pick({PickKind::FILE, TITLE, EXTENSION});
    co_await PickOperation::Wait(pick);
    if (!pick->Result()) co_return;
    std::error_code ec;
    const std::string path = std::filesystem::absolute(*pick->Result(), ec).string();
    const std::string url = FileUrl(path);
    Log::Info("URL {}", url);
    WebLimits limits;
    // The fetch is given the file scheme alone and the size limit for scripts.
    limits.schemes = {"file"};
    limits.maxBytes = Limits::MAX_SCRIPT_BYTES;
    auto request = WebClient::Current().Get(url, limits);
    co_await WebRequest::Wait(request);
    if (!request->Response().ok) {
        Log::Warning("The file {} cannot be read: {}", path, request->Response().error);
        co_return;
    }
    if (done) done(request->Response().body);
}

}  // namespace bivio
