// Web requests: a document or a picture fetched from an address on a worker thread, its answer
// handed to the main thread, where a routine waits for it:
//   auto request = WebClient::Current().Get(url, limits);
//   co_await WebRequest::Wait(request);
//   if (!request->Response().ok) Log::Warning("…: {}", request->Response().error);
// Every request has limits: a connect and a total time-out, a largest answer, and the schemes
// its address and any redirect may use (https only unless the caller asks for more).
#pragma once

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Routine.h"

namespace bivio {

struct WebLimits {
    double connectTimeout = 10;  // seconds
    double totalTimeout = 30;
    std::size_t maxBytes = std::size_t(1) << 20;
    // The schemes allowed, in lower case: "https", or e.g. {"https", "file"} for an author's
    // files. Checked before the request starts and on every redirect.
    std::vector<std::string> schemes{"https"};
    // A PEM file of authorities this request trusts besides the system's; none when empty.
    // A file that cannot be read fails the request.
    std::string trustFile;

    bool Allows(const std::string& url) const;
    // What a refused address gives as the error.
    static std::string Refused(const std::string& url);
};

struct WebResponse {
    // A whole answer within the limits, with a 2xx status (or none, for a file).
    bool ok = false;
    long status = 0;  // the HTTP status; 0 when none came
    std::string body;
    // Why it failed, for the log ("HTTP 404", "the answer is larger than 1048576 bytes", …).
    std::string error;
};

// One request under way. The client completes it once, from any thread; the main thread reads
// the answer once `Done`.
class WebRequest {
  public:
    explicit WebRequest(std::string url) : url(std::move(url)) {}

    const std::string& Url() const { return url; }
    bool Done() const { return done.load(std::memory_order_acquire); }
    const WebResponse& Response() const { return response; }

    // Asks the worker to give up: the request ends failed. A routine that waits for it and is
    // stopped (its owner gone) cancels it.
    void Cancel() { cancelled.store(true, std::memory_order_relaxed); }
    bool Cancelled() const { return cancelled.load(std::memory_order_relaxed); }
    void Complete(WebResponse answer);

    // Whom a wait holds up. A scripted player waits for the answer of every request before
    // its next command; a person's screen waits for an `Awaited` one only, not for one in the
    // `Background` (the remote settings, the banner's picture), which ends in its own time.
    enum class Kind { Awaited, Background };

    // Ends when the request is done. While it waits the engine counts busy work (or
    // background work), so a scripted player lets the answer come before its next command,
    // and no idle frame is skipped.
    static Routine Wait(std::shared_ptr<WebRequest> request, Kind kind = Kind::Awaited);

  private:
    std::string url;
    WebResponse response;
    std::atomic<bool> claimed{false};
    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};
};

class WebClient {
  public:
    virtual ~WebClient() = default;
    // Starts a request; the answer says whether it went through.
    virtual std::shared_ptr<WebRequest> Get(const std::string& url,
                                            const WebLimits& limits = {}) = 0;

    // The client of the process: an offline one (every request fails) until `Install` gives
    // another; the player installs the real one.
    static WebClient& Current();
    static void Install(std::shared_ptr<WebClient> client);
};

// Answers from a table, at once: the client of tests and of runs without a network. An
// address it has no answer for fails ("no answer"); the limits apply as they would online.
class FixedWebClient : public WebClient {
  public:
    std::map<std::string, WebResponse> answers;
    std::vector<std::string> requested;

    // A good answer with this body.
    void Answer(const std::string& url, std::string body);
    std::shared_ptr<WebRequest> Get(const std::string& url, const WebLimits& limits = {}) override;
};

}  // namespace bivio
