#pragma once

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Screen.h"
#include "screens/TouchInputController.h"

// The interface camera a scrolling list needs: orthographic on the list layer,
// one world unit per screen pixel, centred on the origin; the screen at `dpi`.
inline engine::Camera* MakeListCamera(float dpi = 126.0f) {
    engine::Screen::Configure(1334, 750, dpi);
    engine::GameObject* object = engine::GameObject::Create("UiCamera");
    object->set_layer(engine::LayerMask::NameToLayer(game::TouchInputController::ListCameraLayerName));
    auto* camera = object->AddComponent<engine::Camera>();
    camera->set_orthographic(true);
    camera->set_orthographicSize(375.0f);
    return camera;
}
