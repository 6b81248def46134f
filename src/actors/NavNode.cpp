#include "actors/NavNode.h"

#include "engine/TypeRegistry.h"

namespace game {

const bool NavNode::registered = [] {
    engine::TypeRegistry::Register<NavNodeLookLimits>("NavNodeLookLimits")
        .Field("maxAngle", &NavNodeLookLimits::maxAngle)
        .Field("left", &NavNodeLookLimits::left)
        .Field("right", &NavNodeLookLimits::right)
        .Field("up", &NavNodeLookLimits::up)
        .Field("down", &NavNodeLookLimits::down)
        .Field("rayLength", &NavNodeLookLimits::rayLength);
    engine::TypeRegistry::Register<NavNode, engine::MonoBehaviour>("NavNode")
        .Field("lookLimits", &NavNode::lookLimits)
        .Field("checkObstacles", &NavNode::checkObstacles)
        .Field("allowCameraOffset", &NavNode::allowCameraOffset)
        .Field("factor", &NavNode::factor);
    return true;
}();

NavNodeLookLimits NavNodeLookLimits::Clone() const {
    NavNodeLookLimits copy;
    copy.left = left;
    copy.right = right;
    copy.up = up;
    copy.down = down;
    copy.rayLength = rayLength;
    return copy;
}

}  // namespace game
