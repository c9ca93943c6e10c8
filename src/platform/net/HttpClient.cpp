#include "platform/net/HttpClient.h"

#include "platform/runtime/MainThread.h"

#include <curl/curl.h>

#include <mutex>

namespace platform::net {

namespace {

constexpr const char* SYSTEM_CA_PATH = "/etc/ssl/certs";
constexpr const char* SYSTEM_CA_FILE = "/etc/ssl/certs/ca-certificates.crt";
constexpr long MAX_REDIRECTS = 5;

std::mutex& settingsMutex() {
    static std::mutex m;
    return m;
}
std::filesystem::path& extraCa() {
    static std::filesystem::path p;
    return p;
}

void initCurl() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

std::string escape(CURL* curl, const std::string& text) {
    char* escaped = curl_easy_escape(curl, text.data(), static_cast<int>(text.size()));
    std::string out = escaped ? escaped : "";
    curl_free(escaped);
    return out;
}

} // namespace

std::string HttpClient::formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    initCurl();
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

std::filesystem::path HttpClient::extraCaFile() {
    std::lock_guard lock(settingsMutex());
    return extraCa();
}

HttpResponse HttpClient::perform(const HttpRequest& request) {
    initCurl();
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "Cannot start a request";
        return response;
    }
    std::string url = request.url;
    const std::string form = formEncode(request.fields);
    if (request.method == HttpRequest::Method::GET && !form.empty())
        url += (url.find('?') == std::string::npos ? '?' : '&') + form;
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutSeconds * 1000));
    // Certificates and host names are always checked.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::filesystem::path extra = extraCaFile();
    if (!extra.empty()) {
        // The extra authority is trusted beside the system's, not instead of them.
        curl_easy_setopt(curl, CURLOPT_CAINFO, extra.c_str());
        curl_easy_setopt(curl, CURLOPT_CAPATH, SYSTEM_CA_PATH);
    } else {
        curl_easy_setopt(curl, CURLOPT_CAINFO, SYSTEM_CA_FILE);
    }
    if (request.method == HttpRequest::Method::POST) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(form.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, form.c_str());
    }
    curl_slist* headers = curl_slist_append(nullptr, request.method == HttpRequest::Method::POST
                                                         ? "Content-Type: application/x-www-form-urlencoded"
                                                         : "Accept: */*");
    for (const auto& [name, value] : request.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response.body);
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    if (code != CURLE_OK) {
        response.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        if (code == CURLE_OPERATION_TIMEDOUT) response.error = "Timed out: " + response.error;
        response.security = code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_SSL_CONNECT_ERROR ||
                            code == CURLE_SSL_CERTPROBLEM || code == CURLE_SSL_CACERT_BADFILE ||
                            code == CURLE_SSL_ISSUER_ERROR || code == CURLE_UNSUPPORTED_PROTOCOL;
    } else if (status >= 400) {
        response.error = "HTTP status " + std::to_string(status);
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

void HttpClient::send(const HttpRequest& request, std::function<void(const HttpResponse&)> done) {
    runtime::WorkerPool::run([request, done = std::move(done)] {
        HttpResponse response = perform(request);
        runtime::MainThread::post([response = std::move(response), done] {
            if (done) done(response);
        });
    });
}

} // namespace platform::net
