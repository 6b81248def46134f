#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// The store of shipped content, as far as configuration reads it: configuration
// folders, each an XML text asset under Resources/Config (the folder's name is
// the asset's name; folders enumerate in file-name order) of the form
//   <Configuration><Entry name="Key">value</Entry>...</Configuration>
// Entries keep document order. A malformed folder is logged and holds no entries.
class ContentStore {
public:
    // lifecycle
    // Reads the configuration folders from the engine's Resources; the store is
    // ready (get_Instance() non-null) afterwards.
    static void Initialize();
    // Ready with the given folders (name, XML text), in this order.
    static void InitializeWith(const std::vector<std::pair<std::string, std::string>>& folders);
    static void Shutdown();
    // Null until the store is initialised.
    [[nodiscard]] static ContentStore* get_Instance();

    // configuration entries
    [[nodiscard]] std::vector<std::string> GetFolderNames() const;
    [[nodiscard]] std::vector<std::string> GetEntryNames(const std::string& folder) const;
    // The entry's text; none when the folder or entry does not exist.
    [[nodiscard]] std::optional<std::string> LoadEntry(const std::string& folder, const std::string& name) const;

    // The player-preferences key recording the application version that filled the content cache.
    [[nodiscard]] static const std::string& get_VersionPrefsKey();

private:
    struct Folder {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    static Folder ParseFolder(const std::string& name, const std::string& xml);

    std::vector<Folder> folders;
};

}  // namespace game
