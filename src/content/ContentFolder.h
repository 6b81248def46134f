#pragma once

#include <string>
#include <utility>

namespace game {

// A whole folder of content records; a record field of this type refers to
// every record of the folder.
class ContentFolder {
public:
    ContentFolder() = default;
    explicit ContentFolder(std::string text_) : text(std::move(text_)) {}

    [[nodiscard]] const std::string& ToString() const { return text; }
    // True for a null reference or an empty text.
    [[nodiscard]] static bool IsInvalid(const ContentFolder* folder) { return folder == nullptr || folder->text.empty(); }
    [[nodiscard]] static bool IsInvalid(const ContentFolder& folder) { return IsInvalid(&folder); }
    friend bool operator==(const ContentFolder&, const ContentFolder&) = default;

private:
    std::string text;
};

}  // namespace game
