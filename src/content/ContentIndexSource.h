#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/ContentIndexPath.h"

namespace game {

// Build side: the content index made from a text list of field values (what
// `bundletool index` reads). One value a line:
//   <Class>.<Folder>.<Name>.<field><TAB><value>
// Blank lines and lines starting with '#' are skipped; a line without a TAB
// gives the field no value. Classes are the registered content classes.
class ContentIndexSource {
public:
    // engine::FormatException naming the line for a path that is not four parts.
    [[nodiscard]] static std::vector<ContentIndexPath> Parse(std::string_view text);
    // Writes the string table and key index files of the language into
    // <root>/<language> (the layout ContentIndexFiles reads), with the version
    // entry, and the bundle name table beside them when the values name
    // assets. A value whose field the class does not describe is left out with a
    // logged warning. False, with no key index file, when the values do not fill the index
    // (ContentIndexFiles::FillIndex); engine::ArgumentException for a class that is
    // not registered; engine::IOException when a file cannot be written.
    [[nodiscard]] static bool BuildFiles(const std::vector<ContentIndexPath>& entries, const std::string& root,
                                         const std::string& language);
};

}  // namespace game
