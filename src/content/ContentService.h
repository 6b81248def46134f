#pragma once

#include <string>

namespace game {

// The content service's copy of the combined content path.
class ContentService {
public:
    // Reads the combined content path from the file locations again.
    static void RefreshContentPath();
    [[nodiscard]] static const std::string& get_ContentPath();

    ContentService() = delete;
};

}  // namespace game
