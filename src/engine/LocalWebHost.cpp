/*
 * Answers web requests in-process from a table of hosts keyed by URL root. Answer looks up the
 * host with Find, handles receiving hosts first, then checks the method, turns the rest of the URL
 * into a relative path with SafePath and reads the file. The table is shared by all threads and is
 * accessed under one mutex, which is released before any file is read.
 */
#include "engine/LocalWebHost.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <system_error>

#include "engine/Crypto.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Host {
    std::string folder;
    std::string serverName;
    bool receives = false;
    int received = 0;
};

std::mutex& HostMutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, Host, std::less<>>& Hosts() {
    static std::map<std::string, Host, std::less<>> hosts;
    return hosts;
}

// The final slash makes a root match whole path segments: a root ending in "/app" becomes "/app/"
// and does not match "/apple".
std::string WithSlash(std::string root) {
    if (root.empty() || root.back() != '/') root += '/';
    return root;
}

// The host whose root starts the URL, with the rest of the URL. A receiving
// host counts a PUT or POST here, under the lock.
std::optional<std::pair<Host, std::string>> Find(std::string_view url, std::string_view method = {}) {
    std::lock_guard lock(HostMutex());
    for (auto& [root, host] : Hosts()) {
        if (!url.starts_with(root)) continue;
        // Serves passes no method, so asking whether a URL is served does not change the count.
        if (host.receives && (method == "PUT" || method == "POST")) ++host.received;
        // Returns a copy of the host, so Answer can go on without the lock while another thread
        // replaces or unregisters the entry.
        return std::make_pair(host, std::string(url.substr(root.size())));
    }
    return std::nullopt;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The decoded relative path, or none when it would leave the folder.
std::optional<std::string> SafePath(std::string_view rest) {
    // The query is cut before decoding, so an escaped %3F stays in the file name as a question
    // mark.
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // "%41" becomes 4 * 16 + 1 = 65, the letter A. An incomplete or malformed escape such as
        // "%4" is kept literally. Decoding is done once, so "%252e" ends as "%2e".
        if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 && HexValue(rest[i + 2]) >= 0) {
            path += static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    // The checks run on the decoded text, so an escaped dot or slash is treated like a plain one.
    if (path.empty() || path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return std::nullopt;
    std::size_t start = 0;
    // The <= lets the loop see an empty last segment: for "a/" the second pass starts at 2, equal
    // to the size, and the path is refused. A leading slash gives an empty first segment and is
    // refused too; as an absolute path it would replace the folder when joined.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = std::string_view(path).substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return std::nullopt;
        start = end + 1;
    }
    return path;
}

LocalWebAnswer Status(int status, std::string reason, const Host& host) {
    LocalWebAnswer answer;
    answer.status = status;
    answer.reason = std::move(reason);
    answer.headers.emplace_back("Content-Length", "0");
    if (!host.serverName.empty()) answer.headers.emplace_back("Server", host.serverName);
    return answer;
}

std::string HexDigest(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    const std::vector<std::uint8_t> digest = Crypto::Md5::Of(bytes);
    std::string text;
    for (const std::uint8_t byte : digest) {
        // The high half of the byte comes first, so 0x3F is written as "3f".
        text += kHex[byte >> 4];
        text += kHex[byte & 0x0F];
    }
    return text;
}

}  // namespace

std::string LocalWebAnswer::StatusLine() const { return "HTTP/1.1 " + std::to_string(status) + " " + reason; }

void LocalWebHost::Register(std::string root, std::string folder, std::string serverName) {
    std::lock_guard lock(HostMutex());
    // The remaining members take their defaults, so replacing a receiving host turns it into a
    // folder host with a count of 0.
    Hosts()[WithSlash(std::move(root))] = Host{std::move(folder), std::move(serverName)};
}

void LocalWebHost::RegisterReceiver(std::string root, std::string serverName) {
    std::lock_guard lock(HostMutex());
    Hosts()[WithSlash(std::move(root))] = Host{std::string(), std::move(serverName), true, 0};
}

int LocalWebHost::get_Received(const std::string& root) {
    std::lock_guard lock(HostMutex());
    const auto found = Hosts().find(WithSlash(root));
    return found != Hosts().end() && found->second.receives ? found->second.received : 0;
}

void LocalWebHost::Unregister(const std::string& root) {
    std::lock_guard lock(HostMutex());
    Hosts().erase(WithSlash(root));
}

void LocalWebHost::Clear() {
    std::lock_guard lock(HostMutex());
    Hosts().clear();
}

bool LocalWebHost::Serves(std::string_view url) { return Find(url).has_value(); }

std::optional<LocalWebAnswer> LocalWebHost::Answer(std::string_view url, std::string_view method) {
    const auto found = Find(url, method);
    if (!found) return std::nullopt;
    const Host& host = found->first;
    // Decided before any path handling, since a receiving host has no folder. Other methods, such
    // as DELETE, fall through to the 405 below.
    if (host.receives) {
        if (method == "PUT" || method == "POST") return Status(200, "OK", host);
        if (method == "GET" || method == "HEAD") return Status(404, "Not Found", host);
    }
    if (method != "GET" && method != "HEAD") return Status(405, "Method Not Allowed", host);
    const std::optional<std::string> path = SafePath(found->second);
    if (!path) return Status(403, "Forbidden", host);
    const fs::path file = fs::path(host.folder) / *path;
    // With an error code the check does not throw on a file system error; it returns false and the
    // answer is 404.
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return Status(404, "Not Found", host);
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return Status(500, "Internal Server Error", host);
    // HEAD reads the whole file as well, because the length and the entity tag are computed from
    // its bytes.
    std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return Status(500, "Internal Server Error", host);
    LocalWebAnswer answer;
    answer.headers.emplace_back("Content-Length", std::to_string(bytes.size()));
    answer.headers.emplace_back("ETag", "\"" + HexDigest(bytes) + "\"");
    if (!host.serverName.empty()) answer.headers.emplace_back("Server", host.serverName);
    if (method == "GET") answer.body = std::move(bytes);
    return answer;
}

}  // namespace engine
