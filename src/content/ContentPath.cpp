/*
 * Turns content paths into text and back, takes them apart and compares them, leaving the rules
 * for joining and splitting to ContentStore. A static initializer registers the text conversion
 * with the type registry. Names, folders, validity, equality and hash all work on the component
 * list that Split returns.
 */
#include "content/ContentPath.h"

#include "content/ContentStore.h"
#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"

namespace game {

static_assert(ContentPath::Separator == ContentStore::Separator);

namespace {

// Scenes and prefabs write a path as its text ("Folder.Name"); any text is a
// path, and a null one is written as the empty text.
[[maybe_unused]] const bool registered = [] {
    engine::TypeRegistry::RegisterTextConverter<ContentPath>(
        [](const ContentPath& path) { return path.ToString(); },
        [](std::string_view text, ContentPath& path) {
            // Reading accepts every text and never produces a null one, so a null path that is
            // written out comes back as an empty path.
            path = ContentPath(std::string(text));
            return true;
        });
    return true;
}();

const std::string& TextOf(const ContentPath& path) {
    if (path.get_IsNull()) throw engine::NullReferenceException("a content path without text cannot be compared");
    return *path.get_Path();
}

}  // namespace

ContentPath::ContentPath(const char* text) {
    if (text != nullptr) path = std::string(text);
}

ContentPath::ContentPath(const std::string& folder, const std::string& name)
    : path(ContentStore::MakePath(folder, name)) {}

ContentPath ContentPath::Null() {
    // The default constructor stores an empty text, so the optional has to be reset to make the
    // path null.
    ContentPath nullPath;
    nullPath.path.reset();
    return nullPath;
}

const std::string& ContentPath::ToString() const {
    static const std::string empty;
    return path ? *path : empty;
}

std::vector<std::string> ContentPath::Split(const std::string& text) { return ContentStore::SplitPath(text); }

std::string ContentPath::get_Name() const {
    if (!path || path->empty()) return {};
    return Split(*path).back();
}

std::string ContentPath::get_Folder() const {
    if (!path || path->empty()) return {};
    const std::vector<std::string> parts = Split(*path);
    return parts.size() < 2 ? std::string() : parts[parts.size() - 2];
}

bool ContentPath::IsInvalid(const ContentPath* path) {
    if (path == nullptr || !path->path || path->path->empty()) return true;
    const std::vector<std::string> parts = Split(*path->path);
    // "Music.Theme" passes; "Music" has only one component and ".Theme" has an empty first one, so
    // both are invalid.
    return parts.size() < 2 || parts[0].empty() || parts[1].empty();
}

bool ContentPath::MatchFromEnd(const ContentPath& a, const ContentPath& b) {
    const std::vector<std::string> left = Split(TextOf(a));
    const std::vector<std::string> right = Split(TextOf(b));
    auto l = left.rbegin();
    auto r = right.rbegin();
    // Theme against Audio.Theme matches after one pair, while Music.Theme against Audio.Theme
    // fails at the second pair. Two paths that both equal Theme therefore need not equal each
    // other.
    for (; l != left.rend() && r != right.rend(); ++l, ++r)
        if (*l != *r) return false;
    return true;
}

bool ContentPath::Equals(const ContentPath* a, const ContentPath* b) {
    if (a == b) return true;
    if (a == nullptr || b == nullptr) return false;
    return MatchFromEnd(*a, *b);
}

std::size_t ContentPath::GetHashCode() const {
    // Every comparison covers the last components, so they are what equal paths share.
    if (!path) return 0;
    return std::hash<std::string>{}(Split(*path).back());
}

}  // namespace game
