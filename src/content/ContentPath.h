#pragma once

#include <string>
#include <utility>

namespace game {

// The path of one content record: a folder and a name joined by the content
// separator ("Main.store.title"). The text may be anything; IsInvalid tells
// whether it names a record.
class ContentPath {
public:
    // Joins a folder and a name. The content store's own separator; kept here
    // until the store carries its path constants.
    static constexpr char Separator = '.';

    ContentPath() = default;
    explicit ContentPath(std::string path) : path(std::move(path)) {}
    ContentPath(const std::string& folder, const std::string& name) : path(folder + Separator + name) {}

    // queries
    // The last component; the whole text when it has no separator.
    [[nodiscard]] std::string get_Name() const;
    // The second-to-last component; empty for a text of one component.
    [[nodiscard]] std::string get_Folder() const;
    [[nodiscard]] const std::string& ToString() const { return path; }
    // True for a null path, an empty text, fewer than two components, or an
    // empty first or second component.
    [[nodiscard]] static bool IsInvalid(const ContentPath* path);
    [[nodiscard]] static bool IsInvalid(const ContentPath& path) { return IsInvalid(&path); }

private:
    std::string path;
};

}  // namespace game
