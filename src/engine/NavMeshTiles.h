#pragma once

// Engine-internal: the tiled mesh data of a navigation file (Detour's tile-cache
// layers) and what the bake and the run-time tile cache share. Includes Detour,
// so only engine sources include it.

#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine::detail {

// --- little-endian bytes ---------------------------------------------------------

void PutU32(std::string& out, std::uint32_t value);
void PutU64(std::string& out, std::uint64_t value);
void PutF32(std::string& out, float value);

// Bounds-checked little-endian reads: a read past the end clears `ok` and gives 0.
struct ByteReader {
    std::string_view bytes;
    std::size_t at = 0;
    bool ok = true;

    bool Need(std::size_t count);
    std::uint64_t Unsigned(int size);
    std::uint32_t U32() { return static_cast<std::uint32_t>(Unsigned(4)); }
    float F32();
    std::string_view Bytes(std::size_t count);
};

// --- tiled mesh data ---------------------------------------------------------------

// The grid the layers lie on and the agent they were built for.
struct NavTileLayout {
    float origin[3] = {0, 0, 0};
    float cellSize = 0.15f;
    float cellHeight = 0.1f;
    int tileCells = 0;  // cells along a tile's side
    int tilesX = 0;
    int tilesZ = 0;
    float walkableHeight = 2.0f;
    float walkableRadius = 0.5f;
    float walkableClimb = 0.4f;
    float maxSimplificationError = 1.3f;

    [[nodiscard]] float TileWorldSize() const { return static_cast<float>(tileCells) * cellSize; }
};

// The layout and one compressed Detour tile-cache layer per walkable level of a tile.
struct NavTileData {
    NavTileLayout layout;
    std::vector<std::string> layers;
};

// Layers per tile at most; tiles in all at most.
constexpr int kMaxLayersPerTile = 32;
constexpr int kMaxTiles = 1 << 14;

// Layout (f32 x3, f32 x2, u32 x3, f32 x4), the layer count (u32), then each
// layer as u32 size and bytes.
[[nodiscard]] std::string EncodeTiles(const NavTileData& data);
// False, with the reason, for data that is not a whole, consistent tile set:
// every layer's header is checked against the layout, and every layer must
// decompress to exactly its grid with no connection leading off the grid.
bool DecodeTiles(std::string_view bytes, NavTileData& data, std::string& error);

// Layers are zlib-compressed; decompressing fails on damaged or trailing bytes.
class NavLayerCompressor final : public dtTileCacheCompressor {
public:
    int maxCompressedSize(int bufferSize) override;
    dtStatus compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed, int maxCompressedSize,
                      int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer,
                        int maxBufferSize, int* bufferSize) override;
};

// Layers keep area a as a + 1 (0 is carved or unwalkable); the built polygons get
// area a back and the flag bit 1 << a.
class NavAreaProcess final : public dtTileCacheMeshProcess {
public:
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

}  // namespace engine::detail
