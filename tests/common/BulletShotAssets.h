#pragma once

#include <string>

#include "common/TempAssets.h"

// A bullet-camera shot prefab at Resources/<path>: a still camera (field of view
// 35) one unit behind the bullet, with the game at `timeScale` during the flight.
inline void WriteBulletShot(const TempAssets& assets, const std::string& path = "Cameras/BulletShot",
                            float timeScale = 0.1f) {
    assets.Write("Resources/" + path + ".prefab.json",
                 R"({"objects": [{"id": 1, "name": "Shot", "components": [
            {"id": 5, "type": "engine.Transform", "fields": {"localPosition": [0, 0, -1]}},
            {"id": 2, "type": "engine.Camera", "fields": {"fieldOfView": 35, "nearClipPlane": 0.05}},
            {"id": 3, "type": "BulletCameraShot", "fields": {"timeScale": )" +
                     std::to_string(timeScale) + R"(}}]}]})");
    TempAssets::ForgetLoaded();
}
