/*
 * Builds the index by giving each text a number in one string table and packing those numbers into
 * keys. One entry per folder lists its name keys, and a last entry under the class alone lists the
 * folders.
 */
#include "common/ContentEnumIndex.h"

#include "content/ContentIndexKeys.h"
#include "content/ContentValue.h"

std::shared_ptr<game::ContentIndex> MakeContentEnumIndex(
    const std::vector<std::pair<std::string, std::vector<std::string>>>& enumerations) {
    std::vector<std::string> strings{""};  // index 0 stands for no text
    // Returns the number of a text, adding it when new, so equal texts share one. With folder
    // "Color" holding "Red" and "Blue", ContentEnumEntry is 1, Color 2, Red 3 and Blue 4.
    auto intern = [&](const std::string& text) {
        for (std::size_t index = 1; index < strings.size(); ++index)
            if (strings[index] == text) return static_cast<int>(index);
        strings.push_back(text);
        return static_cast<int>(strings.size() - 1);
    };
    using game::ContentIndex;
    const int entryClass = intern("ContentEnumEntry");
    game::ContentIndexKeys keys;
    game::ContentValue::KeyList folders;
    for (const auto& [folder, names] : enumerations) {
        const int folderIndex = intern(folder);
        folders.push_back(ContentIndex::PackKey(0, folderIndex, 0, 0));
        game::ContentValue::KeyList nameKeys;
        for (const std::string& name : names) nameKeys.push_back(ContentIndex::PackKey(0, 0, intern(name), 0));
        keys.TryAdd(ContentIndex::PackKey(entryClass, folderIndex, 0, 0), game::ContentValue(std::move(nameKeys)));
    }
    keys.TryAdd(ContentIndex::PackKey(entryClass, 0, 0, 0), game::ContentValue(std::move(folders)));
    return std::make_shared<ContentIndex>(std::move(strings), std::move(keys));
}
