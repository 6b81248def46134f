/*
 * Holds the current catalogue for the whole process as a shared pointer, so a caller's copy
 * outlives a replacement through set_Catalog.
 */
#include <memory>

#include "content/ContentCatalog.h"
#include "content/ContentLoader.h"

namespace game {

namespace {
std::shared_ptr<ContentCatalog> currentCatalog;
}  // namespace

std::shared_ptr<ContentCatalog> ContentLoader::get_Catalog() { return currentCatalog; }

void ContentLoader::set_Catalog(std::shared_ptr<ContentCatalog> catalog) { currentCatalog = std::move(catalog); }

}  // namespace game
