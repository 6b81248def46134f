#pragma once

#include <any>
#include <string>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"

namespace game {

// A component under the interface frame that hears every action the frame
// handles; what it answers is ignored.
class FrameActionReceiver : public engine::MonoBehaviour {
public:
    virtual bool OnFrameAction(const std::string& action, engine::GameObject* sender, const std::any& data) = 0;
};

}  // namespace game
