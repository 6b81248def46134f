#include "content/ContentPath.h"

#include <vector>

namespace game {

namespace {

std::vector<std::string> Components(const std::string& text) {
    std::vector<std::string> parts(1);
    for (const char c : text) {
        if (c == ContentPath::Separator) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

}  // namespace

std::string ContentPath::get_Name() const {
    if (path.empty()) return {};
    return Components(path).back();
}

std::string ContentPath::get_Folder() const {
    const std::vector<std::string> parts = Components(path);
    return parts.size() >= 2 ? parts[parts.size() - 2] : std::string();
}

bool ContentPath::IsInvalid(const ContentPath* path) {
    if (path == nullptr || path->path.empty()) return true;
    const std::vector<std::string> parts = Components(path->path);
    return parts.size() < 2 || parts[0].empty() || parts[1].empty();
}

}  // namespace game
