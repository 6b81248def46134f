#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// The path of one content record: a folder and a name joined by the content
// separator ("Music.Theme"). The text may be anything, also absent (a null
// text, what a missing record field holds); IsInvalid tells whether it names a
// record.
//
// Equality matches from the end: the components are compared pairwise from the
// last one backwards, as many pairs as the shorter path has, so Music.Theme
// equals Theme and Audio.Music.Theme. The hash is that of the last component,
// which every pair of equal paths shares (equal paths hash equally).
class ContentPath {
public:
    // The content store's separator (ContentStore::Separator).
    static constexpr char Separator = '.';

    // construction
    ContentPath() : path(std::string()) {}
    explicit ContentPath(std::string text) : path(std::move(text)) {}
    // A null text for nullptr.
    explicit ContentPath(const char* text);
    // ContentStore::MakePath(folder, name).
    ContentPath(const std::string& folder, const std::string& name);
    [[nodiscard]] static ContentPath Null();

    // queries
    [[nodiscard]] bool get_IsNull() const { return !path.has_value(); }
    // The text; empty for a null text.
    [[nodiscard]] const std::string& ToString() const;
    [[nodiscard]] const std::optional<std::string>& get_Path() const { return path; }
    void set_Path(std::optional<std::string> text) { path = std::move(text); }
    // The last component ("Music.Theme.Loud" gives Loud); empty for an empty
    // or null text; a text without separator is its own name.
    [[nodiscard]] std::string get_Name() const;
    // The second-to-last component; empty for a text of one component.
    [[nodiscard]] std::string get_Folder() const;
    // True for a null path, a null or empty text, fewer than two components,
    // or an empty first or second component (later components play no part).
    [[nodiscard]] static bool IsInvalid(const ContentPath* path);
    [[nodiscard]] static bool IsInvalid(const ContentPath& path) { return IsInvalid(&path); }

    // equality
    // Both texts are needed: a null text throws NullReferenceException.
    [[nodiscard]] static bool MatchFromEnd(const ContentPath& a, const ContentPath& b);
    // True for the same object (two nulls included), false when only one is
    // null, else MatchFromEnd.
    [[nodiscard]] static bool Equals(const ContentPath* a, const ContentPath* b);
    [[nodiscard]] bool Equals(const ContentPath& other) const { return Equals(this, &other); }
    friend bool operator==(const ContentPath& a, const ContentPath& b) { return Equals(&a, &b); }
    [[nodiscard]] std::size_t GetHashCode() const;

    // The text split at the separator (ContentStore::SplitPath); one empty
    // component for an empty or null text.
    [[nodiscard]] static std::vector<std::string> Split(const std::string& text);

private:
    std::optional<std::string> path;
};

}  // namespace game

template <>
struct std::hash<game::ContentPath> {
    std::size_t operator()(const game::ContentPath& path) const noexcept { return path.GetHashCode(); }
};
