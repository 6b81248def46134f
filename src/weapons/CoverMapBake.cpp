/*
 * Loads a scene document, builds it into live objects so that its cover map can scan against real
 * colliders, and copies the resulting segments back into the document. Document and built scene
 * are separate: the scan changes the live map, and only the "segments" field is carried over to
 * the record. The built objects are destroyed before the file is written, and a failed bake writes
 * nothing.
 */
#include "weapons/CoverMapBake.h"

#include <vector>

#include "engine/AtomicFile.h"
#include "engine/FieldJson.h"
#include "engine/GameObject.h"
#include "engine/SceneBuilder.h"
#include "engine/SceneDocument.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "weapons/CoverSegmentMap.h"

namespace game {

namespace {

constexpr const char* kMapType = "CoverSegmentMap";

// Depth first: an object's own components come before its children, and the first map found wins.
// The pointer leads into the document's own lists, so these must not be resized while it is in
// use.
engine::ComponentRecord* FindMapRecord(std::vector<engine::GameObjectRecord>& objects) {
    for (engine::GameObjectRecord& object : objects) {
        for (engine::ComponentRecord& component : object.components)
            if (component.type == kMapType) return &component;
        if (engine::ComponentRecord* found = FindMapRecord(object.children)) return found;
    }
    return nullptr;
}

CoverSegmentMap* FindMap(const std::vector<engine::GameObject*>& roots) {
    // Passing true includes inactive objects, so a map that is switched off can be baked too.
    for (engine::GameObject* root : roots)
        if (auto* map = root->GetComponentInChildren<CoverSegmentMap>(true)) return map;
    return nullptr;
}

}  // namespace

bool CoverMapBake::BakeScene(const std::string& sceneFile, const std::string& outFile, std::string& error,
                             std::size_t* segmentCount) {
    engine::SceneDocument document = engine::SceneDocument::Load(sceneFile);
    engine::ComponentRecord* record = FindMapRecord(document.objects);
    if (record == nullptr) {
        error = "the scene carries no CoverSegmentMap";
        return false;
    }
    const std::vector<engine::GameObject*> roots = engine::SceneBuilder::Build(document, true);
    CoverSegmentMap* map = FindMap(roots);
    std::vector<engine::Vector3> points;
    if (map != nullptr) {
        engine::Transform* transform = map->get_transform();
        // Only direct children count, and the prefix match is case sensitive.
        for (int i = 0; i < transform->get_childCount(); ++i) {
            engine::Transform* child = transform->GetChild(i);
            if (child->get_gameObject()->get_name().starts_with(kScanPointPrefix))
                points.push_back(child->get_position());
        }
    }
    // The failure branches fall through instead of returning, so the built objects are destroyed
    // on those paths as well.
    bool baked = false;
    if (map == nullptr) {
        error = "the scene's CoverSegmentMap did not build";
    } else if (points.empty()) {
        error = std::string("the cover map has no ") + kScanPointPrefix + " child";
    } else {
        // Drops the segments loaded from the scene; otherwise a second bake would add to the first
        // one's result.
        map->ClearSegments();
        for (const engine::Vector3& point : points) map->Scan(point);
        const nlohmann::json fields =
            engine::FieldJson::WriteFields(engine::TypeRegistry::Get<CoverSegmentMap>(), map);
        // Replaces this one field, so the record's other values stay as they were in the file.
        record->fields["segments"] = fields.at("segments");
        if (segmentCount != nullptr) *segmentCount = map->get_Segments().size();
        baked = true;
    }
    // The map dies with its root, which is why the fields and the segment count are taken before
    // this.
    for (engine::GameObject* root : roots) engine::Object::DestroyImmediate(root);
    if (!baked) return false;
    engine::AtomicFile::Write(outFile.empty() ? sceneFile : outFile, document.ToJson().dump(1) + "\n");
    return true;
}

}  // namespace game
