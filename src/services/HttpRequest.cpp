#include "services/HttpRequest.h"

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <semaphore>
#include <string_view>
#include <system_error>

#include "core/CompositeFormat.h"
#include "engine/Base64.h"
#include "engine/Exceptions.h"
#include "engine/LocalWebHost.h"
#include "services/DeviceInfo.h"
#include "services/WebException.h"
#include "storage/ConfigKeys.h"
#include "storage/DateTime.h"
#include "storage/FileLocations.h"

namespace game {

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kQueryName = "ETag query";
constexpr const char* kDownloadName = "Download";
constexpr const char* kReportSeparator = " - ";
constexpr const char* kHeading = "HttpRequest";
constexpr const char* kEntityTagHeader = "ETag";
constexpr const char* kEntityTagMethod = "HEAD";
constexpr const char* kQuote = "\"";
constexpr const char* kMismatchMessage = "Unexpected server \"";
constexpr const char* kNameValueSeparator = ":";
constexpr const char* kLineBreak = "\n";
constexpr const char* kDateHeader = "x-amz-date";
constexpr const char* kAuthorizationHeader = "Authorization";
constexpr const char* kAuthorizationScheme = "AWS ";
constexpr const char* kPathSeparator = "/";
constexpr int kMaxRedirects = 10;
// The download's copy buffer.
constexpr std::size_t kCopyBlock = 1024;
// How often a running exchange looks at its cancellation flag and time-out.
constexpr int kPollMs = 10;
// Far above any real answer's headers, summed over its redirects.
constexpr std::size_t kMaxHeaderBytes = 256 * 1024;

// The gate across all objects: attempts in flight.
std::counting_semaphore<64>& Gate() {
    static std::counting_semaphore<64> gate(ConfigKeys::MaxConcurrentRequests);
    return gate;
}

void InitializeClass() {
    static std::once_flag once;
    std::call_once(once, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        (void)Gate();
    });
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string Trim(std::string_view text) {
    const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && space(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && space(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return std::string(text);
}

// The final response of one exchange (the last header block after redirects).
struct Response {
    long status = 0;
    std::string reason;
    std::vector<std::pair<std::string, std::string>> headers;

    [[nodiscard]] std::optional<std::string> Header(std::string_view name) const {
        const std::string wanted = Lower(name);
        std::optional<std::string> value;
        for (const auto& [key, text] : headers)
            if (Lower(key) == wanted) value = text;
        return value;
    }
    // -1 when no valid Content-Length was declared.
    [[nodiscard]] std::int64_t ContentLength() const {
        const std::optional<std::string> text = Header("Content-Length");
        if (!text || text->empty()) return -1;
        std::int64_t value = 0;
        for (char c : *text) {
            if (c < '0' || c > '9') return -1;
            if (value > (std::numeric_limits<std::int64_t>::max() - 9) / 10) return -1;
            value = value * 10 + (c - '0');
        }
        return value;
    }
};

WebException MapCurlError(CURLcode code, const std::string& detail) {
    WebExceptionStatus status = WebExceptionStatus::UnknownError;
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST: status = WebExceptionStatus::NameResolutionFailure; break;
        case CURLE_COULDNT_RESOLVE_PROXY: status = WebExceptionStatus::ProxyNameResolutionFailure; break;
        case CURLE_COULDNT_CONNECT: status = WebExceptionStatus::ConnectFailure; break;
        case CURLE_OPERATION_TIMEDOUT: status = WebExceptionStatus::Timeout; break;
        case CURLE_GOT_NOTHING: status = WebExceptionStatus::ConnectionClosed; break;
        case CURLE_RECV_ERROR: status = WebExceptionStatus::ReceiveFailure; break;
        case CURLE_SEND_ERROR: status = WebExceptionStatus::SendFailure; break;
        case CURLE_PEER_FAILED_VERIFICATION: status = WebExceptionStatus::TrustFailure; break;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE: status = WebExceptionStatus::SecureChannelFailure; break;
        case CURLE_TOO_MANY_REDIRECTS: status = WebExceptionStatus::ProtocolError; break;
        case CURLE_WEIRD_SERVER_REPLY:
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: status = WebExceptionStatus::ServerProtocolViolation; break;
        default: break;
    }
    std::string message = curl_easy_strerror(code);
    if (!detail.empty()) message += " (" + detail + ")";
    return WebException(status, message);
}

// One HTTP exchange, run to its end on the calling thread. The response hook
// runs once, before the first body byte (or at the end of an empty body); the
// body hook takes each block of bytes. Either may throw to fail the exchange.
class Exchange {
public:
    using ResponseHook = std::function<void(const Response&)>;
    using BodyHook = std::function<void(const char* data, std::size_t size)>;

    Exchange(const HttpRequest::PreparedRequest& request, std::function<bool()> cancelPending)
        : request(request), cancelPending(std::move(cancelPending)) {}

    // False when the exchange stopped for a pending cancellation.
    bool Run(const ResponseHook& onResponse, const BodyHook& onBody) {
        responseHook = &onResponse;
        bodyHook = &onBody;
        if (std::optional<engine::LocalWebAnswer> local = engine::LocalWebHost::Answer(request.url, request.method))
            return RunLocal(*local);
        CURL* easy = curl_easy_init();
        CURLM* multi = curl_multi_init();
        if (easy == nullptr || multi == nullptr) {
            if (easy != nullptr) curl_easy_cleanup(easy);
            if (multi != nullptr) curl_multi_cleanup(multi);
            throw WebException(WebExceptionStatus::UnknownError, "libcurl could not create a request");
        }
        curl_slist* headerList = nullptr;
        struct Cleanup {
            CURL* easy;
            CURLM* multi;
            curl_slist*& headers;
            ~Cleanup() {
                curl_multi_remove_handle(multi, easy);
                curl_easy_cleanup(easy);
                curl_multi_cleanup(multi);
                curl_slist_free_all(headers);
            }
        } cleanup{easy, multi, headerList};

        std::array<char, CURL_ERROR_SIZE> errorText{};
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText.data());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(kMaxRedirects));
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        if (request.method == "HEAD") curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
        else if (request.method != "GET") curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        for (const auto& [name, value] : request.headers)
            headerList = curl_slist_append(headerList, (name + ": " + value).c_str());
        if (!request.contentType.empty())
            headerList = curl_slist_append(headerList, ("Content-Type: " + request.contentType).c_str());
        else if (!request.body.empty())
            headerList = curl_slist_append(headerList, "Content-Type:");  // no form type of libcurl's own
        if (!request.body.empty()) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        }
        if (request.contentLength >= 0)
            headerList = curl_slist_append(headerList, ("Content-Length: " + std::to_string(request.contentLength)).c_str());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Exchange::OnHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Exchange::OnWrite);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_multi_add_handle(multi, easy);

        const auto timeout = std::chrono::milliseconds(request.timeoutMs);
        const Clock::time_point start = Clock::now();
        lastActivity = start;
        bool timedOut = false;
        int running = 1;
        while (true) {
            if (curl_multi_perform(multi, &running) != CURLM_OK) break;
            if (running == 0 || failure || cancelled) break;
            if (cancelPending && cancelPending()) {
                cancelled = true;
                break;
            }
            const Clock::time_point now = Clock::now();
            // The answer must begin within the time-out, and no read may stall longer.
            if ((!responseSeen && now - start > timeout) || now - lastActivity > timeout) {
                timedOut = true;
                break;
            }
            curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
        }

        CURLcode result = CURLE_OK;
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued))
            if (message->msg == CURLMSG_DONE) result = message->data.result;

        if (cancelled) return false;
        if (failure) std::rethrow_exception(failure);
        if (timedOut)
            throw WebException(WebExceptionStatus::Timeout,
                               "The operation has timed out after " + std::to_string(request.timeoutMs) + " ms");
        if (running != 0) throw WebException(WebExceptionStatus::UnknownError, "libcurl stopped the request");
        // The server closed the connection before the declared length: a transient failure.
        if (result == CURLE_PARTIAL_FILE)
            throw WebException(WebExceptionStatus::ConnectionClosed,
                               "The response ended before its declared length (" + std::string(errorText.data()) + ")");
        if (result != CURLE_OK) throw MapCurlError(result, errorText.data());
        if (!responseSeen) {
            if (cancelPending && cancelPending()) return false;
            responseSeen = true;
            (*responseHook)(response);
        }
        return true;
    }

private:
    // The answer of an in-process host, through the same hooks as a network answer.
    bool RunLocal(const engine::LocalWebAnswer& answer) {
        if (cancelPending && cancelPending()) return false;
        response.status = answer.status;
        response.reason = answer.reason;
        for (const auto& header : answer.headers) response.headers.push_back(header);
        responseSeen = true;
        (*responseHook)(response);
        if (!answer.body.empty())
            (*bodyHook)(reinterpret_cast<const char*>(answer.body.data()), answer.body.size());
        return true;
    }

    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Exchange*>(user);
        const std::size_t length = size * count;
        self->lastActivity = Clock::now();
        self->headerBytes += length;
        if (self->headerBytes > kMaxHeaderBytes) {
            self->failure = std::make_exception_ptr(
                WebException(WebExceptionStatus::MessageLengthLimitExceeded,
                             "The response's headers are longer than " + std::to_string(kMaxHeaderBytes) + " bytes"));
            return 0;
        }
        std::string_view line(data, length);
        if (line.starts_with("HTTP/")) {
            // A new answer (the first, or one after a redirect or an interim 100).
            self->response = Response{};
            const std::size_t first = line.find(' ');
            if (first != std::string_view::npos) {
                std::string_view rest = line.substr(first + 1);
                const std::size_t second = rest.find(' ');
                self->response.status = std::strtol(std::string(rest.substr(0, second)).c_str(), nullptr, 10);
                if (second != std::string_view::npos) self->response.reason = Trim(rest.substr(second + 1));
            }
            return length;
        }
        const std::size_t colon = line.find(':');
        if (colon != std::string_view::npos)
            self->response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
        return length;
    }

    static std::size_t OnWrite(char* data, std::size_t size, std::size_t count, void* user) {
        auto* self = static_cast<Exchange*>(user);
        const std::size_t length = size * count;
        self->lastActivity = Clock::now();
        if (self->cancelPending && self->cancelPending()) {
            self->cancelled = true;
            return CURL_WRITEFUNC_ERROR;
        }
        try {
            if (!self->responseSeen) {
                self->responseSeen = true;
                (*self->responseHook)(self->response);
            }
            (*self->bodyHook)(data, length);
        } catch (...) {
            self->failure = std::current_exception();
            return CURL_WRITEFUNC_ERROR;
        }
        return length;
    }

    const HttpRequest::PreparedRequest& request;
    std::function<bool()> cancelPending;
    const ResponseHook* responseHook = nullptr;
    const BodyHook* bodyHook = nullptr;
    Response response;
    bool responseSeen = false;
    bool cancelled = false;
    std::size_t headerBytes = 0;
    std::exception_ptr failure;
    Clock::time_point lastActivity;
};

// Fails a non-2xx answer and one from a server other than the content server's.
void CheckResponse(const Response& response) {
    if (response.status < 200 || response.status > 299)
        throw WebException(WebExceptionStatus::ProtocolError,
                           "The remote server returned an error: (" + std::to_string(response.status) + ") " +
                               response.reason + ".",
                           static_cast<int>(response.status), response.reason);
    const std::string server = response.Header(HttpRequest::kServerHeader).value_or("");
    if (server != HttpRequest::kExpectedServer)
        throw WebException(WebExceptionStatus::UnknownError, kMismatchMessage + server + kQuote);
}

std::string EntityTagOf(const Response& response) {
    std::string tag = response.Header(kEntityTagHeader).value_or("");
    std::string out;
    const std::string_view quote = kQuote;
    for (std::size_t i = 0; i < tag.size();) {
        if (std::string_view(tag).substr(i, quote.size()) == quote) i += quote.size();
        else out += tag[i++];
    }
    return out;
}

bool IsUriCharacter(unsigned char c) {
    if (std::isalnum(c) != 0) return true;
    static constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=";
    return allowed.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

HttpRequest::HttpRequest() { InitializeClass(); }

HttpRequest::~HttpRequest() {
    if (worker) {
        if (worker->get_WorkerSupportsCancellation()) worker->CancelAsync();
        worker->Join();
    }
}

// results -----------------------------------------------------------------

std::string HttpRequest::get_Error() const {
    std::lock_guard lock(textMutex);
    return error;
}

void HttpRequest::set_Error(const std::string& value) {
    std::lock_guard lock(textMutex);
    error = value;
}

std::string HttpRequest::get_EntityTag() const {
    std::lock_guard lock(textMutex);
    return entityTag;
}

void HttpRequest::SetEntityTag(std::string value) {
    std::lock_guard lock(textMutex);
    entityTag = std::move(value);
}

HttpRequest::RequestState HttpRequest::get_RequestState() const {
    std::lock_guard lock(textMutex);
    return requestState;
}

void HttpRequest::set_RequestState(const RequestState& value) {
    std::lock_guard lock(textMutex);
    requestState = value;
}

bool HttpRequest::UseConfiguredCredentials() {
    accessKeyId = ConfigKeys::GetValue(kAccessKeyIdEntry).value_or("");
    secret = ConfigKeys::GetValue(kSecretEntry).value_or("");
    return !accessKeyId.empty() && !secret.empty();
}

std::string HttpRequest::ToString() const {
    const RequestState state = get_RequestState();
    std::string text = kHeading;
    if (!state.url.empty()) text += " url=" + state.url;
    if (!state.destinationPath.empty()) text += " path=" + state.destinationPath;
    if (get_IsBusy()) {
        const FormatArg args[] = {get_Progress()};
        text += CompositeFormat::Format(" progress={0:F2}", args);
    }
    const std::string failure = get_Error();
    if (!failure.empty()) text += " error=" + failure;
    return text;
}

// operations ----------------------------------------------------------------

bool HttpRequest::QueryEntityTag(const std::string& url, int timeoutMs) {
    return Start(url, "", timeoutMs, false, {}, {});
}

bool HttpRequest::Download(const std::string& url, const std::string& destinationPath) {
    return Download(url, destinationPath, {}, {}, -1);
}

bool HttpRequest::Download(const std::string& url, const std::string& destinationPath, int timeoutMs) {
    return Download(url, destinationPath, {}, {}, timeoutMs);
}

bool HttpRequest::Download(const std::string& url, const std::string& destinationPath, CompletedHandler onCompleted,
                           ProgressHandler onProgress, int timeoutMs) {
    SetEntityTag("");
    return Start(url, destinationPath, timeoutMs, true, std::move(onCompleted), std::move(onProgress));
}

void HttpRequest::Cancel() {
    if (get_IsBusy() && worker) worker->CancelAsync();
    progress = 0.0f;
}

bool HttpRequest::Start(const std::string& url, const std::string& destinationPath, int timeoutMs, bool download,
                        CompletedHandler onCompleted, ProgressHandler onProgress) {
    if (url.empty()) return false;
    if (get_IsBusy()) {
        set_Error(kBusyMessage);
        return false;
    }
    set_RequestState({});
    set_Error("");
    if (!download) SetEntityTag("");
    const RequestState state{AddCacheBuster(NormalizeUrl(url)), destinationPath, timeoutMs};
    set_RequestState(state);

    auto next = std::make_shared<BackgroundWorker>();
    const char* name = download ? kDownloadName : kQueryName;
    next->set_DoWork([this, download, name](BackgroundWorker& self, BackgroundWorker::DoWorkEventArgs& args) {
        const RequestState work = std::any_cast<RequestState>(args.argument);
        std::function<bool()> body;
        if (download) body = [this, &self, work] { return DownloadBody(self, work); };
        else body = [this, &self, work] { return QueryBody(self, work); };
        RunWithRetries(self, args, body, name, work.url);
    });
    next->AddProgressChanged([this](int percentage) { progress = static_cast<float>(percentage) * 0.01f; });
    next->AddRunWorkerCompleted([this](const BackgroundWorker::RunWorkerCompletedEventArgs&) { busy = false; });
    if (onCompleted) next->AddRunWorkerCompleted(std::move(onCompleted));
    if (onProgress) next->AddProgressChanged(std::move(onProgress));
    next->set_WorkerReportsProgress(true);
    next->set_WorkerSupportsCancellation(true);
    busy = true;
    worker = next;  // the previous worker, when any, has completed: releasing it only joins its thread
    next->RunWorkerAsync(state);
    // An in-process host answers at once: the operation has ended when this returns.
    if (engine::LocalWebHost::Serves(state.url)) next->Join();
    return true;
}

void HttpRequest::RunWithRetries(BackgroundWorker& self, BackgroundWorker::DoWorkEventArgs& args,
                                 const std::function<bool()>& body, const char* name, const std::string& url) {
    int attemptsLeft = retries.load();
    while (true) {
        // The gate is waited for in slices, so that a cancellation ends the wait.
        while (!Gate().try_acquire_for(std::chrono::milliseconds(kPollMs))) {
            if (self.get_CancellationPending()) {
                args.cancel = true;
                return;
            }
        }
        struct Release {
            ~Release() { Gate().release(); }
        } release;
        try {
            if (!body()) args.cancel = true;
            return;
        } catch (const std::exception& exception) {
            std::string report;
            if (const auto* web = dynamic_cast<const WebException*>(&exception)) {
                report = std::string(name) + kReportSeparator + WebExceptionStatusName(web->get_Status()) +
                         kReportSeparator +
                         (web->get_HttpStatus() ? web->get_StatusDescription() : std::string(web->what()));
            } else {
                // Any other failure: the name and the failure's text, with no separator between them.
                report = std::string(name) + exception.what();
            }
            if (!url.empty()) report += kReportSeparator + url;
            if (attemptsLeft != 0 && IsRetryable(exception)) {
                // A cancelled request stops retrying and ends as cancelled: without a
                // limit, a host that keeps failing would otherwise never let it end.
                if (self.get_CancellationPending()) {
                    args.cancel = true;
                    return;
                }
                if (attemptsLeft > 0) --attemptsLeft;
                continue;
            }
            const auto* kind = dynamic_cast<const engine::Exception*>(&exception);
            const std::string full = std::string(kind != nullptr ? kind->Kind() : "Exception") + ": " + exception.what();
            set_Error(report + kReportSeparator + full);
            return;
        }
    }
}

bool HttpRequest::QueryBody(BackgroundWorker& self, const RequestState& state) {
    const std::string& base = FileLocations::get_ContentServerUrl();
    std::string resource = state.url.starts_with(base) ? state.url.substr(base.size()) : std::string();
    if (!state.url.starts_with(base)) {
        // Not under the content server: the path after the authority names the resource.
        const std::size_t scheme = state.url.find("://");
        const std::size_t path = state.url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
        resource = path == std::string::npos ? std::string() : state.url.substr(path + 1);
    }
    // The query part (the cache-buster) is no part of the signed resource.
    resource = resource.substr(0, resource.find('?'));
    const PreparedRequest request =
        CreateSignedRequest(state.url, kEntityTagMethod, "", HeaderTable{}, resource, -1, state.timeoutMs);
    Exchange exchange(request, [&self] { return self.get_CancellationPending(); });
    return exchange.Run(
        [this](const Response& response) {
            CheckResponse(response);
            SetEntityTag(EntityTagOf(response));
        },
        [](const char*, std::size_t) {});
}

bool HttpRequest::DownloadBody(BackgroundWorker& self, const RequestState& state) {
    PreparedRequest request;
    request.url = state.url;
    request.timeoutMs = state.timeoutMs < 0 ? kDefaultTimeoutMs : state.timeoutMs;

    const std::int64_t limit = maxBytes.load();
    std::FILE* file = nullptr;
    std::int64_t received = 0;
    std::int64_t declared = -1;
    bool created = false;
    const auto closeFile = [&file] {
        if (file != nullptr) std::fclose(file);
        file = nullptr;
    };
    // A download that did not end with every declared byte leaves no file behind.
    const auto discard = [&] {
        closeFile();
        std::error_code ignored;
        if (created) std::filesystem::remove(state.destinationPath, ignored);
    };

    Exchange exchange(request, [&self] { return self.get_CancellationPending(); });
    bool completed = false;
    try {
        completed = exchange.Run(
            [&](const Response& response) {
                CheckResponse(response);
                SetEntityTag(EntityTagOf(response));
                declared = response.ContentLength();
                contentLength = declared;
                if (declared < 0)
                    throw engine::IOException("The response declared no content length; nothing was written to " +
                                              state.destinationPath);
                if (declared > limit)
                    throw WebException(WebExceptionStatus::MessageLengthLimitExceeded,
                                       "The response declares " + std::to_string(declared) +
                                           " bytes, more than the limit of " + std::to_string(limit) +
                                           "; nothing was written to " + state.destinationPath);
                file = std::fopen(state.destinationPath.c_str(), "wb");
                if (file == nullptr)
                    throw engine::IOException("Cannot create " + state.destinationPath + ": " +
                                              std::generic_category().message(errno));
                created = true;
            },
            [&](const char* data, std::size_t size) {
                // Copied in blocks of at most kCopyBlock bytes, with a progress report after each.
                for (std::size_t at = 0; at < size; at += kCopyBlock) {
                    const std::size_t block = std::min(kCopyBlock, size - at);
                    if (std::fwrite(data + at, 1, block, file) != block)
                        throw engine::IOException("Cannot write " + state.destinationPath);
                    received += static_cast<std::int64_t>(block);
                    self.ReportProgress(declared > 0 ? static_cast<int>(static_cast<double>(received) /
                                                                        static_cast<double>(declared) * 100.0)
                                                     : 0);
                }
            });
        if (completed && received < declared)
            throw WebException(WebExceptionStatus::ConnectionClosed, "The response ended after " +
                                                                         std::to_string(received) + " of " +
                                                                         std::to_string(declared) + " bytes");
        if (completed && file != nullptr && std::fflush(file) != 0)
            throw engine::IOException("Cannot write " + state.destinationPath);
    } catch (...) {
        discard();
        throw;
    }
    if (!completed) {
        discard();
        return false;
    }
    closeFile();
    return true;
}

// helpers -------------------------------------------------------------------

std::string HttpRequest::SendText(const PreparedRequest& request) {
    InitializeClass();
    std::string text;
    Exchange exchange(request, nullptr);
    (void)exchange.Run(
        [](const Response& response) {
            if (response.status < 200 || response.status > 299)
                throw WebException(WebExceptionStatus::ProtocolError,
                                   "The remote server returned an error: (" + std::to_string(response.status) + ") " +
                                       response.reason + ".",
                                   static_cast<int>(response.status), response.reason);
        },
        [&text](const char* data, std::size_t size) {
            if (size > kMaxTextBytes - text.size())
                throw WebException(WebExceptionStatus::MessageLengthLimitExceeded,
                                   "The answer is longer than " + std::to_string(kMaxTextBytes) + " bytes");
            text.append(data, size);
        });
    return text;
}

std::string HttpRequest::EscapeDataString(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string HttpRequest::BasicAuthorization(const std::string& user, const std::string& password) {
    const std::string pair = user + ":" + password;
    return "Basic " + engine::Base64::Encode(std::string_view(pair));
}

std::string HttpRequest::NormalizeUrl(const std::string& url) {
    bool wellFormed = true;
    for (std::size_t i = 0; i < url.size() && wellFormed; ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        if (c == '%') wellFormed = i + 2 < url.size() && IsHex(url[i + 1]) && IsHex(url[i + 2]);
        else wellFormed = IsUriCharacter(c);
    }
    if (wellFormed) return url;
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string escaped;
    for (const char ch : url) {
        const auto c = static_cast<unsigned char>(ch);
        if (IsUriCharacter(c)) {
            escaped += ch;
        } else {
            escaped += '%';
            escaped += kDigits[c >> 4];
            escaped += kDigits[c & 0xF];
        }
    }
    return escaped;
}

std::string HttpRequest::AddCacheBuster(const std::string& url) {
    if (url.empty()) return "";
    if (url.find(kCacheBusterMarker) != std::string::npos) return url;
    if (!random) random = std::make_shared<std::mt19937>(std::random_device{}());
    std::uniform_int_distribution<int> draw(0, std::numeric_limits<int>::max());
    // A URL with a query already gets the marker as one more parameter.
    const char* joint = url.find('?') == std::string::npos ? "?" : "&";
    return url + joint + kCacheBusterMarker + std::to_string(draw(*random));
}

bool HttpRequest::IsRetryable(const std::exception& exception) {
    const auto* web = dynamic_cast<const WebException*>(&exception);
    if (web == nullptr) return false;
    switch (web->get_Status()) {
        case WebExceptionStatus::NameResolutionFailure:
        case WebExceptionStatus::ConnectFailure:
        case WebExceptionStatus::ConnectionClosed:
        case WebExceptionStatus::Timeout:
        case WebExceptionStatus::ProxyNameResolutionFailure: return true;
        default: return false;
    }
}

std::string HttpRequest::Sign(const std::string& text) const {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (HMAC(EVP_sha1(), secret.data(), static_cast<int>(secret.size()),
             reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data(), &size) == nullptr)
        throw engine::InvalidOperationException("HMAC-SHA1 signing failed");
    return engine::Base64::Encode(std::span<const std::uint8_t>(digest.data(), size));
}

std::string HttpRequest::HttpDate() {
    const DateTime now = DeviceInfo::get_HasTrustedTime() ? DeviceInfo::get_TrustedNow() : DateTime::get_UtcNow();
    static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // 0001-01-01 was a Monday.
    const std::int64_t days = now.get_Ticks() / DateTime::kTicksPerDay;
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[(days + 1) % 7], now.get_Day(),
                  kMonths[now.get_Month() - 1], now.get_Year(), now.get_Hour(), now.get_Minute(), now.get_Second());
    return text;
}

HttpRequest::PreparedRequest HttpRequest::CreateSignedRequest(const std::string& url, const std::string& method,
                                                              const std::string& contentType,
                                                              const HeaderTable& headers,
                                                              const std::string& resourceKey,
                                                              std::int64_t length, int timeoutMs) const {
    PreparedRequest request;
    request.url = NormalizeUrl(url);
    request.timeoutMs = timeoutMs < 0 ? kDefaultTimeoutMs : timeoutMs;
    const std::string date = HttpDate();
    std::string canonicalHeaders;
    for (const auto& [name, value] : headers) {
        request.headers.emplace_back(name, value);
        canonicalHeaders += name + kNameValueSeparator + value + kLineBreak;
    }
    request.method = method;
    if (length >= 0) request.contentLength = length;
    if (!contentType.empty()) request.contentType = contentType;
    if (accessKeyId.empty()) return request;

    const std::string toSign = method + kLineBreak + "" + kLineBreak + contentType + kLineBreak + "" + kLineBreak +
                               (canonicalHeaders + kDateHeader + kNameValueSeparator + date) + kLineBreak +
                               (kPathSeparator + FileLocations::get_ContentBucket() + kPathSeparator + resourceKey);
    request.headers.emplace_back(kDateHeader, date);
    request.headers.emplace_back(kAuthorizationHeader,
                                 kAuthorizationScheme + accessKeyId + kNameValueSeparator + Sign(toSign));
    return request;
}

}  // namespace game
