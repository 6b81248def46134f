#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// What a local host answers to one request.
struct LocalWebAnswer {
    int status = 200;
    std::string reason = "OK";
    // In the order sent: Content-Length, ETag, Server (when the host names one).
    std::vector<std::pair<std::string, std::string>> headers;
    std::vector<std::uint8_t> body;

    // "HTTP/1.1 <status> <reason>".
    [[nodiscard]] std::string StatusLine() const;
};

// Web hosts answered in-process from a folder of files, instead of over the
// network: a URL below a registered root (compared exactly, the root ending in
// '/') names the file at the rest of its path, the query cut off and %XX
// escapes decoded. GET and HEAD answer 200 with the file's length, its
// entity tag (the lower-case hex MD5 digest of its bytes, quoted) and the
// host's server name; HEAD without the body. A path that leaves the folder
// (a ".." or empty segment, a backslash, an escaped NUL) answers 403, a
// missing file or a folder 404, any other method 405, a file that cannot be
// read 500. A receiving host (RegisterReceiver) has no folder: it takes PUT
// and POST requests below its root, answering 200 with an empty body and
// counting them, and answers 404 to GET and HEAD; it stands in for a service
// that only records what devices send it. An answer is made on the calling
// thread at once, so requests to a local host end without waiting on anything.
// Thread-safe.
class LocalWebHost {
public:
    // Registers (or replaces) the host of the root; the root gets a final '/'.
    static void Register(std::string root, std::string folder, std::string serverName);
    // Registers (or replaces) a receiving host of the root; its count starts at 0.
    static void RegisterReceiver(std::string root, std::string serverName);
    static void Unregister(const std::string& root);
    static void Clear();

    // Whether a registered root holds the URL.
    [[nodiscard]] static bool Serves(std::string_view url);
    // The answer of the host holding the URL; none when no root holds it.
    [[nodiscard]] static std::optional<LocalWebAnswer> Answer(std::string_view url, std::string_view method);
    // The requests a receiving host of the root has taken; 0 for any other root.
    [[nodiscard]] static int get_Received(const std::string& root);
};

}  // namespace engine
