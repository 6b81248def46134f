/*
 * Reads an XML configuration that lists text sources, and turns its entries into objects that open
 * catalogue files as streams. The shared instance loads the configuration once; CreateComposite
 * then maps each entry to a source and gathers them in one composite. Opening a file asks the
 * sources in order until one returns a stream, so a source reports a file it lacks as null.
 */
#include "storage/LocalizationSettings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

#include "content/ContentLoader.h"
#include "engine/Application.h"
#include "engine/AssetBundle.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/RuntimePlatform.h"
#include "engine/TextAsset.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

constexpr const char* kRootName = "Localization";
constexpr const char* kVersionName = "version";
constexpr const char* kSourcesName = "Sources";
constexpr const char* kSourceName = "Source";
constexpr const char* kTypeName = "Type";
constexpr const char* kBaseDirName = "BaseDir";
constexpr const char* kEditorLocaleName = "EditorLocale";
// Load accepts versions 1 and 2, but Save writes this one, in which each source carries its own
// base folder.
constexpr std::int32_t kWrittenVersion = 2;

// Builds an asset path with forward slashes only: "Texts" and "menu\fr.xml" give
// "Texts/menu/fr.xml". An empty folder adds no leading slash.
std::string Join(const std::string& folder, const std::string& name) {
    std::string path = folder.empty() ? name : folder + "/" + name;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// Copies the bytes into the stream, so the stream stays readable whatever happens to the asset
// afterwards. A null asset gives a null stream, which lets callers pass a load result on
// unchecked.
std::unique_ptr<std::istream> StreamOver(const engine::TextAsset* asset) {
    if (asset == nullptr) return nullptr;
    const std::vector<std::uint8_t>& bytes = asset->get_bytes();
    return std::make_unique<std::istringstream>(std::string(bytes.begin(), bytes.end()), std::ios::binary);
}

}  // namespace

// Sources.

std::unique_ptr<std::istream> ResourcesTextSource::Open(const std::string& fileName) {
    // Only the last extension goes: "menu.fr.xml" becomes "menu.fr".
    const std::string stem = std::filesystem::path(fileName).replace_extension().generic_string();
    return StreamOver(engine::Resources::Load<engine::TextAsset>(Join(folder, stem)));
}

AssetBundleTextSource::AssetBundleTextSource(engine::AssetBundle* bundle_) : bundle(bundle_) {}

std::unique_ptr<std::istream> AssetBundleTextSource::Open(const std::string& fileName) {
    engine::AssetBundle* source = bundle.get();
    if (source == nullptr) return nullptr;
    // Unlike in ResourcesTextSource, the file name keeps its extension here.
    return StreamOver(source->Load<engine::TextAsset>(Join(folder, fileName)));
}

std::unique_ptr<std::istream> FileTextSource::Open(const std::string& fileName) {
    const std::filesystem::path path = std::filesystem::path(folder) / fileName;
    std::error_code error;
    // The error_code overload makes a missing or unreachable path answer false instead of
    // throwing, so the search can go on with the next source.
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    auto stream = std::make_unique<std::ifstream>(path, std::ios::binary);
    // A file that exists can still fail to open, for instance for lack of permission; that too
    // counts as not found.
    if (!*stream) return nullptr;
    return stream;
}

BoundLoaderTextSource::BoundLoaderTextSource(std::string folder)
    : BoundLoaderTextSource(
          std::move(folder),
          [](const std::string& path) {
              return ContentLoader::Load(path, &engine::TypeRegistry::Get<engine::TextAsset>(),
                                         ContentLoader::kBuiltInResources);
          },
          nullptr) {}

BoundLoaderTextSource::BoundLoaderTextSource(std::string folder, LoadFunction load, ExistsFunction exists)
    : folder(std::move(folder)), load(std::move(load)), exists(std::move(exists)) {}

std::unique_ptr<std::istream> BoundLoaderTextSource::Open(const std::string& fileName) {
    const std::string path = Join(folder, fileName);
    // Without an existence test each path goes straight to the load function, and a failed load
    // shows as null below.
    if (exists && !exists(path)) return nullptr;
    if (!load) return nullptr;
    // The cast turns an object of another type into null, so it reads as a missing file.
    return StreamOver(dynamic_cast<const engine::TextAsset*>(load(path)));
}

void CompositeTextSource::Add(std::shared_ptr<ITextSource> source) {
    // Refusing null here is what lets Open call each element unchecked. Duplicates are compared by
    // pointer, so two separate objects over the same folder are both kept.
    if (source == nullptr || std::find(sources.begin(), sources.end(), source) != sources.end()) return;
    sources.push_back(std::move(source));
}

void CompositeTextSource::Remove(const std::shared_ptr<ITextSource>& source) {
    sources.erase(std::remove(sources.begin(), sources.end(), source), sources.end());
}

std::unique_ptr<std::istream> CompositeTextSource::Open(const std::string& fileName) {
    // The first stream wins, so an earlier source overrides later ones for the same file name.
    for (const std::shared_ptr<ITextSource>& source : sources)
        if (std::unique_ptr<std::istream> stream = source->Open(fileName)) return stream;
    return nullptr;
}

// Settings.

namespace {

// The settings then stay empty (or as far as they were read): texts show their keys.
void ReportUnreadable(const std::exception& error) {
    engine::Debug::LogError(std::string("Localisation configuration 'Resources/") + LocalizationSettings::kConfigAssetName +
                            "' is not used: " + error.what() + "; texts show their keys.");
}

}  // namespace

LocalizationSettings& LocalizationSettings::get_Instance() {
    if (instance) return *instance;
    // The instance is set before loading, so a missing or unreadable configuration still leaves a
    // usable object, and later calls return it without loading again.
    instance = std::make_unique<LocalizationSettings>();
    if (const auto* asset = engine::Resources::Load<engine::TextAsset>(kConfigAssetName)) {
        try {
            std::unique_ptr<std::istream> stream = StreamOver(asset);
            instance->Load(*stream);
        } catch (const engine::FormatException& error) {
            ReportUnreadable(error);
        } catch (const LocalizationException& error) {
            ReportUnreadable(error);
        }
    }
    return *instance;
}

// After a null, the next get_Instance loads the configuration from the resources again.
void LocalizationSettings::set_Instance(std::unique_ptr<LocalizationSettings> settings) { instance = std::move(settings); }

void LocalizationSettings::Validate(std::int32_t version) {
    if (version != 1 && version != 2)
        throw LocalizationException("Unsupported localisation configuration version " + std::to_string(version));
}

void LocalizationSettings::Load(std::istream& stream) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load(stream);
    const pugi::xml_node root = document.child(kRootName);
    // Well-formed XML with a different root element is refused just like text that does not parse.
    if (!result || !root)
        throw engine::FormatException(std::string("Not a localisation configuration: ") + result.description());
    // A missing or non-numeric version reads as 0, which Validate refuses.
    const std::int32_t version = root.attribute(kVersionName).as_int(0);
    // Everything that throws on bad content comes before the sources are cleared, so a refused
    // document leaves the previous values in place.
    Validate(version);
    const std::string rootFolder = root.child(kBaseDirName).text().as_string();
    sources.clear();
    for (const pugi::xml_node source : root.child(kSourcesName).children(kSourceName)) {
        LocalizationSourceInfo info;
        // A missing type reads as 0. Load accepts it; CreateSource is what throws for it later.
        info.Type = source.child(kTypeName).text().as_int(0);
        // Version 1 has one base folder at the root, which applies to resources sources only. With
        // "Texts" there, a version-1 source of type 1 gets "Texts", while one of type 4 reads its
        // own element, as all sources do in version 2.
        info.BaseDir = version == 1 && info.Type == kResourcesKind ? rootFolder
                                                                  : std::string(source.child(kBaseDirName).text().as_string());
        sources.push_back(std::move(info));
    }
    editorLocale = root.child(kEditorLocaleName).text().as_string();
}

void LocalizationSettings::Save(std::ostream& stream) const {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child(kRootName);
    root.append_attribute(kVersionName).set_value(kWrittenVersion);
    pugi::xml_node list = root.append_child(kSourcesName);
    // Load has already copied a version-1 root folder into the entries it applies to, so writing
    // the entries alone loses nothing when an old document is saved as version 2.
    for (const LocalizationSourceInfo& info : sources) {
        pugi::xml_node source = list.append_child(kSourceName);
        source.append_child(kTypeName).text().set(info.Type);
        source.append_child(kBaseDirName).text().set(info.BaseDir.c_str());
    }
    root.append_child(kEditorLocaleName).text().set(editorLocale.c_str());
    document.save(stream, "  ", pugi::format_default, pugi::encoding_utf8);
}

std::string LocalizationSettings::get_ConfigAssetPath() {
    // Gives "Assets/Resources/LocalizationConfig.xml"; get_Instance loads the same asset by its
    // bare name, without folder or extension.
    std::string path = std::string(kConfigFolder) + "/" + kConfigAssetName + kConfigExtension;
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

std::shared_ptr<ITextSource> LocalizationSettings::CreateSource(std::int32_t kind, const std::string& baseDir) {
    switch (kind) {
        case kResourcesKind: return std::make_shared<ResourcesTextSource>(baseDir);
        case kFileKind:
            if (engine::Application::get_platform() == engine::RuntimePlatform::Android)
                throw engine::NotSupportedException("File text sources are not supported on this platform");
            // The configured base folder is ignored for this kind: files come from a fixed folder
            // under the data path.
            return std::make_shared<FileTextSource>(engine::Application::get_dataPath() + kFileFolderSuffix);
        case kLoaderKind: return std::make_shared<BoundLoaderTextSource>(baseDir);
        default: throw engine::NotSupportedException("Unsupported text source kind " + std::to_string(kind));
    }
}

std::shared_ptr<CompositeTextSource> LocalizationSettings::CreateComposite(const std::vector<LocalizationSourceInfo>& sources) {
    auto composite = std::make_shared<CompositeTextSource>();
    // The order of the entries becomes the search order. An unsupported kind throws out of the
    // loop, so no partly filled composite is returned.
    for (const LocalizationSourceInfo& info : sources) composite->Add(CreateSource(info.Type, info.BaseDir));
    return composite;
}

}  // namespace game
