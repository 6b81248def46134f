#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class WWW;
}

namespace game {

// How an asset cache operation failed. The boot sequence treats
// RestoreDownloadFailed, FileMissing and ServerHalt as fatal, the others as
// recoverable (it goes on with what the device has).
enum class DownloadStatus : std::int32_t {
    RestoreDownloadFailed = 0,
    RequestFailed = 1,
    UpdateDownloadFailed = 2,
    FileMissing = 3,
    ServerHalt = 4,
};

[[nodiscard]] std::string_view DownloadStatusName(DownloadStatus status);

// The first failure of an asset cache operation.
struct DownloadResult {
    // {0} status name, {1} the request's URL (empty without a request), {2} name, {3} version.
    static constexpr const char* kTextFormat = "{0} (url '{1}', name '{2}', version '{3}')";

    DownloadStatus status = DownloadStatus::RequestFailed;
    // The failed request; none when no request failed.
    std::shared_ptr<engine::WWW> request;
    // The entry involved and its version as decimal text; empty when none.
    std::string name;
    std::string version;

    [[nodiscard]] std::string ToString() const;
};

}  // namespace game
