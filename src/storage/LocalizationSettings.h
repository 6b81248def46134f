#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Exceptions.h"
#include "engine/Ref.h"

namespace engine {
class AssetBundle;
class Object;
}

namespace game {

class LocalizationException : public engine::Exception {
public:
    explicit LocalizationException(const std::string& message) : engine::Exception(message) {}
    [[nodiscard]] const char* Kind() const noexcept override { return "LocalizationException"; }
};

// Where catalogue files come from: a readable stream for a file name, or none.
class ITextSource {
public:
    virtual ~ITextSource() = default;
    [[nodiscard]] virtual std::unique_ptr<std::istream> Open(const std::string& fileName) = 0;
};

// Text assets of the engine's resources under a folder; the file name's
// extension is dropped.
class ResourcesTextSource : public ITextSource {
public:
    explicit ResourcesTextSource(std::string folder) : folder(std::move(folder)) {}
    [[nodiscard]] std::unique_ptr<std::istream> Open(const std::string& fileName) override;

private:
    std::string folder;
};

// Plain files of a folder.
class FileTextSource : public ITextSource {
public:
    explicit FileTextSource(std::string folder) : folder(std::move(folder)) {}
    [[nodiscard]] std::unique_ptr<std::istream> Open(const std::string& fileName) override;

private:
    std::string folder;
};

// Text assets through a loader's load operation and optional existence test.
class BoundLoaderTextSource : public ITextSource {
public:
    using LoadFunction = std::function<engine::Object*(const std::string& path)>;
    using ExistsFunction = std::function<bool(const std::string& path)>;

    // Bound to the content loader.
    explicit BoundLoaderTextSource(std::string folder);
    BoundLoaderTextSource(std::string folder, LoadFunction load, ExistsFunction exists);
    [[nodiscard]] std::unique_ptr<std::istream> Open(const std::string& fileName) override;

private:
    std::string folder;
    LoadFunction load;
    ExistsFunction exists;
};

// Text assets of an asset bundle under a folder (none at first); made by
// code, not by the configuration. Nothing once the bundle is unloaded.
class AssetBundleTextSource : public ITextSource {
public:
    explicit AssetBundleTextSource(engine::AssetBundle* bundle);
    [[nodiscard]] const std::string& get_Folder() const { return folder; }
    void set_Folder(std::string value) { folder = std::move(value); }
    [[nodiscard]] std::unique_ptr<std::istream> Open(const std::string& fileName) override;

private:
    engine::Ref<engine::AssetBundle> bundle;
    std::string folder;
};

// Asks its sources in order; each source object once.
class CompositeTextSource : public ITextSource {
public:
    void Add(std::shared_ptr<ITextSource> source);
    void Remove(const std::shared_ptr<ITextSource>& source);
    [[nodiscard]] int get_Count() const { return static_cast<int>(sources.size()); }
    [[nodiscard]] std::unique_ptr<std::istream> Open(const std::string& fileName) override;

private:
    std::vector<std::shared_ptr<ITextSource>> sources;
};

struct LocalizationSourceInfo {
    std::int32_t Type = 0;
    std::string BaseDir;
};

// The localisation configuration: the text sources in order and the editor
// locale, read from the configuration asset of the resources.
class LocalizationSettings {
public:
    static constexpr const char* kConfigAssetName = "LocalizationConfig";
    static constexpr const char* kConfigFolder = "Assets/Resources";
    static constexpr const char* kConfigExtension = ".xml";
    static constexpr const char* kFileFolderSuffix = "/Localization";
    static constexpr std::int32_t kResourcesKind = 1;
    static constexpr std::int32_t kFileKind = 3;
    static constexpr std::int32_t kLoaderKind = 4;

    // Made and loaded on first use; a configuration that cannot be read leaves
    // the settings empty.
    [[nodiscard]] static LocalizationSettings& get_Instance();
    static void set_Instance(std::unique_ptr<LocalizationSettings> settings);
    static void ResetInstance() { instance.reset(); }

    // Replaces the sources and the editor locale; LocalizationException for a
    // version other than 1 and 2, engine::FormatException for text that is not XML.
    void Load(std::istream& stream);
    // A version-2 document, UTF-8, indented.
    void Save(std::ostream& stream) const;
    static void Validate(std::int32_t version);
    [[nodiscard]] static std::string get_ConfigAssetPath();
    // engine::NotSupportedException for an unknown kind, and for files on Android.
    [[nodiscard]] static std::shared_ptr<ITextSource> CreateSource(std::int32_t kind, const std::string& baseDir);
    [[nodiscard]] static std::shared_ptr<CompositeTextSource> CreateComposite(
        const std::vector<LocalizationSourceInfo>& sources);

    std::vector<LocalizationSourceInfo> sources;
    std::string editorLocale;

private:
    static inline std::unique_ptr<LocalizationSettings> instance;
};

}  // namespace game
