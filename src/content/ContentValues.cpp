#include "content/ContentValues.h"

#include "content/ContentLoader.h"

namespace game {

engine::Object* ContentValues::LoadPath(const std::string& name, const engine::TypeInfo* type) {
    const std::string path = std::string(kItemPathFormat) + name;
    if (!ContentLoader::IsEntryReady(path)) return nullptr;
    return ContentLoader::Load(path, type, ContentLoader::kBuiltInResources);
}

void ContentValues::ThrowUnreadable(const ContentValueRecord& record, const char* type) {
    throw engine::FormatException("The content value '" + record.First + "' is not a " + type);
}

}  // namespace game
