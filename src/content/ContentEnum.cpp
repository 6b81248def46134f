/*
 * Turns enumeration folders into numbers and back by asking ContentStore for the names indexed
 * under ContentEnumEntry. No list is kept here: GetPath and GetIndex fetch the names anew on each
 * call.
 */
#include "content/ContentEnum.h"

#include <algorithm>

#include "content/ContentStore.h"
#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"

namespace game {

// Initialised for its side effect: it registers the type that EntryType looks up.
const bool ContentEnumEntry::registered = [] {
    engine::TypeRegistry::Register<ContentEnumEntry, engine::Object>("ContentEnumEntry");
    return true;
}();

namespace {

const engine::TypeInfo* EntryType() {
    return &engine::TypeRegistry::Get<ContentEnumEntry>();
}

}  // namespace

int ContentEnum::Count(std::string_view folder) {
    if (ContentStore::get_Instance() == nullptr) return 0;
    return ContentStore::GetNameCount(EntryType(), folder);
}

std::string ContentEnum::GetPath(std::string_view folder, int index) {
    if (ContentStore::get_Instance() == nullptr) return {};
    // GetIndex passes the same arguments, so both count positions in the same list and an index
    // can be turned back into its path.
    const std::vector<std::string> names = ContentStore::GetNames(EntryType(), folder, false);
    if (index < 0 || static_cast<std::size_t>(index) >= names.size())
        throw engine::ArgumentOutOfRangeException("enumeration '" + std::string(folder) + "' has no entry " +
                                                  std::to_string(index));
    return ContentStore::MakePath(folder, names[static_cast<std::size_t>(index)]);
}

int ContentEnum::GetIndex(std::string_view path) {
    if (ContentStore::get_Instance() == nullptr) return 0;
    const std::vector<std::string> parts = ContentStore::SplitPath(path);
    // The 0 returned here equals the index of a folder's first name; only a two-part path whose
    // name is absent gives -1.
    if (parts.size() != 2) return 0;
    const std::vector<std::string> names = ContentStore::GetNames(EntryType(), parts[0], false);
    const auto at = std::find(names.begin(), names.end(), parts[1]);
    return at == names.end() ? -1 : static_cast<int>(at - names.begin());
}

}  // namespace game
