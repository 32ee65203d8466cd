/*
 * Runs each web request on its own thread through a blocking libcurl transfer and hands the
 * outcome to the shared WebRequest. Get first joins the workers that are done, answers a refused
 * address at once without a thread, and otherwise starts a worker that runs Fetch and completes
 * the request with its result. During the transfer libcurl calls WriteBody and Progress on that
 * same thread; both reach Fetch's local Transfer through their user pointer. The mutex guards the
 * worker list, and threads are joined only after it is released.
 */
#include "front/window/CurlWebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <mutex>
#include <sstream>

#include "services/AppInfo.h"

namespace bivio {

namespace {

// Lives on Fetch's stack, which is enough because curl_easy_perform returns only when no more
// callbacks can come.
struct Transfer {
    WebRequest* request = nullptr;
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
};

// Called for each piece of the body. The size is checked before appending, so the body never grows
// past maxBytes even when the server announced no size: with a limit of 10 and 8 bytes held, a
// piece of 2 fits and a piece of 3 stops the transfer.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    std::size_t n = size * count;
    if (t.body.size() + n > t.maxBytes) {
        t.tooLarge = true;
        return 0;  // libcurl stops the transfer with a write error
    }
    t.body.append(data, n);
    return n;
}

// A non-zero return makes libcurl abort, which is how a Cancel from another thread reaches a
// transfer that is blocking its worker.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->request->Cancelled() ? 1 : 0;
}

// 2.5 gives 2500; 0.0004 rounds to 0 and becomes 1, as does a negative value. The cap of one day
// keeps the product, 86400000, within a 32-bit long.
long Milliseconds(double seconds) {
    // libcurl reads 0 as "no time-out": the shortest is one millisecond.
    return std::max(1L, std::lround(std::min(seconds, 86400.0) * 1000));
}

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : ",") + p;
    return out;
}

bool IsHttp(const std::string& url) {
    std::string head = url.substr(0, 8);
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
}

// The file's bytes; empty when it cannot be read.
std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream read;
    if (in) read << in.rdbuf();
    return read.str();
}

WebResponse Fetch(WebRequest& request, const WebLimits& limits, const CurlOptions& options) {
    WebResponse r;
    CURL* curl = curl_easy_init();
    if (!curl) {
        r.error = "the web client cannot start";
        return r;
    }
    Transfer t;
    t.request = &request;
    t.maxBytes = limits.maxBytes;
    // Zeroed so that an empty buffer afterwards means libcurl wrote no detail, and the general
    // text for the code is used instead.
    char detail[CURL_ERROR_SIZE] = {};
    const std::string protocols = Join(limits.schemes);
    const std::string agent = "bivio/" + AppInfo::Version();

    curl_easy_setopt(curl, CURLOPT_URL, request.Url().c_str());
    // libcurl keeps a separate list with its own default for redirects, so the allowed schemes are
    // set on both.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, protocols.c_str());
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, protocols.c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, options.caFile.c_str());
        // Without this the default folder of authorities would still be trusted beside caFile.
        curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    }
    // The request's own authorities go in beside the others: libcurl takes a blob of them in
    // place of its bundle file, so the blob holds that file too (the folder of authorities
    // stays as it is). The peer and its name are checked all the same.
    std::string trust;
    if (!limits.trustFile.empty()) {
        trust = ReadWhole(limits.trustFile);
        // An empty file is refused like an unreadable one: the request fails rather than going on
        // without the authorities it asked for.
        if (trust.empty()) {
            curl_easy_cleanup(curl);
            r.error = "the trust file cannot be read: " + limits.trustFile;
            return r;
        }
        char* builtIn = nullptr;
        curl_easy_getinfo(curl, CURLINFO_CAINFO, &builtIn);
        const std::string bundle = !options.caFile.empty() ? options.caFile
                                   : builtIn               ? builtIn
                                                           : "";
        // The line break keeps the last line of the bundle from running into the first PEM line of
        // the trust file when the bundle does not end with one.
        if (!bundle.empty()) trust = ReadWhole(bundle) + "\n" + trust;
        // NOCOPY leaves the bytes in `trust`, so that string is declared outside this block and
        // must stay unchanged until the transfer is over.
        curl_blob blob{trust.data(), trust.size(), CURL_BLOB_NOCOPY};
        curl_easy_setopt(curl, CURLOPT_CAINFO_BLOB, &blob);
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(limits.connectTimeout));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, Milliseconds(limits.totalTimeout));
    // An announced size beyond the limit stops the transfer before the body comes.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    // libcurl calls the progress function only when this is off; without it a cancel would go
    // unnoticed.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    // Worker threads: no signals for the time-outs.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());

    CURLcode code = curl_easy_perform(curl);
    long status = 0;
    // Read before the handle is freed; it stays 0 when no HTTP answer came.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);

    r.status = status;
    // The order matters: stopping from WriteBody or Progress also gives a libcurl error code, so
    // these two causes are tested first to be reported in their own words. A cancel that comes
    // just after a complete transfer still counts as cancelled.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.error = "the answer is larger than " + std::to_string(limits.maxBytes) + " bytes";
    } else if (request.Cancelled()) {
        r.error = "cancelled";
    } else if (code != CURLE_OK) {
        r.error = detail[0] ? detail : curl_easy_strerror(code);
    } else if (IsHttp(request.Url()) && (status < 200 || status > 299)) {
        // A 404 fails as "HTTP 404" and its body is dropped. Other schemes have no such status
        // range, hence the IsHttp test.
        r.error = "HTTP " + std::to_string(status);
    } else {
        r.ok = true;
        r.body = std::move(t.body);
    }
    return r;
}

}  // namespace

CurlWebClient::CurlWebClient(CurlOptions o) : options(std::move(o)) {
    // Not thread-safe in libcurl: done once, from the thread that makes the first client.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CurlWebClient::~CurlWebClient() {
    std::vector<Worker> all;
    {
        std::lock_guard lock(mutex);
        all = std::move(workers);
    }
    // All are cancelled before the first join, so the transfers wind down together rather than one
    // after another.
    for (auto& w : all) w.request->Cancel();
    for (auto& w : all) w.thread.join();
}

void CurlWebClient::JoinFinished() {
    std::vector<Worker> finished;
    {
        std::lock_guard lock(mutex);
        auto split = std::stable_partition(workers.begin(), workers.end(),
                                           [](const Worker& w) { return !w.request->Done(); });
        // The threads are moved out before the erase because destroying a std::thread that is
        // still joinable ends the program.
        std::move(split, workers.end(), std::back_inserter(finished));
        workers.erase(split, workers.end());
    }
    // Done is set as the worker's last step: these joins end at once.
    for (auto& w : finished) w.thread.join();
}

std::shared_ptr<WebRequest> CurlWebClient::Get(const std::string& url, const WebLimits& limits) {
    JoinFinished();
    auto request = std::make_shared<WebRequest>(url);
    if (!limits.Allows(url)) {
        WebResponse r;
        r.error = WebLimits::Refused(url);
        request->Complete(std::move(r));
        return request;
    }
    std::lock_guard lock(mutex);
    // The worker holds copies of the limits and options and shares the request, so it touches
    // nothing of the client and the request survives a caller that drops it.
    workers.push_back({std::thread([request, limits, options = options] {
                           request->Complete(Fetch(*request, limits, options));
                       }),
                       request});
    return request;
}

}  // namespace bivio
