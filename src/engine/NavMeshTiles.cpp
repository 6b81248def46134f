/*
 * Turns tiled navigation data into little-endian bytes and back, and supplies the compression and
 * polygon marking that Detour's tile cache calls. DecodeTiles reads through a ByteReader, checks
 * the layout, then hands each layer to CheckLayer, which holds it against that layout and
 * decompresses it with NavLayerCompressor. EncodeTiles writes the same fields in the same order
 * but checks nothing, so a change to one needs the matching change in the other. No state is kept
 * between calls.
 */
#include "engine/NavMeshTiles.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <zlib.h>

#include <cmath>
#include <cstring>
#include <set>
#include <tuple>

namespace engine::detail {

// Shifting makes the order independent of the machine: 0x0102 is written as 02 01 00 00.
void PutU32(std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

void PutU64(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xffu));
}

// Writes the bit pattern, not a rounded number, so a value reads back exactly: 1.0 is 0x3f800000,
// stored as 00 00 80 3f.
void PutF32(std::string& out, float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    PutU32(out, bits);
}

bool ByteReader::Need(std::size_t count) {
    // `at` never passes the end, so the subtraction cannot wrap, while `at + count` could with a
    // huge count. A failure sticks: later reads fail too, which lets a caller read many fields and
    // test `ok` once.
    if (!ok || bytes.size() - at < count) ok = false;
    return ok;
}

std::uint64_t ByteReader::Unsigned(int size) {
    if (!Need(static_cast<std::size_t>(size))) return 0;
    std::uint64_t value = 0;
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended over the
    // higher bits.
    for (int i = 0; i < size; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    at += static_cast<std::size_t>(size);
    return value;
}

float ByteReader::F32() {
    const std::uint32_t bits = U32();
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The view points into the input and lives no longer than it does. A failed read gives an empty
// view and leaves the position alone.
std::string_view ByteReader::Bytes(std::size_t count) {
    if (!Need(count)) return {};
    const std::string_view view = bytes.substr(at, count);
    at += count;
    return view;
}

namespace {

// Rounded up to a multiple of four, as Detour pads the header before the compressed bytes: 53
// would become 56.
constexpr std::size_t kLayerHeaderSize = (sizeof(dtTileCacheLayerHeader) + 3u) & ~std::size_t{3};

// Cell (x, y)'s connection bits: 0 towards -x, 1 towards +y, 2 towards +x, 3 towards -y.
bool ConnectionsStayOnGrid(const unsigned char* cons, int width, int height) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Only the low four bits are directions. A bit leading off the edge would send a
            // neighbour lookup outside the grid: from cell (0, 0) towards -x the index is -1.
            const unsigned bits = cons[x + y * width] & 0xfu;
            if ((x == 0 && (bits & 1u)) || (y == height - 1 && (bits & 2u)) || (x == width - 1 && (bits & 4u)) ||
                (y == 0 && (bits & 8u)))
                return false;
        }
    return true;
}

// The tests run from cheap to costly, and the later ones rely on the earlier: the size test allows
// the header copy, and the grid test bounds the buffer for decompression.
bool CheckLayer(const std::string& layer, const NavTileLayout& layout, std::string& error) {
    if (layer.size() <= kLayerHeaderSize) return error = "tile layer shorter than its header", false;
    // Copied out because the string's bytes carry no promise of the header's alignment.
    dtTileCacheLayerHeader header{};
    std::memcpy(&header, layer.data(), sizeof header);
    if (header.magic != DT_TILECACHE_MAGIC || header.version != DT_TILECACHE_VERSION)
        return error = "tile layer of another Detour format", false;
    if (header.tx < 0 || header.tx >= layout.tilesX || header.ty < 0 || header.ty >= layout.tilesZ ||
        header.tlayer < 0 || header.tlayer >= kMaxLayersPerTile)
        return error = "tile layer outside the grid", false;
    if (header.width != layout.tileCells || header.height != layout.tileCells || header.minx > header.maxx ||
        header.maxx >= header.width || header.miny > header.maxy || header.maxy >= header.height ||
        header.hmin > header.hmax)
        return error = "tile layer of another size than the grid's", false;
    // NaN compares false with everything, so the order test alone would let it through.
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(header.bmin[i]) || !std::isfinite(header.bmax[i]) || header.bmin[i] > header.bmax[i])
            return error = "tile layer with bad bounds", false;
    const int grid = header.width * header.height;
    // Three grids lie back to back: heights, areas, connections. For 48 cells a side each takes
    // 2304 bytes, the buffer 6912, and the connections start at 4608. The layout's limit of 255
    // cells keeps these products well inside an int.
    std::vector<unsigned char> cells(static_cast<std::size_t>(grid) * 3u);
    int filled = 0;
    NavLayerCompressor compressor;
    if (dtStatusFailed(compressor.decompress(reinterpret_cast<const unsigned char*>(layer.data()) + kLayerHeaderSize,
                                             static_cast<int>(layer.size() - kLayerHeaderSize), cells.data(),
                                             grid * 3, &filled)) ||
        filled != grid * 3)
        return error = "tile layer that does not decompress to its grid", false;
    if (!ConnectionsStayOnGrid(cells.data() + 2 * grid, header.width, header.height))
        return error = "tile layer with connections off its grid", false;
    return true;
}

}  // namespace

std::string EncodeTiles(const NavTileData& data) {
    const NavTileLayout& layout = data.layout;
    std::string out;
    for (float value : layout.origin) PutF32(out, value);
    PutF32(out, layout.cellSize);
    PutF32(out, layout.cellHeight);
    for (int value : {layout.tileCells, layout.tilesX, layout.tilesZ}) PutU32(out, static_cast<std::uint32_t>(value));
    for (float value : {layout.walkableHeight, layout.walkableRadius, layout.walkableClimb, layout.maxSimplificationError})
        PutF32(out, value);
    PutU32(out, static_cast<std::uint32_t>(data.layers.size()));
    for (const std::string& layer : data.layers) {
        PutU32(out, static_cast<std::uint32_t>(layer.size()));
        out += layer;
    }
    return out;
}

// The layout must pass before any layer is read, since CheckLayer measures against it. A failure
// from the layer loop onwards resets `data`, so no partial set of layers is handed back.
bool DecodeTiles(std::string_view bytes, NavTileData& data, std::string& error) {
    data = NavTileData();
    ByteReader reader{bytes};
    NavTileLayout& layout = data.layout;
    for (float& value : layout.origin) value = reader.F32();
    layout.cellSize = reader.F32();
    layout.cellHeight = reader.F32();
    layout.tileCells = static_cast<int>(reader.U32());
    layout.tilesX = static_cast<int>(reader.U32());
    layout.tilesZ = static_cast<int>(reader.U32());
    for (float* value : {&layout.walkableHeight, &layout.walkableRadius, &layout.walkableClimb,
                         &layout.maxSimplificationError})
        *value = reader.F32();
    const std::uint32_t layerCount = reader.U32();
    if (!reader.ok) return error = "tile data truncated", false;
    // The comparisons are phrased so that NaN fails them, and a count too large for int turns
    // negative and fails as well. The tile product is taken in 64 bits because 65536 x 65536 would
    // wrap to 0 in 32.
    bool sane = layout.cellSize > 0.0f && layout.cellHeight > 0.0f && layout.walkableHeight > 0.0f &&
                layout.walkableRadius >= 0.0f && layout.walkableClimb >= 0.0f &&
                layout.maxSimplificationError >= 0.0f && layout.tileCells > 0 && layout.tileCells <= 255 &&
                layout.tilesX > 0 && layout.tilesZ > 0 &&
                static_cast<std::int64_t>(layout.tilesX) * layout.tilesZ <= kMaxTiles;
    for (float value : layout.origin) sane = sane && std::isfinite(value);
    if (!sane) return error = "tile data with an impossible layout", false;
    if (layerCount == 0 || layerCount > static_cast<std::uint32_t>(kMaxTiles))
        return error = "tile data with an impossible layer count", false;
    std::set<std::tuple<int, int, int>> seen;
    for (std::uint32_t i = 0; i < layerCount; ++i) {
        const std::uint32_t size = reader.U32();
        const std::string_view layer = reader.Bytes(size);
        if (!reader.ok) {
            data = NavTileData();
            return error = "tile data of " + std::to_string(bytes.size()) +
                           " bytes, its header describes more layers than it holds",
                   false;
        }
        data.layers.emplace_back(layer);
        if (!CheckLayer(data.layers.back(), layout, error)) {
            data = NavTileData();
            return false;
        }
        dtTileCacheLayerHeader header{};
        std::memcpy(&header, layer.data(), sizeof header);
        // Levels of one tile differ in tlayer and may stand together; the same three numbers again
        // are refused.
        if (!seen.emplace(header.tx, header.ty, header.tlayer).second) {
            data = NavTileData();
            return error = "tile data with a layer twice", false;
        }
    }
    // Bytes left over after the last layer also make the data invalid.
    if (reader.at != bytes.size()) {
        data = NavTileData();
        return error = "tile data of " + std::to_string(bytes.size()) + " bytes, its header describes " +
                       std::to_string(reader.at),
               false;
    }
    return true;
}

int NavLayerCompressor::maxCompressedSize(int bufferSize) {
    return static_cast<int>(compressBound(static_cast<uLong>(bufferSize)));
}

dtStatus NavLayerCompressor::compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed,
                                      int maxCompressedSize, int* compressedSize) {
    // Goes in as the room available and comes back as the bytes written; too little room makes
    // compress2 fail.
    uLongf size = static_cast<uLongf>(maxCompressedSize);
    if (::compress2(compressed, &size, buffer, static_cast<uLong>(bufferSize), Z_BEST_COMPRESSION) != Z_OK)
        return DT_FAILURE;
    *compressedSize = static_cast<int>(size);
    return DT_SUCCESS;
}

dtStatus NavLayerCompressor::decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer,
                                        int maxBufferSize, int* bufferSize) {
    // A negative size would turn into a huge unsigned one in the casts below.
    if (compressedSize <= 0 || maxBufferSize <= 0) return DT_FAILURE | DT_INVALID_PARAM;
    uLongf size = static_cast<uLongf>(maxBufferSize);
    // Goes in as the bytes available and comes back as the bytes read: a stream that ends after 96
    // of 100 bytes is refused.
    uLong consumed = static_cast<uLong>(compressedSize);
    // Never more than the buffer, and the whole of the compressed bytes.
    if (::uncompress2(buffer, &size, compressed, &consumed) != Z_OK || consumed != static_cast<uLong>(compressedSize))
        return DT_FAILURE | DT_INVALID_PARAM;
    *bufferSize = static_cast<int>(size);
    return DT_SUCCESS;
}

void NavAreaProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        // Stored 4 becomes area 3 with flag 8, and stored 16 becomes area 15 with the top bit of
        // the 16-bit flags. Zero would give a shift by -1 and anything above 16 a bit that does
        // not fit, so both become area 1.
        const int area = polyAreas[i] == DT_TILECACHE_NULL_AREA || polyAreas[i] > 16 ? 1 : polyAreas[i] - 1;
        polyAreas[i] = static_cast<unsigned char>(area);
        polyFlags[i] = static_cast<unsigned short>(1u << area);
    }
}

}  // namespace engine::detail
