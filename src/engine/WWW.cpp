/*
 * Downloads a URL, or posts data to one, in the background and hands the answer to the main
 * thread. The constructors fill a WebTransfer and call Launch, which runs the request on a worker
 * thread, or at once for in-process hosts and file URLs. Run takes the body from the asset cache
 * or fetches it, then sets the finished flag as its last act. The getters call Poll, which joins
 * the worker and moves the results into the WWW object. Options must be in place before Launch,
 * and results may be read only after the finished flag or a join.
 */
#include "engine/WWW.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <string_view>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/Caching.h"
#include "engine/LocalWebHost.h"
#include "engine/TransferLoop.h"

namespace engine {

namespace fs = std::filesystem;

namespace detail {

// What a request's thread works on and hands back. The thread owns the results
// until it sets `finished` (release); the main thread reads them after seeing it.
struct WebTransfer {
    // request
    std::string url;
    // Curl reads this buffer in place during the transfer, so it must not change or move while the
    // request runs.
    std::vector<std::uint8_t> postData;
    bool post = false;
    std::vector<std::string> requestHeaders;  // "Name: value"
    // asset cache (LoadFromCacheOrDownload)
    bool cached = false;
    // Both paths are worked out before the launch; the worker only uses them.
    std::string cacheFolder;
    std::string cacheFile;
    // Launch corrects out-of-range values before Run reads them.
    WWWLimits limits;

    // shared while running
    std::atomic<bool> abort{false};
    // Run's last write; the release store publishes the plain result fields below to whoever loads
    // it with acquire.
    std::atomic<bool> finished{false};
    // Written by the worker while running and read by Poll, hence atomic; it only feeds the
    // progress display.
    std::atomic<float> progress{0.0f};
    // Made by Launch, before the thread starts.
    std::unique_ptr<TransferLoop> loop;

    // results
    std::vector<std::uint8_t> bytes;
    // Empty means success. Run stores to the cache only when it is.
    std::string error;
    WWW::HeaderTable headers;
    bool fromCache = false;
    bool overLimit = false;
    // Keeps growing across redirects even though the header table is cleared for each new answer,
    // so a long chain cannot escape the limit.
    std::size_t headerBytes = 0;
    bool headersOverLimit = false;
};

}  // namespace detail

namespace {

using detail::WebTransfer;

constexpr long connectTimeoutSeconds = 30;
// Far above any real answer's headers, summed over its redirects.
constexpr std::size_t headerByteLimit = 256 * 1024;
constexpr float runningProgressLimit = 0.99f;  // 1 is reached only when done
const char* const abortedText = "Request aborted";

void InitialiseCurl() {
    // A function-local static is initialised once even when several workers arrive together, so
    // the global setup does not run twice.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    static_cast<void>(initialised);
}

std::string Trim(std::string text) {
    // Takes unsigned char because std::isspace is undefined for negative values, which a plain
    // char can hold.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // base() turns the reverse iterator into the position just after the last kept character. Text
    // of only spaces is already empty here, and nothing more is erased.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

std::string LimitText(std::int64_t limit) {
    return "The answer is larger than the request's limit of " + std::to_string(limit) + " bytes";
}

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<WebTransfer*>(user);
    const std::size_t length = size * count;
    // The stored size never exceeds the limit, and Launch makes the limit non-negative, so the
    // unsigned subtraction cannot wrap. With a limit of 100 and 60 bytes held, a block of 50
    // exceeds the remaining 40 and is refused.
    if (length > static_cast<std::uint64_t>(transfer->limits.byteLimit) - transfer->bytes.size()) {
        // Refusing the block (a short count) ends the transfer; what came is dropped.
        transfer->overLimit = true;
        transfer->bytes.clear();
        // clear alone would keep the capacity; this asks for the memory back as well.
        transfer->bytes.shrink_to_fit();
        return 0;
    }
    transfer->bytes.insert(transfer->bytes.end(), data, data + length);
    return length;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<WebTransfer*>(user);
    const std::size_t length = size * count;
    // Counted before parsing, so lines that the table ignores still use up the allowance.
    transfer->headerBytes += length;
    if (transfer->headerBytes > headerByteLimit) {
        transfer->headersOverLimit = true;
        transfer->headers.clear();
        return 0;
    }
    WWW::ReadHeaderLine(transfer->headers, std::string_view(data, length));
    return length;
}

int OnProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* transfer = static_cast<WebTransfer*>(user);
    // A non-zero return makes curl abort the transfer, which is how Dispose stops a running
    // download.
    if (transfer->abort.load()) return 1;
    // The total is 0 while the size is unknown, and progress then stays where it was. 50 of 200
    // bytes gives 0.25, and 200 of 200 is held at 0.99.
    if (total > 0)
        transfer->progress.store(
            std::min(runningProgressLimit, static_cast<float>(static_cast<double>(now) / static_cast<double>(total))));
    return 0;
}

// "404 Not Found" from "HTTP/1.1 404 Not Found"; the bare code when the line has no reason.
std::string StatusError(const WebTransfer& transfer, long code) {
    // ReadHeaderLine stores the status line of the latest answer under this key.
    const auto status = transfer.headers.find("STATUS");
    if (status != transfer.headers.end()) {
        const std::string& line = status->second;
        const std::size_t space = line.find(' ');
        if (space != std::string::npos) {
            const std::string rest = Trim(line.substr(space + 1));
            // Three characters or fewer is just the code: "HTTP/2 404" leaves "404", so the number
            // is returned below instead.
            if (rest.size() > 3) return rest;
        }
    }
    return std::to_string(code);
}

// The answer of an in-process host, taken as a network answer would be.
void FetchLocal(WebTransfer& transfer, LocalWebAnswer answer) {
    // The status line has to come first, because reading it clears the table.
    WWW::ReadHeaderLine(transfer.headers, answer.StatusLine());
    for (const auto& [name, value] : answer.headers) WWW::ReadHeaderLine(transfer.headers, name + ": " + value);
    // Checked before the move, so an oversized body is never taken over. The headers read so far
    // remain available.
    if (static_cast<std::int64_t>(answer.body.size()) > transfer.limits.byteLimit) {
        transfer.overLimit = true;
        transfer.error = LimitText(transfer.limits.byteLimit);
        return;
    }
    transfer.bytes = std::move(answer.body);
    // The body is kept beside the error, so the page sent with a 404 can still be read.
    if (answer.status >= 400) transfer.error = StatusError(transfer, answer.status);
}

void Fetch(WebTransfer& transfer) {
    // In-process hosts are asked first; an answer from one means curl is never touched.
    if (std::optional<LocalWebAnswer> answer = LocalWebHost::Answer(transfer.url, transfer.post ? "POST" : "GET")) {
        FetchLocal(transfer, std::move(*answer));
        return;
    }
    InitialiseCurl();
    CURL* easy = curl_easy_init();
    if (easy == nullptr) {
        transfer.error = "cannot create a web request";
        return;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    curl_slist* headerList = nullptr;
    // Curl keeps only a pointer to this list, so it is freed after the transfer, at the end of the
    // function.
    for (const std::string& header : transfer.requestHeaders) headerList = curl_slist_append(headerList, header.c_str());

    curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str());
    // The first URL may be a local file, but the next option limits redirects to http and https,
    // so a server cannot send the request on to a file.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, connectTimeoutSeconds);
    // An answer that declares a larger body is refused before any of it is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.limits.byteLimit));
    // Stops libcurl from using signals for its timeouts, which do not work safely with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // The buffer lives on this stack frame, so the handle must be cleaned up before the function
    // returns.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    if (headerList != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headerList);
    if (transfer.post) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, reinterpret_cast<const char*>(transfer.postData.data()));
        // The explicit size is needed because the data is binary: it has no terminator and may
        // contain zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.postData.size()));
    }

    // Dispose wakes the loop at once instead of waiting for the next progress call.
    CURLcode result = CURLE_OK;
    // Blocks this thread until the transfer ends. The outcome tells whether the loop cut it off,
    // and result receives curl's own code.
    const TransferLoop::Outcome outcome = transfer.loop->Run(easy, transfer.abort, result);

    // Stays 0 when no HTTP answer arrived, as with a file URL, so the test for 400 and above does
    // not apply.
    long code = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    // The order matters: stopping a transfer early also leaves a curl error behind, so the
    // specific causes come before the general one. A body refused by OnBody, for example, would
    // otherwise be reported as a write failure. The status code counts only when the transfer
    // itself succeeded.
    if (transfer.abort.load())
        transfer.error = abortedText;
    else if (outcome == TransferLoop::Outcome::Stalled)
        transfer.error = transfer.loop->StallText();
    else if (outcome == TransferLoop::Outcome::TimedOut)
        transfer.error = transfer.loop->TimeOutText();
    else if (transfer.overLimit || result == CURLE_FILESIZE_EXCEEDED)
        transfer.error = LimitText(transfer.limits.byteLimit);
    else if (transfer.headersOverLimit)
        transfer.error = "The answer's headers are larger than " + std::to_string(headerByteLimit) + " bytes";
    else if (result != CURLE_OK)
        transfer.error = errorText[0] != '\0' ? Trim(errorText) : curl_easy_strerror(result);
    else if (code >= 400)
        transfer.error = StatusError(transfer, code);
    // The handle goes first, since it still points at the header list.
    curl_easy_cleanup(easy);
    curl_slist_free_all(headerList);
}

bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened counts as a cache miss, and Run downloads instead.
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Reaching the end of the file is normal; only a read error makes the result unusable.
    return !in.bad();
}

// Stores the body as the entry's one version: written beside it, renamed into
// place, then the other versions removed.
void StoreInCache(WebTransfer& transfer) {
    // Numbers the temporary files, so two workers in this process storing the same entry write to
    // different ones, such as ".part0" and ".part1".
    static std::atomic<unsigned> ticket{0};
    std::error_code error;
    // The error code overload does not throw. A failure here is not examined, because opening the
    // file below would then fail too.
    fs::create_directories(transfer.cacheFolder, error);
    const std::string temporary = transfer.cacheFile + ".part" + std::to_string(ticket.fetch_add(1));
    {
        // The inner scope closes the file before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(transfer.bytes.data()),
                  static_cast<std::streamsize>(transfer.bytes.size()));
        // Covers a failed open as well as a failed write, as both leave the stream in a failed
        // state.
        if (!out) {
            transfer.error = "cannot write the asset cache file '" + transfer.cacheFile + "'";
            out.close();
            fs::remove(temporary, error);
            return;
        }
    }
    // The temporary file is in the same folder, so this is a plain rename, and readers of the
    // final name do not meet a half-written file.
    fs::rename(temporary, transfer.cacheFile, error);
    if (error) {
        transfer.error = "cannot store the asset cache file '" + transfer.cacheFile + "': " + error.message();
        fs::remove(temporary, error);
        return;
    }
    const fs::path kept = fs::path(transfer.cacheFile).filename();
    // The error code forms end the loop on failure instead of throwing; leftover versions do not
    // make the request fail.
    for (fs::directory_iterator it(transfer.cacheFolder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // Skips ".part" files because another worker may still be writing one.
        if (it->path().filename() != kept && name.find(".part") == std::string::npos) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

void Run(WebTransfer& transfer) {
    if (transfer.cached && ReadFile(transfer.cacheFile, transfer.bytes)) {
        transfer.fromCache = true;
    } else {
        // A failed read may have left part of the file here, and OnBody appends to what it finds.
        transfer.bytes.clear();
        Fetch(transfer);
        // An HTTP error also sets the error text, so a 404 page is never stored as an asset.
        if (transfer.cached && transfer.error.empty()) StoreInCache(transfer);
    }
    // Balances the BeginUse in LoadFromCacheOrDownload and runs on success and failure alike.
    if (transfer.cached) Caching::EndUse();
    // Must stay last: once this is visible, the main thread may move the results away.
    transfer.finished.store(true, std::memory_order_release);
}

}  // namespace

WWW::WWW(std::string url_) : WWW(url_, std::make_shared<WebTransfer>()) { Launch(); }

WWW::WWW(std::string url_, const WWWLimits& limits) : WWW(url_, std::make_shared<WebTransfer>()) {
    // Set before Launch, because the worker reads the limits without a lock.
    transfer->limits = limits;
    Launch();
}

WWW::WWW(std::string url_, std::vector<std::uint8_t> postData, const std::map<std::string, std::string>& headers)
    : WWW(url_, std::make_shared<WebTransfer>()) {
    transfer->post = true;
    transfer->postData = std::move(postData);
    for (const auto& [name, value] : headers) transfer->requestHeaders.push_back(name + ": " + value);
    Launch();
}

WWW::WWW(std::string url_, std::shared_ptr<detail::WebTransfer> transfer_)
    : url(std::move(url_)), transfer(std::move(transfer_)) {
    // The worker uses this copy and never reads the WWW object itself.
    transfer->url = url;
}

// Destroying a joinable std::thread would terminate the program, so the destructor stops the
// worker and waits for it.
WWW::~WWW() { Dispose(); }

std::chrono::milliseconds WWW::get_stallTimeout() { return TransferLoop::kDefaultStallTimeout; }

std::shared_ptr<WWW> WWW::LoadFromCacheOrDownload(const std::string& url, int version, const std::string& entryName,
                                                  const WWWLimits& limits) {
    auto transfer = std::make_shared<WebTransfer>();
    transfer->cached = true;
    transfer->limits = limits;
    transfer->cacheFolder = Caching::EntryFolder(url, entryName);
    transfer->cacheFile = Caching::EntryFile(url, version, entryName);
    // Called before the launch so that the matching EndUse, possibly on the worker, cannot come
    // first.
    Caching::BeginUse();
    std::shared_ptr<WWW> request(new WWW(url, std::move(transfer)));
    request->Launch();
    return request;
}

void WWW::ReadHeaderLine(HeaderTable& table, std::string_view text) {
    const std::string line = Trim(std::string(text));
    if (line.rfind("HTTP/", 0) == 0) {
        // A new answer (after a redirect or an interim 100): its headers replace the last ones.
        table.clear();
        table["STATUS"] = line;
        return;
    }
    // Splits at the first colon only, so a value with colons of its own, such as a URL, stays
    // whole.
    const std::size_t colon = line.find(':');
    // Skips the blank line that ends a header block and lines without a name.
    if (colon == std::string::npos || colon == 0) return;
    std::string name = Trim(line.substr(0, colon));
    // Header names are case-insensitive, so they are stored in upper case and lookups must use
    // that form.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
    const std::string value = Trim(line.substr(colon + 1));
    auto [slot, added] = table.try_emplace(name, value);
    // Repeated headers are joined: "Vary: A" followed by "vary: B" leaves "A, B" under VARY.
    if (!added) slot->second += ", " + value;
}

std::string WWW::CachedFilePath() const { return transfer->cached ? transfer->cacheFile : std::string(); }

namespace {

bool IsFileUrl(const std::string& url) {
    constexpr std::string_view scheme = "file://";
    if (url.size() < scheme.size()) return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
}

}  // namespace

void WWW::Launch() {
    WWWLimits& limits = transfer->limits;
    // OnBody casts the limit to unsigned, where a negative one would become enormous. A negative
    // limit therefore acts as 0 and allows only an empty body.
    limits.byteLimit = std::max<std::int64_t>(0, limits.byteLimit);
    if (limits.stallTimeout.count() <= 0) limits.stallTimeout = get_stallTimeout();
    // Created before the thread starts, since Dispose may call Wake on it at any moment
    // afterwards.
    transfer->loop = std::make_unique<TransferLoop>(limits.stallTimeout, limits.timeout);
    if (LocalWebHost::Serves(url) || IsFileUrl(url)) {
        // An in-process host answers at once, and a local file is read at once:
        // the request is done when made, whatever the machine's speed.
        Run(*transfer);
        Finish();
        return;
    }
    // The thread shares ownership of the transfer and does not capture this, so its data stays
    // valid on its own.
    std::shared_ptr<WebTransfer> shared = transfer;
    worker = std::thread([shared] { Run(*shared); });
}

void WWW::Dispose() {
    // Nothing to stop when the request ran synchronously or was already finished, which also makes
    // repeated calls harmless.
    if (!worker.joinable()) return;
    if (!transfer->finished.load(std::memory_order_acquire)) {
        // The flag is set before the wake-up, so the loop finds it when it looks.
        transfer->abort.store(true);
        transfer->loop->Wake();
    }
    Finish();
}

void WWW::Poll() {
    if (!worker.joinable()) return;
    // The acquire load pairs with the release store in Run; after seeing true, the result fields
    // can be read.
    if (transfer->finished.load(std::memory_order_acquire))
        Finish();
    else
        SetProgress(transfer->progress.load());
}

void WWW::Finish() {
    // After the join no other thread touches the transfer. The worker also stops being joinable,
    // so Poll and Dispose return early and the moves below are not repeated on emptied fields.
    if (worker.joinable()) worker.join();
    error = std::move(transfer->error);
    bytes = std::move(transfer->bytes);
    fromCache = transfer->fromCache;
    Complete();
}

const std::string& WWW::get_error() {
    // Each getter polls first, so reading a result also picks up a request that has just finished.
    // Before that, the error is empty, which does not yet mean success.
    Poll();
    return error;
}

const std::vector<std::uint8_t>& WWW::get_bytes() {
    // The returned reference is to the member that Finish fills, so its contents can change on a
    // later call while the request is running.
    Poll();
    return bytes;
}

std::string WWW::get_text() {
    Poll();
    std::string text(bytes.begin(), bytes.end());
    // Drops a leading UTF-8 byte order mark, so the text starts with its first real character;
    // get_bytes still includes it.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
}

bool WWW::get_fromCache() {
    Poll();
    return fromCache;
}

}  // namespace engine
