#include "vromi/VromiActionDispatch.h"

namespace game {

namespace {
VromiActionDispatch::Handler& GlobalHandler() {
    static VromiActionDispatch::Handler handler;
    return handler;
}
}  // namespace

bool VromiActionDispatch::SendAction(const std::string& action, engine::GameObject* sender, const std::any& data) {
    const Handler handler = GlobalHandler();  // a copy: the handler may replace itself
    return handler ? handler(action, sender, data) : false;
}

void VromiActionDispatch::set_GlobalHandler(Handler handler) { GlobalHandler() = std::move(handler); }

}  // namespace game
