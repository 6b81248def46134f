/*
 * Holds the current scene in one shared pointer, null until set_Current fills it; get_Current
 * lends it without ownership.
 */
#include "screens/ILocationScene.h"

namespace game {

namespace {

std::shared_ptr<ILocationScene>& Current() {
    static std::shared_ptr<ILocationScene> current;
    return current;
}

}  // namespace

ILocationScene* ILocationScene::get_Current() { return Current().get(); }

void ILocationScene::set_Current(std::shared_ptr<ILocationScene> scene) { Current() = std::move(scene); }

}  // namespace game
