/*
 * Replaces only the game data bundle of an assets copy, in process and without the command-line
 * tool. It finds the bundle's entry in the served catalogue, builds a new bundle from the XML
 * documents, and writes it compressed under the entry's existing version. The entry then gets the
 * new sizes, and the catalogue is saved with the same bytes to both of its places. The rest of the
 * catalogue's entries are not edited.
 */
#include "common/ServedGameData.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/ContentCatalog.h"
#include "content/BundleEntry.h"
#include "content/ContentKind.h"
#include "engine/AssetBundleBuilder.h"
#include "services/BinaryWriter.h"
#include "services/CompressionUtil.h"
#include "storage/FileLocations.h"

namespace fs = std::filesystem;

namespace {

// Serves both as the name looked up in the catalogue and as the start of the served file's name,
// so the two stay in step.
constexpr const char* kGameDataEntry = "gamedata";

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("'" + path.string() + "' cannot be read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is checked after close, because buffered bytes may fail only when they are flushed
// there.
void WriteBytes(const fs::path& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) throw std::runtime_error("'" + path.string() + "' cannot be written");
}

}  // namespace

void RebuildServedGameData(const fs::path& assets) {
    const fs::path served = assets / "ContentServer";
    const fs::path catalogFile = served / game::FileLocations::get_CatalogFileName();
    const std::shared_ptr<game::ContentCatalog> catalog = game::ContentCatalog::LoadFile(catalogFile.string());
    if (!catalog) throw std::runtime_error("'" + catalogFile.string() + "' does not read as a catalogue");
    // The cast gives null both when nothing is found and when the entry is of another class, so
    // one check covers both.
    const auto entry =
        std::dynamic_pointer_cast<game::BundleEntry>(catalog->Find(game::ContentKind::Bundle, kGameDataEntry));
    if (!entry) throw std::runtime_error("the served catalogue lists no game data bundle");

    // The bundle's sources: the documents, as GameData/<name>.
    std::string pattern = (fs::temp_directory_path() / "marksman-gamedata-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
    const fs::path work = pattern;
    fs::create_directories(work / "gamedata" / "GameData");
    for (const fs::directory_entry& file : fs::directory_iterator(assets / "Resources" / "GameData"))
        if (file.path().extension() == ".xml")
            fs::copy_file(file.path(), work / "gamedata" / "GameData" / file.path().filename());
    const fs::path bundle = work / "gamedata.bundle";
    (void)engine::AssetBundleBuilder::Build((work / "gamedata").string(), bundle.string(), false);
    // The whole bundle is read into memory here, since the next step deletes the folder it lies
    // in.
    const std::vector<std::uint8_t> bytes = ReadBytes(bundle);
    fs::remove_all(work);

    const std::vector<std::uint8_t> packed = game::CompressionUtil::Compress(bytes);
    char name[32];
    // The version is padded to at least three digits: 7 gives gamedata_v007.gz and 1234 gives
    // gamedata_v1234.gz. It is not raised, so the file name stays the one the catalogue entry
    // stands for.
    std::snprintf(name, sizeof name, "_v%03d.gz", entry->get_Version());
    WriteBytes(served / "Bundle" / (kGameDataEntry + std::string(name)), packed.data(), packed.size());
    // Size is the length of the unpacked bundle and download size that of the gzip file. Both must
    // be set before the catalogue is saved below.
    entry->set_Size(static_cast<std::int64_t>(bytes.size()));
    entry->set_DownloadSize(static_cast<std::int64_t>(packed.size()));

    std::ostringstream stream;
    game::BinaryWriter writer(stream);
    catalog->Save(writer);
    // Flushed before the text is taken, so that nothing the writer may still hold is left out.
    writer.Flush();
    const std::string text = stream.str();
    WriteBytes(catalogFile, text.data(), text.size());
    // The StreamingAssets folder must already exist: the output stream creates a file but no
    // folder, and the write then throws.
    WriteBytes(assets / "StreamingAssets" / game::FileLocations::get_CatalogFileName(), text.data(), text.size());
}
