/*
 * Decides at Start whether a set of scene objects is switched off. The base class owns the object
 * list and the deactivation loop, while the subclasses supply the ShouldHide test that Apply
 * calls. The tests read the player profile or a debug option at that moment, so a later change
 * there has no effect until Apply runs again.
 */
#include "store/ObjectHider.h"

#include "app/AppRoot.h"
#include "debug/DebugOptionBool.h"
#include "engine/TypeRegistry.h"
#include "profile/PlayerProfile.h"
#include "screens/tutorial/UiConditionRules.h"

namespace game {

const bool ObjectHider::registered = [] {
    engine::TypeRegistry::Register<ObjectHider, engine::MonoBehaviour>("ObjectHider")
        .Field("objects", &ObjectHider::objects);
    return true;
}();
const bool ProfileFlagObjectHider::registered = [] {
    engine::TypeRegistry::Register<ProfileFlagObjectHider, ObjectHider>("ProfileFlagObjectHider")
        .Field("flagKey", &ProfileFlagObjectHider::flagKey)
        .Field("flagKeys", &ProfileFlagObjectHider::flagKeys);
    return true;
}();
const bool ProfileIdsObjectHider::registered = [] {
    engine::TypeRegistry::Register<ProfileIdsObjectHider, ObjectHider>("ProfileIdsObjectHider")
        .Field("ids", &ProfileIdsObjectHider::ids)
        .Field("mode", &ProfileIdsObjectHider::mode)
        .Field("respectHintsSwitch", &ProfileIdsObjectHider::respectHintsSwitch);
    return true;
}();
const bool DebugOptionObjectHider::registered = [] {
    engine::TypeRegistry::Register<DebugOptionObjectHider, ObjectHider>("DebugOptionObjectHider");
    return true;
}();

void ObjectHider::Apply() {
    if (!ShouldHide()) return;
    for (const engine::Ref<engine::GameObject>& object : objects)
        if (object != nullptr) object->SetActive(false);
}

void ProfileFlagObjectHider::Start() {
    // The single key joins the list before the base Start, because that call leads to ShouldHide,
    // which looks only at flagKeys.
    if (!flagKey.empty()) flagKeys.push_back(flagKey);
    ObjectHider::Start();
}

bool ProfileFlagObjectHider::ShouldHide() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    // An empty key list must be caught here, since the loop below would find no set flag and fall
    // through to true.
    if (profile == nullptr || profile->get_HintsDisabled() || flagKeys.empty()) return false;
    for (const std::string& key : flagKeys)
        if (profile->IsFlagSet(key)) return false;
    return true;
}

bool ProfileIdsObjectHider::ShouldHide() {
    const PlayerProfile* profile = PlayerProfile::get_Instance();
    if (profile == nullptr) return false;
    // The hints switch counts only when respectHintsSwitch is set; otherwise the id test alone
    // decides.
    if (respectHintsSwitch && profile->get_HintsDisabled()) return false;
    return UiConditionRules::MatchProfileIds(*profile, ids, mode);
}

bool DebugOptionObjectHider::ShouldHide() { return AppRoot::get_TutorialDebugOption().get_BoolValue(); }

}  // namespace game
