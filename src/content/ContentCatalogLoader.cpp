/*
 * Connects the generic data-file holder to the catalogue: it supplies the file name, the validity
 * test and the parsing.
 */
#include "content/ContentCatalogLoader.h"

#include "content/ContentCatalog.h"
#include "engine/TypeRegistry.h"
#include "storage/FileLocations.h"

namespace game {

const bool ContentCatalogLoader::registered = [] {
    engine::TypeRegistry::Register<ContentCatalogLoader, engine::MonoBehaviour>("ContentCatalogLoader");
    return true;
}();

std::string ContentCatalogLoader::get_FileName() const { return FileLocations::get_CatalogFileName(); }

bool ContentCatalogLoader::IsValidFile(const std::string& path) { return ContentCatalog::ValidateFile(path); }

// A file that is refused yields null, which replaces the catalogue held until then.
void ContentCatalogLoader::LoadFile(const std::string& path) { catalog = ContentCatalog::LoadFile(path); }

}  // namespace game
