/*
 * Holds a phase until a stored text equals the expected one. Begin checks the present value first
 * and subscribes only if it does not match; later changes go through the same comparison. Arrival,
 * cancelling and destruction share one step that ends the subscription.
 */
#include "vromi/VromiProcessWaitForPersistentData.h"

#include "engine/Exceptions.h"
#include "engine/TypeRegistry.h"
#include "vromi/VromiActionDispatch.h"

namespace game {

const bool VromiProcessWaitForPersistentData::registered = [] {
    engine::TypeRegistry::Register<VromiProcessWaitForPersistentData, VromiSinglePhaseProcess>(
        "VromiProcessWaitForPersistentData")
        .Field("expectedValue", &VromiProcessWaitForPersistentData::expectedValue)
        .Field("data", &VromiProcessWaitForPersistentData::data)
        .Field("actionIfAlreadySet", &VromiProcessWaitForPersistentData::actionIfAlreadySet)
        .Field("actionOnWait", &VromiProcessWaitForPersistentData::actionOnWait)
        .Field("actionOnArrival", &VromiProcessWaitForPersistentData::actionOnArrival);
    return true;
}();

bool VromiProcessWaitForPersistentData::Matches(const VromiPersistentDataCache::Value& value) const {
    // A missing or empty value means not yet arrived, while a value of another type throws. The
    // type must be std::string exactly: a stored const char pointer is rejected even if its
    // characters match.
    if (value == nullptr || !value->has_value()) return false;
    if (const auto* text = std::any_cast<std::string>(value.get())) return *text == expectedValue;
    throw engine::InvalidCastException("the persistent value under '" + data.key + "' is not text");
}

bool VromiProcessWaitForPersistentData::Begin(int) {
    if (data.key.empty()) return false;
    if (Matches(data.GetValue())) {
        (void)VromiActionDispatch::SendAction(actionIfAlreadySet, get_gameObject(), {});
        return false;
    }
    (void)VromiActionDispatch::SendAction(actionOnWait, get_gameObject(), {});
    data.EnsureSubscribed();
    // Zero means no listener, so a second start while waiting keeps the existing one and a change
    // is handled once.
    if (listener == 0)
        listener = data.AddListener([this](const VromiPersistentDataCache::Value& value) { OnValueChanged(value); });
    return true;
}

void VromiProcessWaitForPersistentData::OnValueChanged(const VromiPersistentDataCache::Value& value) {
    if (!Matches(value)) return;
    (void)VromiActionDispatch::SendAction(actionOnArrival, get_gameObject(), {});
    // Comes before Finish, because a completion listener may start this process again and the new
    // subscription must survive.
    StopWatching();
    Finish();
}

void VromiProcessWaitForPersistentData::StopWatching() {
    if (listener != 0) data.RemoveListener(listener);
    // Reset so that a later call, such as OnDestroy after a cancel, does not remove the same
    // listener twice.
    listener = 0;
    data.Unsubscribe();
}

void VromiProcessWaitForPersistentData::Cancel() {
    StopWatching();
    DropCompletedListeners();
}

// The listener captures this, so it has to be gone before the component is.
void VromiProcessWaitForPersistentData::OnDestroy() { StopWatching(); }

}  // namespace game
