/*
 * Stores the backup mark with the file itself through the Linux extended-attribute calls, and
 * turns file URLs into plain paths that those calls accept. Nothing is cached here, so each query
 * reads the attribute afresh.
 */
#include "platform/FileAttributes.h"

#include <sys/xattr.h>

#include <cctype>
#include <string_view>

namespace platform {

bool FileAttributes::SetExcludedFromBackup(const std::string& path) {
    const unsigned char one = 1;
    return setxattr(path.c_str(), kNoBackupAttribute, &one, 1, 0) == 0;
}

bool FileAttributes::IsExcludedFromBackup(const std::string& path) {
    unsigned char value = 0;
    // A missing attribute, or a value longer than one byte, makes getxattr return -1, so it reads
    // as not excluded.
    return getxattr(path.c_str(), kNoBackupAttribute, &value, 1) == 1 && value == 1;
}

std::string FileAttributes::PathFromFileUrl(const std::string& url) {
    static constexpr std::string_view kScheme = "file://";
    if (url.compare(0, kScheme.size(), kScheme) != 0) return url;
    std::string_view rest = std::string_view(url).substr(kScheme.size());
    // "file://host/path": only the local host form (empty or "localhost") names a path here.
    const auto slash = rest.find('/');
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // An escape needs two hex digits after the percent sign, so "%20" becomes a space while
        // "%4" at the end is copied as it stands. The digit checks also keep std::stoi from
        // throwing.
        if (rest[i] == '%' && i + 2 < rest.size() &&
            std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(rest[i + 2]))) {
            path += static_cast<char>(std::stoi(std::string(rest.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

}  // namespace platform
