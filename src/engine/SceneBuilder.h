#pragma once

#include <vector>

namespace engine {

class GameObject;
class SceneDocument;

// Turns a scene or prefab document into live game objects. Every root is held
// inactive while its tree is built: the objects and their components first, then
// every field, with references resolved against the document's ids once all
// objects exist, then each root takes its own "active" value, so Awake and
// OnEnable (in pre-order) see every field and reference set.
class SceneBuilder {
public:
    // The roots in document order. Without `activate` the roots stay inactive and
    // nothing awakes (prefab templates); the caller activates them.
    //
    // A bad field value, a reference to an unknown id or of the wrong type, or a
    // second Transform on one object throws FormatException naming the file, the
    // object and the field; nothing built is left behind. A component type that is
    // not registered, or not a component, is logged and skipped (references to it
    // read null); an {"asset": path} that Resources cannot load is logged and reads null.
    [[nodiscard]] static std::vector<GameObject*> Build(const SceneDocument& document, bool activate = true);
};

}  // namespace engine
