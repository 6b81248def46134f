/*
 * Bakes cover segments into a copy of a scene file and loads that copy back to see that they
 * survived. The scenes are written as JSON text into a temporary folder, with a ground, a wall, a
 * cover map and a varying set of child points under the map. BakeScene reads one file and writes
 * another: it scans from the children that count as cover points, stores the merged segments and
 * reports their number. When it can't do so, it returns false with a reason and leaves no output
 * file.
 */
#include "weapons/CoverMapBake.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/PhysicsFixture.h"
#include "common/TempAssets.h"
#include "engine/GameObject.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneDocument.h"
#include "weapons/CoverSegmentMap.h"

namespace {

using game::CoverMapBake;
using game::CoverSegmentMap;

// A ground on layer 16 and a wall on layer 20 whose face toward -x stands at
// x = -0.5, and a cover map with the given children.
std::string Scene(const std::string& mapChildren) {
    // The masks are single layer bits that have to match the layers above them: 65536 is 1 << 16
    // for the ground and 1048576 is 1 << 20 for the wall. The ground's top lies at y = -0.5 + 0.5
    // = 0.
    return R"({"objects": [
 {"id": 1, "name": "Ground", "layer": 16, "components": [
   {"id": 2, "type": "engine.Transform", "fields": {"localPosition": [0, -0.5, 0]}},
   {"id": 3, "type": "engine.BoxCollider", "fields": {"size": [40, 1, 40]}}]},
 {"id": 4, "name": "Wall", "layer": 20, "components": [
   {"id": 5, "type": "engine.Transform", "fields": {"localPosition": [0, 1, 0]}},
   {"id": 6, "type": "engine.BoxCollider", "fields": {"size": [1, 2, 12]}}]},
 {"id": 7, "name": "CoverMap", "components": [
   {"id": 8, "type": "engine.Transform"},
   {"id": 9, "type": "CoverSegmentMap", "fields": {"groundMask": 65536, "wallMask": 1048576}}],
  "children": [)" + mapChildren + "]}]}";
}

// A point takes two ids, the given one for the object and the next for its transform. Callers
// therefore count up by two, from 20, which also keeps clear of the scene's own 1 to 9. All points
// stand at x = -1, half a unit in front of the wall's face.
std::string Point(int id, const char* name, float z) {
    return R"({"id": )" + std::to_string(id) + R"(, "name": ")" + name +
           R"(", "components": [{"id": )" + std::to_string(id + 1) +
           R"(, "type": "engine.Transform", "fields": {"localPosition": [-1, 0, )" + std::to_string(z) + "]}}]}";
}

class CoverMapBakeTest : public PhysicsFixture {
protected:
    // Returns the full path, as the scene loader and the bake both take file paths. A second write
    // under the same name puts the new text in place of the old.
    std::string Write(const std::string& name, const std::string& text) const {
        assets.Write(name, text);
        return assets.get_path() + "/" + name;
    }
    // Builds the file's objects into the current scene and looks for the map on root objects only.
    // Returns null if no root has one.
    static CoverSegmentMap* BuildMap(const std::string& file) {
        for (engine::GameObject* root : engine::SceneBuilder::Build(engine::SceneDocument::Load(file)))
            if (auto* map = root->GetComponent<CoverSegmentMap>()) return map;
        return nullptr;
    }

    TempAssets assets;
};

TEST_F(CoverMapBakeTest, TheScannedSegmentsAreSavedWithTheSceneAndLoadBack) {
    const std::string scene =
        Write("Scene.json", Scene(Point(20, "CoverPoint1", -3.0f) + "," + Point(22, "CoverPoint2", -2.5f) + "," +
                                  Point(24, "Marker", 3.0f)));
    const std::string out = assets.get_path() + "/Baked.json";
    std::string error;
    std::size_t count = 0;
    ASSERT_TRUE(CoverMapBake::BakeScene(scene, out, error, &count)) << error;
    // Two scans along one wall merge into one segment; the marker is no scan point.
    EXPECT_EQ(count, 1u);

    CoverSegmentMap* map = BuildMap(out);
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->get_Segments().size(), count);
    // Taken as a copy, because the merge below may rewrite the list and a reference into it could
    // then dangle.
    const game::CoverSegment segment = map->get_Segments().front();
    EXPECT_NEAR(segment.get_Origin().x, -0.5f, 1e-3f);
    EXPECT_LT(segment.get_Normal().x, -0.9f);
    EXPECT_GE(segment.get_Length(), map->minLength);
    // The origin lies between the two scan points at z = -3 and -2.5, so both scans contributed to
    // the segment.
    EXPECT_GT(segment.get_Origin().z, -3.0f);
    EXPECT_LT(segment.get_Origin().z, -2.5f);
    // A loaded segment keeps its points: merging it with itself again changes nothing.
    map->MergeSegments();
    ASSERT_EQ(map->get_Segments().size(), 1u);
    EXPECT_FLOAT_EQ(map->get_Segments().front().get_Length(), segment.get_Length());
    // The scene itself is left as it was.
    EXPECT_EQ(BuildMap(scene)->get_Segments().size(), 0u);
}

TEST_F(CoverMapBakeTest, ASceneWithoutAMapOrScanPointsIsRefusedAndNothingIsWritten) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // The second scene has a map and a child, but the child's name doesn't make it a scan point,
    // so the two refusals must give different reasons.
    const Case cases[] = {
        {"no map", R"({"objects": [{"id": 1, "name": "Empty", "components": [{"id": 2, "type": "engine.Transform"}]}]})",
         "no CoverSegmentMap"},
        {"no scan point", Scene(Point(20, "Marker", 0.0f)), "no CoverPoint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string scene = Write("Scene.json", c.text);
        const std::string out = assets.get_path() + "/Baked.json";
        std::string error;
        EXPECT_FALSE(CoverMapBake::BakeScene(scene, out, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // A partly written file would look like a finished bake to whoever loads it next. Both
        // cases use the same path, so a file left by the first would also show up in the second.
        EXPECT_FALSE(std::filesystem::exists(out));
        ClearScene();
    }
}

}  // namespace
