/*
 * Splits a path text once, when it is set, and joins texts back into a path. Both constructors go
 * through set_Path, which keeps the text and its parts in step, so the part getters read stored
 * parts. The builders skip empty texts, so what they return need not have four parts when it is
 * split again.
 */
#include "content/ContentIndexPath.h"

#include "content/ContentPath.h"
#include "content/ContentStore.h"
#include "engine/Exceptions.h"

namespace game {

ContentIndexPath::ContentIndexPath(std::optional<std::string> text) { set_Path(std::move(text)); }

ContentIndexPath::ContentIndexPath(std::optional<std::string> text, std::optional<std::string> value_)
    : value(std::move(value_)) {
    set_Path(std::move(text));
}

void ContentIndexPath::set_Path(std::optional<std::string> text) {
    path = std::move(text);
    parts = path ? ContentPath::Split(*path) : std::vector<std::string>();
}

std::string ContentIndexPath::get_RecordPath() const {
    const std::string& text = path ? *path : std::string();
    const std::size_t at = text.rfind(ContentStore::Separator);
    if (at == std::string::npos)
        throw engine::ArgumentOutOfRangeException("the index path '" + text + "' has no separator");
    return text.substr(0, at);
}

std::string ContentIndexPath::BuildPath(std::string_view a, std::string_view b, std::string_view c,
                                        std::string_view d) {
    std::string text;
    // An empty part leaves no doubled separator: "A", "", "B", "f" gives "A.B.f". "A" with three
    // empty texts becomes "A." here and is trimmed to "A" below.
    for (const std::string_view part : {a, b, c}) {
        if (part.empty()) continue;
        text += part;
        text += ContentStore::Separator;
    }
    if (!d.empty()) text += d;
    while (!text.empty() && text.back() == ContentStore::Separator) text.pop_back();
    return text;
}

std::string ContentIndexPath::BuildFromPath(std::string_view className, std::string_view path,
                                            std::string_view d) {
    const std::vector<std::string> parts = ContentPath::Split(std::string(path));
    if (parts.size() != 2) return {};
    return BuildTypePath(className, parts[0], parts[1], d);
}

}  // namespace game
