// The real web client: libcurl, one worker thread per request. Certificates are verified
// against the system's authorities (or only the one the tests name), and those of a
// request's trust file (WebLimits::trustFile) beside them; the limits of each
// request are libcurl's time-outs, a size checked while the answer arrives, and the schemes
// allowed for the address and its redirects. Destroying the client cancels what is still
// under way and waits for its workers.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "services/WebRequest.h"

namespace bivio {

struct CurlOptions {
    // For tests only: a PEM file with the one authority to trust instead of the system's.
    std::string caFile;
};

class CurlWebClient : public WebClient {
  public:
    explicit CurlWebClient(CurlOptions options = {});
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    std::shared_ptr<WebRequest> Get(const std::string& url, const WebLimits& limits = {}) override;

  private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<WebRequest> request;
    };
    void JoinFinished();

    CurlOptions options;
    std::mutex mutex;
    std::vector<Worker> workers;
};

}  // namespace bivio
