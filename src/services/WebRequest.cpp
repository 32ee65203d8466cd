/*
 * Checks addresses against a request's limits, hands finished answers to waiting routines and
 * keeps the process's current client. A client fills a request through `Complete`; `Wait` looks at
 * it once a frame and keeps the engine counting the work meanwhile. The table client completes its
 * requests before returning them, so a wait on one ends without a frame passing.
 */
#include "services/WebRequest.h"

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"

namespace bivio {

namespace {

std::shared_ptr<WebClient>& CurrentClient() {
    static std::shared_ptr<WebClient> client;
    return client;
}

std::string SchemeOf(const std::string& url) {
    std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) {
        // The cctype functions are undefined for negative values, which a plain char may hold for
        // bytes above 127.
        auto u = static_cast<unsigned char>(c);
        if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
        c = static_cast<char>(std::tolower(u));
    }
    return std::isalpha(static_cast<unsigned char>(scheme[0])) ? scheme : std::string();
}

// Holds the engine's busy (or background) count while a routine waits, and gives the request
// up when the routine is stopped before the answer came.
class WaitGuard {
  public:
    WaitGuard(std::shared_ptr<WebRequest> request, WebRequest::Kind kind)
        : request(std::move(request)), engine(Engine::Instance), kind(kind) {
        if (!engine) return;
        if (kind == WebRequest::Kind::Background)
            engine->AddBackgroundWork();
        else
            engine->AddBusy();
    }
    ~WaitGuard() {
        if (!request->Done()) request->Cancel();
        // The engine may have been replaced during the wait; the saved pointer is then not
        // followed.
        if (!engine || Engine::Instance != engine) return;
        if (kind == WebRequest::Kind::Background)
            engine->RemoveBackgroundWork();
        else
            engine->RemoveBusy();
    }
    WaitGuard(const WaitGuard&) = delete;
    WaitGuard& operator=(const WaitGuard&) = delete;

  private:
    std::shared_ptr<WebRequest> request;
    Engine* engine;
    WebRequest::Kind kind;
};

}  // namespace

bool WebLimits::Allows(const std::string& url) const {
    std::string scheme = SchemeOf(url);
    return !scheme.empty() && std::find(schemes.begin(), schemes.end(), scheme) != schemes.end();
}

std::string WebLimits::Refused(const std::string& url) {
    return url.empty() ? "no address" : "the address is not one this request may use: " + url;
}

void WebRequest::Complete(WebResponse answer) {
    // Only the first answer counts; the main thread reads it once `done` is seen.
    if (claimed.exchange(true)) return;
    // Written before `done` is stored: the release there pairs with the acquire in `Done`, so a
    // thread that sees true also sees the whole response.
    response = std::move(answer);
    done.store(true, std::memory_order_release);
}

Routine WebRequest::Wait(std::shared_ptr<WebRequest> request, Kind kind) {
    if (!request) co_return;
    WaitGuard guard(request, kind);
    while (!request->Done()) co_await NextFrame{};
}

WebClient& WebClient::Current() {
    // Made on first use, and again after `Install` was given null.
    auto& client = CurrentClient();
    if (!client) client = std::make_shared<FixedWebClient>();
    return *client;
}

void WebClient::Install(std::shared_ptr<WebClient> client) {
    // Swap first: the old client's workers end while the new one is already current.
    auto old = std::exchange(CurrentClient(), std::move(client));
    old.reset();
}

void FixedWebClient::Answer(const std::string& url, std::string body) {
    WebResponse r;
    r.ok = true;
    r.status = SchemeOf(url) == "file" ? 0 : 200;
    r.body = std::move(body);
    answers[url] = std::move(r);
}

std::shared_ptr<WebRequest> FixedWebClient::Get(const std::string& url, const WebLimits& limits) {
    requested.push_back(url);
    auto request = std::make_shared<WebRequest>(url);
    WebResponse r;
    if (!limits.Allows(url)) {
        r.error = WebLimits::Refused(url);
    } else if (auto it = answers.find(url); it == answers.end()) {
        r.error = "no answer for " + url;
    } else if (it->second.body.size() > limits.maxBytes) {
        // The status is kept but the body left out; a body of exactly `maxBytes` still passes.
        r.status = it->second.status;
        r.error = "the answer is larger than " + std::to_string(limits.maxBytes) + " bytes";
    } else {
        r = it->second;
    }
    request->Complete(std::move(r));
    return request;
}

}  // namespace bivio
