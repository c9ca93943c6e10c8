/*
 * Performs HTTP requests with libcurl, one handle per request. `perform` blocks its caller: it
 * sets up the transfer, lets the callbacks gather body and headers into the response, then turns
 * libcurl's result into error text and flags. `send` runs the same thing on a worker and hands the
 * response to the main thread. Failures come back in the response rather than as exceptions, and
 * transfers stop early when the worker pool is shutting down.
 */
#include "platform/net/HttpClient.h"

#include "platform/net/CurlGlobal.h"
#include "platform/runtime/MainThread.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>

namespace platform::net {

namespace {

constexpr const char* SYSTEM_CA_PATH = "/etc/ssl/certs";
constexpr long MAX_REDIRECTS = 5;
// Gives the same text whether a request was refused before it began or aborted on its way.
constexpr const char* CANCELLED = "Cancelled: the app is ending";

// Guards the extra authority's path, which may be set on one thread while workers read it.
std::mutex& settingsMutex() {
    static std::mutex m;
    return m;
}
std::filesystem::path& extraCa() {
    static std::filesystem::path p;
    return p;
}

// The state behind `collect`: it borrows the response's body, and a limit of 0 means no bound.
// `tooLarge` records why the transfer was stopped, since libcurl itself reports only a failed
// write.
struct Collected {
    std::string* body;
    std::size_t limit;
    bool tooLarge = false;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* into = static_cast<Collected*>(user);
    const std::size_t n = size * count;
    // The piece that would cross the limit is not stored. With a limit of 100 and 80 bytes held,
    // 20 more are taken and 21 end the transfer.
    if (into->limit && into->body->size() + n > into->limit) {
        // Returning less than was given makes libcurl stop the transfer.
        into->tooLarge = true;
        return 0;
    }
    into->body->append(data, n);
    return n;
}

// Collects the headers of the answer; a new status line (after a redirect or a "100
// Continue") starts them afresh.
size_t collectHeader(char* data, size_t size, size_t count, void* user) {
    auto* headers = static_cast<std::vector<std::pair<std::string, std::string>>*>(user);
    // libcurl's header data has no terminating zero, so the length must be given.
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {
        headers->clear();
    } else if (const auto colon = line.find(':'); colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        // Names are lowercased because HTTP ignores their case: "Content-Type: text/html" is kept
        // as "content-type" and "text/html". The cast to unsigned char matters, as `tolower` is
        // undefined for negative values.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::size_t start = colon + 1;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
        // A header sent several times gives several pairs, in the order of arrival.
        headers->emplace_back(std::move(name), line.substr(start));
    }
    // Lines that were skipped, such as the blank one that ends the headers, must count as consumed
    // too, or libcurl would stop the transfer.
    return size * count;
}

// libcurl calls this at least once a second while a transfer waits, so the worker pool's
// wait for its threads at exit is short, whatever the request's own time limit.
int cancelWhenEnding(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // Any value but 0 aborts the transfer with CURLE_ABORTED_BY_CALLBACK, which `perform` reports
    // as cancelled.
    return runtime::WorkerPool::isStopping() ? 1 : 0;
}

// libcurl allocates the escaped text, so it is copied and then given back with `curl_free`. "a
// b&c" becomes "a%20b%26c".
std::string escape(CURL* curl, const std::string& text) {
    char* escaped = curl_easy_escape(curl, text.data(), static_cast<int>(text.size()));
    std::string out = escaped ? escaped : "";
    curl_free(escaped);
    return out;
}

} // namespace

// Joins escaped pairs: ("q", "a b") and ("n", "1") give "q=a%20b&n=1". No fields give an empty
// string, which `perform` takes as nothing to add to the address.
std::string HttpClient::formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    CurlGlobal::setUp();
    CURL* curl = curl_easy_init();
    std::string out;
    for (const auto& [key, value] : fields) {
        if (!out.empty()) out += '&';
        out += escape(curl, key) + '=' + escape(curl, value);
    }
    curl_easy_cleanup(curl);
    return out;
}

void HttpClient::setExtraCaFile(const std::filesystem::path& pemFile) {
    std::lock_guard lock(settingsMutex());
    extraCa() = pemFile;
}

// Returns a copy made under the lock, so the caller can use it while another thread sets a new
// path.
std::filesystem::path HttpClient::extraCaFile() {
    std::lock_guard lock(settingsMutex());
    return extraCa();
}

HttpResponse HttpClient::perform(const HttpRequest& request) {
    CurlGlobal::setUp();
    HttpResponse response;
    if (runtime::WorkerPool::isStopping()) {
        response.error = CANCELLED;
        return response;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "Cannot start a request";
        return response;
    }
    std::string url = request.url;
    const std::string form = formEncode(request.fields);
    // A GET carries its fields in the address, a POST in its body. "/p?x=1" with the field n=2
    // becomes "/p?x=1&n=2"; without a query the joint is '?'.
    if (request.method == HttpRequest::Method::GET && !form.empty())
        url += (url.find('?') == std::string::npos ? '?' : '&') + form;
    // libcurl writes its detailed message here during the transfer, so the buffer must live as
    // long as the handle uses it.
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    // Transfers run on several threads, and signals, which libcurl may otherwise use for time
    // limits, affect the whole process.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, request.followRedirects ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    // A redirect is chosen by the server, so it is held to the web protocols as well.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // This refuses an answer whose declared length is over the limit; `collect` counts what really
    // arrives, for answers that declare none.
    if (request.maxBodyBytes)
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Whole milliseconds for the entire transfer: 2.5 seconds gives 2500. libcurl takes 0 as no
    // limit.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    // Progress reports are off by default, and without them `cancelWhenEnding` would not be
    // called.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, cancelWhenEnding);
    // Certificates and host names are always checked.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // The system's authorities are looked up by name in their hashed folder, one file for the
    // one a server names, rather than read whole from the bundle for every request (seconds
    // of processor time under the sanitizers). The extra authority is trusted beside them,
    // not instead of them.
    curl_easy_setopt(curl, CURLOPT_CAPATH, SYSTEM_CA_PATH);
    const std::filesystem::path extra = extraCaFile();
    // The null pointer clears libcurl's built-in bundle path, leaving the folder above as the
    // source of authorities.
    curl_easy_setopt(curl, CURLOPT_CAINFO, extra.empty() ? nullptr : extra.c_str());
    if (request.method == HttpRequest::Method::POST) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The size must be set before the fields, because COPYPOSTFIELDS copies the data at once
        // and relies on it.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, form.c_str());
    }
    curl_slist* headers = curl_slist_append(nullptr, request.method == HttpRequest::Method::POST
                                                         ? "Content-Type: application/x-www-form-urlencoded"
                                                         : "Accept: */*");
    for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    // libcurl keeps the pointer and does not copy the list, so it is freed only after the
    // transfer.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    Collected collected{&response.body, request.maxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &collected);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response.headers);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // Stays 0 when no answer arrived.
    response.status = static_cast<int>(status);
    if (code != CURLE_OK) {
        // The more specific texts below replace this one, so their order matters: the size limit
        // comes last and wins, and the partial body is dropped with it.
        response.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        if (code == CURLE_OPERATION_TIMEDOUT) response.error = "Timed out: " + response.error;
        if (code == CURLE_ABORTED_BY_CALLBACK) response.error = CANCELLED;
        if (collected.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            response.error = "Answer too large (more than " + std::to_string(request.maxBodyBytes) + " bytes)";
            response.body.clear();
        }
        response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        // Marks failed certificate checks and TLS set-up, and also a protocol other than http(s),
        // whether in the address or in a redirect.
        response.security = code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CONNECT_ERROR ||
                            code == CURLE_SSL_CERTPROBLEM || code == CURLE_SSL_CACERT_BADFILE ||
                            code == CURLE_SSL_ISSUER_ERROR || code == CURLE_UNSUPPORTED_PROTOCOL;
    } else if (status >= 400) {
        // The transfer itself worked, so the body is kept and the caller can read the server's
        // explanation.
        response.error = "HTTP status " + std::to_string(status);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

// The request and the callback are copied into the job, so the caller's own may go away at once.
// Without a callback the request is still made and its response dropped.
void HttpClient::send(const HttpRequest& request, std::function<void(const HttpResponse&)> done) {
    runtime::WorkerPool::run([request, done = std::move(done)] {
        HttpResponse response = perform(request);
        runtime::MainThread::post([response = std::move(response), done] {
            if (done) done(response);
        });
    });
}

} // namespace platform::net
