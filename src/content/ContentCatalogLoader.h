#pragma once

#include <memory>
#include <string>

#include "content/DataFileSingleton.h"

namespace game {

class ContentCatalog;

// The data-file holder of the content catalogue: each successful server check
// downloads the catalogue (it reads no local copy, so it has no local digest)
// and keeps the parsed result. Reached as a persistent singleton
// ("ContentCatalogLoader").
class ContentCatalogLoader : public DataFileSingleton<ContentCatalogLoader> {
public:
    ContentCatalogLoader() = default;

    // catalogue: none until a file has been read
    [[nodiscard]] const std::shared_ptr<ContentCatalog>& get_Catalog() const { return catalog; }
    void set_Catalog(std::shared_ptr<ContentCatalog> value) { catalog = std::move(value); }

    [[nodiscard]] std::string get_FileName() const override;
    [[nodiscard]] bool IsValidFile(const std::string& path) override;
    void LoadFile(const std::string& path) override;

private:
    static const bool registered;

    std::shared_ptr<ContentCatalog> catalog;
};

}  // namespace game
