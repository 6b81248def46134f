#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/TypeNames.h"

namespace game {

// The four-part path of one field value in the content index: class name,
// folder, name and field key joined by the content separator
// ("SoundTheme.Music.Theme.volume"), with the field's value as text.
class ContentIndexPath {
public:
    // construction
    ContentIndexPath() = default;
    explicit ContentIndexPath(std::optional<std::string> text);
    ContentIndexPath(std::optional<std::string> text, std::optional<std::string> value);

    // the path
    [[nodiscard]] const std::optional<std::string>& get_Path() const { return path; }
    // Stores the text and splits it into the parts; a null text clears them.
    void set_Path(std::optional<std::string> text);
    [[nodiscard]] const std::vector<std::string>& get_Parts() const { return parts; }
    // Exactly four parts.
    [[nodiscard]] bool IsValid() const { return parts.size() == 4; }
    // Parts 0 to 3 of a valid path; empty otherwise.
    [[nodiscard]] std::string get_TypeName() const { return Part(0); }
    [[nodiscard]] std::string get_Folder() const { return Part(1); }
    [[nodiscard]] std::string get_Name() const { return Part(2); }
    [[nodiscard]] std::string get_Field() const { return Part(3); }
    // The text before the last separator (class name, folder and name);
    // ArgumentOutOfRangeException for a text without separator.
    [[nodiscard]] std::string get_RecordPath() const;

    // the value
    [[nodiscard]] const std::optional<std::string>& get_Value() const { return value; }
    void set_Value(std::optional<std::string> text) { value = std::move(text); }

    // building
    // Each of a, b, c that is not empty followed by the separator, then d when
    // not empty; trailing separators removed.
    [[nodiscard]] static std::string BuildPath(std::string_view a, std::string_view b, std::string_view c,
                                               std::string_view d);
    [[nodiscard]] static std::string BuildTypePath(std::string_view className, std::string_view b, std::string_view c,
                                                   std::string_view d) {
        return BuildPath(className, b, c, d);
    }
    template <class T>
    [[nodiscard]] static std::string BuildTypePath(std::string_view b, std::string_view c, std::string_view d) {
        return BuildPath(TypeNames::NameOf<T>(), b, c, d);
    }
    // For a path of exactly two parts, BuildTypePath(className, part 0, part 1, d); otherwise empty.
    [[nodiscard]] static std::string BuildFromPath(std::string_view className, std::string_view path,
                                                   std::string_view d);

private:
    [[nodiscard]] std::string Part(std::size_t index) const { return IsValid() ? parts[index] : std::string(); }

    std::optional<std::string> path;
    std::optional<std::string> value;
    std::vector<std::string> parts;
};

}  // namespace game
