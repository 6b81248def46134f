/*
 * Caches the content path in one static string: get_ContentPath fills it while it is empty, and
 * RefreshContentPath overwrites it, also for references handed out earlier.
 */
#include "content/ContentService.h"

#include "storage/FileLocations.h"

namespace game {

namespace {

std::string& CachedPath() {
    static std::string path;
    return path;
}

}  // namespace

void ContentService::RefreshContentPath() { CachedPath() = FileLocations::get_ContentPath(); }

const std::string& ContentService::get_ContentPath() {
    if (CachedPath().empty()) RefreshContentPath();
    return CachedPath();
}

}  // namespace game
