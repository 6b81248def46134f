#pragma once

#include <cstddef>
#include <string>

namespace game {

// Bakes a scene's cover map: the scene is built, its CoverSegmentMap scans from
// each of its children named CoverPoint... (in child order), and the segments
// found are written into the map's "segments" in a copy of the scene file.
// The scene must be the only one loaded: its colliders are what the probes hit.
class CoverMapBake {
public:
    static constexpr const char* kScanPointPrefix = "CoverPoint";

    // False, with the reason, when the scene has no cover map or no scan point;
    // `outFile` empty writes the scene file itself. A bad document throws as
    // SceneDocument does.
    static bool BakeScene(const std::string& sceneFile, const std::string& outFile, std::string& error,
                          std::size_t* segmentCount = nullptr);
};

}  // namespace game
