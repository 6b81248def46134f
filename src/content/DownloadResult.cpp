#include "content/DownloadResult.h"

#include "core/CompositeFormat.h"
#include "core/FormatArg.h"
#include "engine/WWW.h"

namespace game {

std::string_view DownloadStatusName(DownloadStatus status) {
    switch (status) {
        case DownloadStatus::RestoreDownloadFailed: return "RestoreDownloadFailed";
        case DownloadStatus::RequestFailed: return "RequestFailed";
        case DownloadStatus::UpdateDownloadFailed: return "UpdateDownloadFailed";
        case DownloadStatus::FileMissing: return "FileMissing";
        case DownloadStatus::ServerHalt: return "ServerHalt";
    }
    return "Unknown";
}

std::string DownloadResult::ToString() const {
    const FormatArg args[] = {std::string(DownloadStatusName(status)), request ? request->get_url() : std::string(),
                              name, version};
    return CompositeFormat::Format(kTextFormat, args);
}

}  // namespace game
