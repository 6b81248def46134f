// bundletool: builds asset bundles from folders of asset files, lists them,
// and writes the build side's tables.
//
//   bundletool build <source-folder> <out-file> [--compress]
//   bundletool list <bundle>
//   bundletool deps <out-folder> <bundle>...      the bundle dependency table
//   bundletool index <values-file> <out-folder> <language> [<bundle>...]
//                                                the content index (ContentIndexSource), with
//                                                the bundles' table that its asset fields name
//   bundletool index-xml <folder> <language>     a built content index as XML
//   bundletool collect <rules.xml> [--mask N] [--flags N]
//                                                the files each build rule selects
//   bundletool resource-path <path>...           asset paths as Resources names them
//   bundletool classify <file>...                the build's asset kind of each file
//   bundletool sources                           the game's source files
//   bundletool catalog <out-folder> <bundle>:<version>[:required]... [audio=<clip>:<version>[:required]]...
//                      [text:<name>=<file>:<version>[:required]]...
//                                                a content server's catalogue and bundles, audio
//                                                entries for clips of a Resources folder, and texts
//
// Exit status: 0 on success, 1 when the work fails, 2 for a bad command line.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "content/AssetPathHelper.h"
#include "content/AudioEntry.h"
#include "content/BundleEntry.h"
#include "content/ContentCatalog.h"
#include "content/ContentKind.h"
#include "content/TextEntry.h"
#include "services/BinaryWriter.h"
#include "services/CompressionUtil.h"
#include "storage/FileLocations.h"
#include "core/CommandLine.h"
#include "core/CompositeFormat.h"
#include "content/BundleBuildConfig.h"
#include "content/BundleDependencyBuilder.h"
#include "content/BundleDependencyTable.h"
#include "content/ContentIndexFiles.h"
#include "content/ContentIndexSource.h"
#include "engine/AssetFile.h"
#include "engine/AssetBundleBuilder.h"
#include "engine/AssetBundleFormat.h"
#include "engine/Engine.h"

namespace {

constexpr const char* kUsage =
    "usage: bundletool build <source-folder> <out-file> [--compress]\n"
    "       bundletool list <bundle>\n"
    "       bundletool deps <out-folder> <bundle>...\n"
    "       bundletool index <values-file> <out-folder> <language> [<bundle>...]\n"
    "       bundletool index-xml <folder> <language>\n"
    "       bundletool collect <rules.xml> [--mask N] [--flags N]\n"
    "       bundletool resource-path <path>...\n"
    "       bundletool classify <file>...\n"
    "       bundletool sources\n"
    "       bundletool catalog <out-folder> <bundle>:<version>[:required]... [audio=<clip>:<version>[:required]]...\n"
    "                          [text:<name>=<file>:<version>[:required]]...\n"
    "       bundletool --help\n"
    "\n"
    "Exit status: 0 on success, 1 when the work fails, 2 for a bad command line.\n";

using game::CommandLine;
using game::UsageError;

// The operands of a command after its name, with `flags` and `options` allowed among them.
CommandLine Read(const std::vector<std::string>& arguments, std::size_t min, std::size_t max,
                 std::initializer_list<const char*> flags = {}, std::initializer_list<const char*> options = {}) {
    CommandLine line;
    for (const char* flag : flags) line.Flag(flag);
    for (const char* option : options) line.Option(option);
    line.Operands(min, max);
    line.Parse(arguments, 1);
    return line;
}

int Build(const std::vector<std::string>& arguments) {
    const CommandLine line = Read(arguments, 2, 2, {"--compress"});
    const std::vector<std::string>& positional = line.get_Operands();
    const bool compress = line.Has("--compress");
    const engine::AssetBundleBuilder::Collected collected =
        engine::AssetBundleBuilder::Build(positional[0], positional[1], compress);
    for (const std::string& skipped : collected.skipped)
        std::cerr << "bundletool: skipped '" << skipped << "' (not an asset file)\n";
    std::cout << "wrote " << positional[1] << ": " << collected.entries.size() << " assets"
              << (compress ? ", compressed" : "") << "\n";
    return 0;
}

int List(const std::vector<std::string>& arguments) {
    const std::vector<std::string> operands = Read(arguments, 1, 1).get_Operands();
    const engine::AssetBundleIndex index = engine::AssetBundleFormat::ReadIndex(operands[0]);
    if (index.version == engine::AssetBundleFormat::kVersion1)
        std::cerr << "bundletool: '" << operands[0] << "' is of format version 1, whose index carries no CRC: "
                  << "names and types are listed unchecked\n";
    int failures = 0;
    for (const engine::AssetBundleIndexEntry& entry : index.entries) {
        char crc[9];
        std::snprintf(crc, sizeof crc, "%08x", entry.crc);
        std::string state = "ok";
        try {
            (void)engine::AssetBundleFormat::ReadAsset(operands[0], entry);
        } catch (const std::exception& error) {
            state = error.what();
            ++failures;
        }
        std::cout << entry.name << "\t" << entry.typeName << "\t" << entry.rawSize << " bytes\t"
                  << (entry.compressed ? "zlib " + std::to_string(entry.storedSize) : std::string("stored")) << "\t"
                  << crc << "\t" << state << "\n";
    }
    return failures == 0 ? 0 : 1;
}

int Deps(const std::vector<std::string>& arguments) {
    const std::vector<std::string> operands = Read(arguments, 2, arguments.size()).get_Operands();
    game::BundleDependencyTable table;
    game::BundleDependencyBuilder::Fill(table, std::vector<std::string>(operands.begin() + 1, operands.end()));
    table.SaveToFolder(operands[0]);
    std::cout << "wrote " << game::BundleDependencyTable::GetDependencyPath(operands[0]) << " and "
              << game::BundleDependencyTable::GetNamesPath(operands[0]) << "\n";
    return 0;
}

int Index(const std::vector<std::string>& arguments) {
    const std::vector<std::string> operands = Read(arguments, 3, arguments.size()).get_Operands();
    const auto entries = game::ContentIndexSource::Parse(engine::AssetFile::ReadAll(operands[0]));
    // The bundles' assets and load orders come first: the records' asset fields point into the same names.
    game::BundleDependencyBuilder::Fill(game::BundleDependencyTable::get_Instance(),
                                        std::vector<std::string>(operands.begin() + 3, operands.end()));
    if (!game::ContentIndexSource::BuildFiles(entries, operands[1], operands[2])) {
        std::cerr << "bundletool: the values of '" << operands[0] << "' do not make a content index\n";
        return 1;
    }
    std::cout << "wrote " << game::ContentIndexFiles::GetStringTablePath(operands[1], operands[2]) << " and "
              << game::ContentIndexFiles::GetKeyIndexPath(operands[1], operands[2]) << ": " << entries.size()
              << " values\n";
    return 0;
}

int IndexXml(const std::vector<std::string>& arguments) {
    const std::vector<std::string> operands = Read(arguments, 2, 2).get_Operands();
    const auto strings =
        game::ContentIndexFiles::ReadStringTable(game::ContentIndexFiles::GetStringTablePath(operands[0], operands[1]));
    const auto keys =
        game::ContentIndexFiles::ReadKeyIndex(game::ContentIndexFiles::GetKeyIndexPath(operands[0], operands[1]));
    std::cout << game::ContentIndexFiles::ToXml(strings, keys);
    return 0;
}

int Collect(const std::vector<std::string>& arguments) {
    const CommandLine line = Read(arguments, 1, 1, {}, {"--mask", "--flags"});
    const std::string& rules = line.get_Operands().front();
    const int mask = line.Number<int>("--mask", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()).value_or(0);
    const int flags = line.Number<int>("--flags", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()).value_or(0);
    const auto config = game::BundleBuildConfig::Load(rules);
    if (config == nullptr) {
        std::cerr << "bundletool: '" << rules << "' is not a bundle build configuration of version "
                  << game::BundleBuildConfig::get_CurrentVersion() << "\n";
        return 1;
    }
    for (std::size_t r = 0; r < config->rules.size(); ++r)
        for (const std::string& file : config->rules[r].CollectFiles(mask, flags))
            std::cout << (config->rules[r].name.empty() ? "rule " + std::to_string(r) : config->rules[r].name)
                      << "\t" << file << "\n";
    return 0;
}

int ResourcePaths(const std::vector<std::string>& arguments) {
    const std::vector<std::string> operands = Read(arguments, 1, arguments.size()).get_Operands();
    for (const std::string& path : operands) std::cout << game::AssetPathHelper::ToResourcePath(path) << "\n";
    return 0;
}

// Why `path` cannot be read as a file, or "" when it can.
std::string UnreadableFile(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error) return error.message();
    if (std::filesystem::is_directory(status)) return "it is a folder";
    if (!std::filesystem::is_regular_file(status)) return "it is not a regular file";
    if (!std::ifstream(path, std::ios::binary)) return std::strerror(errno);
    return {};
}

// Each file's kind and path, a tab between; a file of no kind (0), or one that cannot be read (named on
// standard error, with no kind), fails the command.
int Classify(const std::vector<std::string>& arguments) {
    const std::vector<std::string> operands = Read(arguments, 1, arguments.size()).get_Operands();
    engine::Engine world;  // decoding a prefab makes game objects
    int unknown = 0;
    for (const std::string& path : operands) {
        if (const std::string problem = UnreadableFile(path); !problem.empty()) {
            std::cerr << "bundletool: '" << path << "' cannot be read: " << problem << "\n";
            ++unknown;
            continue;
        }
        const int kind = game::AssetPathHelper::ClassifyFile(path);
        if (kind == 0) ++unknown;
        std::cout << kind << "\t" << path << "\n";
    }
    return unknown == 0 ? 0 : 1;
}

int Sources(const std::vector<std::string>& arguments) {
    (void)Read(arguments, 0, 0);
    for (const std::string& file : game::BundleBuildConfig::ListSourceFiles()) std::cout << file << "\n";
    return 0;
}

// Reads a whole file; throws when it cannot.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("'" + path + "' cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const char* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    out.close();
    if (!out) throw std::runtime_error("'" + path.string() + "' cannot be written");
}

constexpr std::string_view kAudioPrefix = "audio=";
constexpr std::string_view kTextPrefix = "text:";

// What every entry operand ends in, `<body>:<version>[:required]`, after its prefix.
struct EntryOperand {
    std::string body;
    int version = 0;
    bool required = false;
};

EntryOperand ReadEntryOperand(const std::string& operand, std::string_view prefix) {
    EntryOperand read{operand.substr(prefix.size())};
    if (read.body.ends_with(":required")) {
        read.required = true;
        read.body.resize(read.body.size() - std::string_view(":required").size());
    }
    const std::size_t versionAt = read.body.rfind(':');
    if (versionAt == std::string::npos) throw UsageError("'" + operand + "' gives no version");
    const std::string version = read.body.substr(versionAt + 1);
    read.body.resize(versionAt);
    if (version.empty() || version.size() > 9 || version.find_first_not_of("0123456789") != std::string::npos)
        throw UsageError("'" + operand + "': the version is no whole number of 0 or more");
    read.version = std::stoi(version);
    return read;
}

// Lists the entry, its sizes those of its file, and serves the file as it is at `path` below the folder.
void RegisterServedEntry(game::ContentCatalog& catalog, const std::shared_ptr<game::ContentEntry>& entry,
                         const std::vector<std::uint8_t>& bytes, bool required, const std::filesystem::path& served) {
    entry->set_Size(static_cast<std::int64_t>(bytes.size()));
    entry->set_DownloadSize(static_cast<std::int64_t>(bytes.size()));
    entry->set_Required(required);
    catalog.Register(entry);
    std::filesystem::create_directories(served.parent_path());
    WriteBytes(served, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// An audio operand (`audio=<clip>:<version>[:required]`): an entry of the clip
// named by its path below its Resources folder with its own extension, which is
// the path the game's resource loads resolve to, so the content loader finds the
// entry before the built-in clip. The clip is served as it is at
// Audio/<path>_v<version><extension> (version 0: Audio/<path><extension>).
void AddAudioEntry(game::ContentCatalog& catalog, const std::filesystem::path& folder, const std::string& operand) {
    const EntryOperand read = ReadEntryOperand(operand, kAudioPrefix);
    const std::string& clip = read.body;
    const std::string generic = std::filesystem::path(clip).generic_string();
    if (generic.find(game::AssetFilePattern::kResourcesMarker) == std::string::npos)
        throw UsageError("'" + operand + "': the clip lies in no Resources folder");
    const std::string extension = std::filesystem::path(clip).extension().string();
    if (extension.empty()) throw UsageError("'" + operand + "': the clip has no extension");
    const std::string assetName = game::AssetPathHelper::ToResourcePath(generic);
    auto entry = std::make_shared<game::AudioEntry>();
    entry->set_Kind(game::ContentKind::Audio);
    entry->set_Name(assetName + extension);
    if (!game::ContentEntry::IsSafeName(entry->get_Name()))
        throw UsageError("'" + operand + "': '" + entry->get_Name() + "' is no safe entry name");
    entry->ComputeAssetName();
    const std::vector<std::uint8_t> bytes = ReadBytes(clip);
    entry->set_Version(read.version);
    // Where the entry's URL points below the server root (version 0: the name without a version).
    const std::string kind(game::ContentKindName(game::ContentKind::Audio));
    std::string path;
    if (read.version <= 0) {
        const game::FormatArg args[] = {std::string(), kind, entry->get_Name()};
        path = game::CompositeFormat::Format(game::ContentEntry::kUnversionedPathFormat, args);
    } else {
        const game::FormatArg versionArgs[] = {read.version};
        const game::FormatArg args[] = {std::string(), kind, assetName,
                                        game::CompositeFormat::Format(game::ContentEntry::kVersionFormat, versionArgs),
                                        extension};
        path = game::CompositeFormat::Format(game::ContentEntry::kVersionedPathFormat, args);
    }
    RegisterServedEntry(catalog, entry, bytes, read.required, folder / path);
    std::cout << entry->get_Name() << ": audio, version " << read.version << (read.required ? ", required" : "")
              << "\n";
}

// A text entry that knows where the server keeps its file: <kind>/<name> with the version before the extension.
class ServedTextEntry : public game::TextEntry {
public:
    [[nodiscard]] std::string ServedPath() const { return FormatPath({}); }
};

// A text operand (`text:<name>=<file>:<version>[:required]`): a text entry of that name (a relative
// path with its extension), served uncompressed as a copy of the file at the entry's versioned path.
void AddTextEntry(game::ContentCatalog& catalog, const std::filesystem::path& folder, const std::string& operand) {
    const EntryOperand read = ReadEntryOperand(operand, kTextPrefix);
    const std::size_t fileAt = read.body.find('=');
    if (fileAt == std::string::npos)
        throw UsageError("'" + operand + "' is not text:<name>=<file>:<version>[:required]");
    const std::string name = read.body.substr(0, fileAt);
    const std::string file = read.body.substr(fileAt + 1);
    if (!game::ContentEntry::IsSafeName(name) || std::filesystem::path(name).extension().empty())
        throw UsageError("'" + operand + "': '" + name + "' is no safe entry name with an extension");
    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    auto entry = std::make_shared<ServedTextEntry>();
    entry->set_Kind(game::ContentKind::Text);
    entry->set_Name(name);
    entry->ComputeAssetName();
    entry->set_Version(read.version);
    RegisterServedEntry(catalog, entry, bytes, read.required, folder / entry->ServedPath());
    std::cout << name << ": text of " << bytes.size() << " bytes, version " << read.version
              << (read.required ? ", required" : "") << "\n";
}

// A content server's folder: one bundle entry per operand
// (`<bundle>:<version>[:required]`), named after the bundle's file name without
// its extension, every asset of the bundle mapped to it, served GZip-compressed
// at Bundle/<name>_v<version>.gz; audio operands as AddAudioEntry and text
// operands as AddTextEntry; then the
// catalogue, content.catalog.
int Catalog(const std::vector<std::string>& arguments) {
    const std::vector<std::string> operands = Read(arguments, 2, arguments.size()).get_Operands();
    const std::filesystem::path folder(operands[0]);
    std::filesystem::create_directories(folder / "Bundle");
    game::ContentCatalog catalog;
    for (std::size_t i = 1; i < operands.size(); ++i) {
        const std::string& operand = operands[i];
        if (operand.starts_with(kAudioPrefix)) {
            AddAudioEntry(catalog, folder, operand);
            continue;
        }
        if (operand.starts_with(kTextPrefix)) {
            AddTextEntry(catalog, folder, operand);
            continue;
        }
        const EntryOperand read = ReadEntryOperand(operand, {});
        const std::string& file = read.body;
        const int version = read.version;
        const bool required = read.required;
        const engine::AssetBundleIndex index = engine::AssetBundleFormat::ReadIndex(file);
        const std::vector<std::uint8_t> bytes = ReadBytes(file);
        const std::vector<std::uint8_t> packed = game::CompressionUtil::Compress(bytes);
        auto entry = std::make_shared<game::BundleEntry>();
        entry->set_Kind(game::ContentKind::Bundle);
        entry->set_Name(std::filesystem::path(file).stem().string());
        entry->set_AssetName(entry->get_Name());
        if (!game::ContentEntry::IsSafeName(entry->get_Name()))
            throw UsageError("'" + file + "': '" + entry->get_Name() + "' is no safe entry name");
        entry->set_Version(version);
        entry->set_Size(static_cast<std::int64_t>(bytes.size()));
        entry->set_DownloadSize(static_cast<std::int64_t>(packed.size()));
        entry->set_Required(required);
        std::vector<std::string> paths;
        for (const engine::AssetBundleIndexEntry& asset : index.entries) paths.push_back(asset.name);
        catalog.RegisterBundle(entry, paths);
        char served[32];
        std::snprintf(served, sizeof served, "_v%03d.gz", version);
        WriteBytes(folder / "Bundle" / (entry->get_Name() + served), reinterpret_cast<const char*>(packed.data()),
                   packed.size());
        std::cout << entry->get_Name() << ": " << paths.size() << " assets, version " << version
                  << (required ? ", required" : "") << "\n";
    }
    std::ostringstream stream;
    game::BinaryWriter writer(stream);
    catalog.Save(writer);
    writer.Flush();
    const std::string text = stream.str();
    WriteBytes(folder / game::FileLocations::get_CatalogFileName(), text.data(), text.size());
    std::cout << "wrote " << (folder / game::FileLocations::get_CatalogFileName()).string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> given(argv + 1, argv + argc);
    return CommandLine::Run("bundletool", kUsage, given, std::cout, std::cerr, [&] {
        const std::vector<std::string> arguments = CommandLine::CommandFirst(given);
        const std::string& command = arguments[0];
        if (command == "build") return Build(arguments);
        if (command == "list") return List(arguments);
        if (command == "deps") return Deps(arguments);
        if (command == "index") return Index(arguments);
        if (command == "index-xml") return IndexXml(arguments);
        if (command == "collect") return Collect(arguments);
        if (command == "resource-path") return ResourcePaths(arguments);
        if (command == "classify") return Classify(arguments);
        if (command == "sources") return Sources(arguments);
        if (command == "catalog") return Catalog(arguments);
        throw UsageError("unknown command '" + command + "'");
    });
}
