#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ContentCatalog.h"
#include "content/ContentEntry.h"
#include "content/ContentLoader.h"

// A catalogue of bundle entries, each an asset name and whether it is required,
// made the content loader's own.
inline std::shared_ptr<game::ContentCatalog> InstallBundleCatalog(
    const std::vector<std::pair<std::string, bool>>& bundles) {
    auto catalog = std::make_shared<game::ContentCatalog>();
    for (const auto& [name, required] : bundles) {
        auto entry = std::make_shared<game::ContentEntry>();
        entry->set_Kind(game::ContentKind::Bundle);
        entry->set_AssetName(name);
        entry->set_Required(required);
        catalog->Register(entry);
    }
    game::ContentLoader::set_Catalog(catalog);
    return catalog;
}
