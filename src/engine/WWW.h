#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/AsyncOperation.h"

namespace engine {

class AssetBundle;
class AudioClip;
class Texture2D;
struct ObjectAnchor;

namespace detail {
struct WebTransfer;
}

// What one web request may take; see WWW.
struct WWWLimits {
    // The most body bytes of the answer.
    std::int64_t byteLimit = std::int64_t{64} << 20;
    // How long nothing may move; zero: WWW::get_stallTimeout() when the request starts.
    std::chrono::milliseconds stallTimeout{0};
    // How long the whole transfer may run; zero: no limit.
    std::chrono::milliseconds timeout{0};
};

// A web request: a file://, http:// or https:// URL fetched through libcurl,
// an http or https one on a thread of its own, started by the constructor.
// The object belongs to the main thread: poll get_isDone() there, or yield it in a coroutine (hold it in
// a shared_ptr, as the scheduler waits through a weak reference); the results
// are read once it is done. Redirects are followed (http and https only). A URL
// of an in-process host (LocalWebHost) is answered by it instead, and a
// file:// URL is read, both without a thread: such a request is done when made.
//
// A transfer that fails, or an HTTP answer of 400 or above, sets the error text
// ("404 Not Found", or libcurl's description of the failure); the body of an
// error answer is still readable. A transfer that receives nothing for its
// stall time-out fails too, and so does one that runs past its time-out where
// it has one. Destroying or disposing a request that is still running aborts
// it and waits for its thread.
//
// Every request has a byte limit: an answer whose body is larger, by its
// declared length or as it arrives, fails at once with an error that names the
// limit, and none of its bytes are kept (nor stored in the asset cache). So
// does an answer whose headers pass 256 KiB.
class WWW final : public AsyncOperation {
public:
    // Response headers by upper-case name; "STATUS" holds the status line of the
    // final answer. A repeated header keeps its values joined with ", ".
    using HeaderTable = std::map<std::string, std::string>;

    // The byte limit of a request that names none.
    static constexpr std::int64_t kDefaultByteLimit = WWWLimits{}.byteLimit;

    // lifecycle
    // GET of the URL.
    explicit WWW(std::string url);
    // GET of the URL within the limits.
    WWW(std::string url, const WWWLimits& limits);
    // POST of the bytes, with extra request headers (name, value).
    WWW(std::string url, std::vector<std::uint8_t> postData, const std::map<std::string, std::string>& headers = {});
    ~WWW() override;
    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

    // The file from the versioned asset cache (Caching) when this version of the
    // entry was stored, else a download that is stored there on success,
    // replacing the other versions of that entry. The entry is `entryName`, or
    // without one the URL's file name.
    [[nodiscard]] static std::shared_ptr<WWW> LoadFromCacheOrDownload(const std::string& url, int version,
                                                                      const std::string& entryName = {},
                                                                      const WWWLimits& limits = {});

    // The stall time-out of a request whose limits name none.
    [[nodiscard]] static std::chrono::milliseconds get_stallTimeout();

    // One received header line into the table: a status line starts a new
    // answer's table, a "Name: value" line adds the value under the upper-case
    // name, anything else is ignored.
    static void ReadHeaderLine(HeaderTable& table, std::string_view line);

    // Aborts a running transfer and waits for its thread. Afterwards the request
    // is done; one aborted before it ended has the error "Request aborted".
    void Dispose();

    // results: empty until done
    [[nodiscard]] const std::string& get_url() const { return url; }
    // Empty when the request succeeded.
    [[nodiscard]] const std::string& get_error();
    [[nodiscard]] const std::vector<std::uint8_t>& get_bytes();
    // The body as UTF-8 text, without a leading byte-order mark.
    [[nodiscard]] std::string get_text();
    // True when the bytes came from the asset cache instead of the network.
    [[nodiscard]] bool get_fromCache();

    // assets made from the results; the caller owns them
    // A new texture decoded from the bytes (Texture2D::LoadImage), named after
    // the URL's file name. Null while running, after a failed request, or when
    // the bytes are not an image (the error then says so).
    [[nodiscard]] std::unique_ptr<Texture2D> get_texture();
    // A clip of the bytes (AudioClip), named after the URL's file name. It is
    // ready to play once the request is done and its bytes decode; a request
    // still running is kept by the clip when it is held by a shared_ptr, and
    // waited for otherwise. Sounds have no position here, so threeD changes
    // nothing, and both modes decode the whole file.
    [[nodiscard]] std::shared_ptr<AudioClip> GetAudioClip(bool threeD, bool stream = false);
    // The bundle in the bytes, opened from the asset cache's file (a cached
    // load), the local file (file:// URLs) or else a copy of the bytes in the
    // temporary cache folder. The same bundle while it is open; it belongs to
    // the engine until unloaded. Null while running, after a failed request, or
    // when the bytes are not a bundle (the error then says so).
    [[nodiscard]] AssetBundle* get_assetBundle();

protected:
    // Takes the results over once the thread has finished; else copies its progress.
    void Poll() override;

private:
    WWW(std::string url, std::shared_ptr<detail::WebTransfer> transfer);
    void Launch();
    void Finish();
    // The asset cache's file of a cached load; empty for any other request.
    [[nodiscard]] std::string CachedFilePath() const;

    std::string url;
    std::shared_ptr<detail::WebTransfer> transfer;
    std::thread worker;
    std::string error;
    std::vector<std::uint8_t> bytes;
    bool fromCache = false;
    AssetBundle* assetBundle = nullptr;
    std::weak_ptr<ObjectAnchor> assetBundleAnchor;
};

}  // namespace engine
