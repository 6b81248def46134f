/*
 * Shows one animated model under its own transform and sets up ragdoll physics on a bone hierarchy
 * from decoded JSON. SpawnModel and DestroyModel manage the model and its attachment, while
 * BuildRagdoll works on whichever root it is given and shares no state with them. The build makes
 * two passes: the first walks the bones and adds colliders, bodies and joints, the second links
 * joints to their connected bones once the bodies exist. The small readers at the top throw
 * MissingMember, which BuildRagdoll catches and turns into a logged error.
 */
#include "actors/RagdollBuilder.h"

#include <cmath>
#include <utility>

#include "core/Json.h"
#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/BoxCollider.h"
#include "engine/CapsuleCollider.h"
#include "engine/CharacterJoint.h"
#include "engine/Debug.h"
#include "engine/Exceptions.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "services/SceneObjectUtils.h"

namespace game {

namespace {

// Member names of the description.
constexpr const char* kBones = "bones";
constexpr const char* kCollider = "collider";
constexpr const char* kBox = "box";
constexpr const char* kCapsule = "capsule";
constexpr const char* kSphere = "sphere";
constexpr const char* kSize = "size";
constexpr const char* kCenter = "center";
constexpr const char* kDirection = "direction";
constexpr const char* kRadius = "radius";
constexpr const char* kHeight = "height";
constexpr const char* kMass = "mass";
constexpr const char* kSetting = "setting";
constexpr const char* kSettingValue = "value";
constexpr const char* kTag = "tag";
constexpr const char* kJoint = "joint";
constexpr const char* kConnected = "connectedBone";
constexpr const char* kAxis = "axis";
constexpr const char* kSwingAxis = "swingAxis";
constexpr const char* kLowTwist = "lowTwist";
constexpr const char* kHighTwist = "highTwist";
constexpr const char* kSwing1 = "swing1";
constexpr const char* kSwing2 = "swing2";
constexpr const char* kBreakForce = "breakForce";
constexpr const char* kBreakTorque = "breakTorque";
// Used when a bone's entry has no mass; one that is present must be a number.
constexpr float kDefaultMass = 10.0f;

// A member the description must carry, missing or of the wrong type.
struct MissingMember {
    // The innermost member, so a vector without its z is reported as z and not under the vector's
    // own name.
    std::string key;
};

// The reference points into the map, so it is good only as long as the decoded description lives.
const JsonValue& Required(const JsonObject& map, const std::string& key) {
    const JsonValue* value = map.Find(key);
    if (value == nullptr) throw MissingMember{key};
    return *value;
}

float Number(const JsonObject& map, const std::string& key) {
    const JsonValue& value = Required(map, key);
    if (!value.IsNumber()) throw MissingMember{key};
    return static_cast<float>(value.AsNumber());
}

std::string Text(const JsonObject& map, const std::string& key) {
    const JsonValue& value = Required(map, key);
    if (!value.IsString()) throw MissingMember{key};
    return value.AsString();
}

template <class T>
T* TakeOrAdd(engine::GameObject* object) {
    // Reusing what is there lets a build run again on the same bones without stacking a second
    // component; the new values overwrite the old.
    T* component = object->GetComponent<T>();
    return component != nullptr ? component : object->AddComponent<T>();
}

}  // namespace

const bool RagdollBoneSetting::registered = [] {
    engine::TypeRegistry::Register<RagdollBoneSetting, engine::MonoBehaviour>("RagdollBoneSetting")
        .Field("value", &RagdollBoneSetting::value);
    return true;
}();

const bool RagdollBuilder::registered = [] {
    engine::TypeRegistry::Register<RagdollBuilder, engine::MonoBehaviour>("RagdollBuilder")
        .Field("modelPrefab", &RagdollBuilder::modelPrefab)
        .Field("clips", &RagdollBuilder::clips)
        .Field("animationName", &RagdollBuilder::animationName)
        .Field("caption", &RagdollBuilder::caption);
    return true;
}();

// Cuts only names that hold the marker: ab_run@fast gives run, while ab_run comes back whole,
// prefix included. The prefix test looks just at the third character, so any two characters before
// the '_' are dropped.
std::string RagdollBuilder::PlayedName(const std::string& name) {
    const std::size_t marker = name.find(kAnimationMarker);
    if (marker == std::string::npos) return name;
    std::string part = name.substr(0, marker);
    if (part.size() > 2 && part[2] == '_') part = part.substr(3);
    return part;
}

void RagdollBuilder::SpawnModel() {
    // A second call while a model lives does nothing, so calling this before Start does not lead
    // to two models.
    if (modelPrefab.get() == nullptr || model.get() != nullptr) return;
    model = engine::Object::Instantiate(modelPrefab.get());
    if (model.get() == nullptr) return;
    engine::Transform* transform = model->get_transform();
    transform->SetParent(get_transform(), false);
    transform->set_localPosition(engine::Vector3::zero);
    transform->set_localRotation(engine::Quaternion::identity);
    auto* animation = TakeOrAdd<engine::Animation>(model.get());
    for (const engine::Ref<engine::AnimationClip>& clip : clips)
        if (const engine::AnimationClip* asset = clip.get()) animation->AddClip(asset->Clone(), asset->get_name());
    if (animationName.empty()) return;
    (void)animation->Play(PlayedName(animationName));
}

// Leaves both references empty, so SpawnModel can build a new model right after.
void RagdollBuilder::DestroyModel() {
    if (model.get() != nullptr) {
        model->get_transform()->SetParent(nullptr, true);
        engine::Object::DestroyImmediate(model.get());
        model = nullptr;
    }
    if (attachment.get() != nullptr) {
        attachment->get_transform()->SetParent(nullptr, true);
        set_Attachment(nullptr);
    }
}

// Owns what it holds: handing in a different attachment, or null, destroys the old one at once.
void RagdollBuilder::set_Attachment(engine::GameObject* value) {
    // Handing in the attachment already held keeps it alive rather than storing a destroyed object.
    if (attachment.get() != nullptr && attachment.get() != value) engine::Object::DestroyImmediate(attachment.get());
    attachment = value;
}

// A missing key throws, and so does an object lacking a number for x, y or z, but a value of
// another kind, such as null or a string, quietly gives zero. The exception type is private to
// this source, so a caller elsewhere cannot catch it by name.
engine::Vector3 RagdollBuilder::ReadVector3(const JsonObject& map, const std::string& key) {
    const JsonValue& value = Required(map, key);
    if (!value.IsObject()) return engine::Vector3::zero;
    const JsonObject& vector = value.AsObject();
    return {Number(vector, "x"), Number(vector, "y"), Number(vector, "z")};
}

bool RagdollBuilder::BuildRagdoll(engine::Transform* root, const std::string& description) {
    // A null root fails without a log entry, while a description without a bones object counts as
    // success with nothing to build.
    if (root == nullptr) return false;
    const JsonValue decoded = Json::Decode(description);
    if (!decoded.IsObject()) return true;
    const JsonValue* bonesValue = decoded.AsObject().Find(kBones);
    if (bonesValue == nullptr || !bonesValue->IsObject()) return true;
    const JsonObject& bones = bonesValue->AsObject();
    // Joints wait here with the name of the bone they connect to, since that bone may come later
    // in the walk and have no body yet.
    std::vector<std::pair<std::string, engine::Ref<engine::CharacterJoint>>> pending;
    std::string boneName;
    try {
        // Bones are matched by object name: two transforms of the same name both receive the
        // entry, and an entry that matches none is passed over silently.
        for (engine::Transform* bone : root->GetComponentsInChildren<engine::Transform>(true)) {
            boneName = bone->get_gameObject()->get_name();
            const JsonValue* entryValue = bones.Find(boneName);
            if (entryValue == nullptr || !entryValue->IsObject()) continue;
            const JsonObject& entry = entryValue->AsObject();
            engine::GameObject* object = bone->get_gameObject();
            const std::string type = Text(entry, kCollider);
            engine::Collider* collider = nullptr;
            if (type == kBox) {
                auto* box = TakeOrAdd<engine::BoxCollider>(object);
                box->set_size(ReadVector3(entry, kSize));
                box->set_center(ReadVector3(entry, kCenter));
                collider = box;
            } else if (type == kCapsule) {
                auto* capsule = TakeOrAdd<engine::CapsuleCollider>(object);
                capsule->set_center(ReadVector3(entry, kCenter));
                capsule->set_direction(static_cast<int>(std::trunc(Number(entry, kDirection))));
                capsule->set_radius(Number(entry, kRadius));
                capsule->set_height(Number(entry, kHeight));
                collider = capsule;
            } else if (type == kSphere) {
                auto* sphere = TakeOrAdd<engine::SphereCollider>(object);
                sphere->set_center(ReadVector3(entry, kCenter));
                // Unlike the capsule's, a sphere's radius may be left out, and the component then
                // keeps the one it has.
                if (entry.Contains(kRadius)) sphere->set_radius(Number(entry, kRadius));
                collider = sphere;
            }
            // An unknown collider type leaves this null, yet the bone still gets its body.
            // Colliders stay off after the build, until something else enables them.
            if (collider != nullptr) collider->set_enabled(false);
            auto* body = TakeOrAdd<engine::Rigidbody>(object);
            body->set_mass(entry.Contains(kMass) ? Number(entry, kMass) : kDefaultMass);
            if (const JsonValue* setting = entry.Find(kSetting)) {
                if (!setting->IsObject()) throw MissingMember{kSetting};
                TakeOrAdd<RagdollBoneSetting>(object)->value = Number(setting->AsObject(), kSettingValue);
            }
            if (entry.Contains(kTag)) body->get_gameObject()->set_tag(Text(entry, kTag));
            if (const JsonValue* jointValue = entry.Find(kJoint)) {
                if (!jointValue->IsObject()) throw MissingMember{kJoint};
                const JsonObject& spec = jointValue->AsObject();
                auto* joint = TakeOrAdd<engine::CharacterJoint>(object);
                const std::string connected = spec.Contains(kConnected) ? Text(spec, kConnected) : std::string();
                if (!connected.empty()) pending.emplace_back(connected, joint);
                joint->set_axis(ReadVector3(spec, kAxis));
                joint->set_swingAxis(ReadVector3(spec, kSwingAxis));
                // Each limit is read, given its new angle and written back, so the other fields of
                // the struct keep their values.
                engine::SoftJointLimit limit = joint->get_lowTwistLimit();
                limit.limit = Number(spec, kLowTwist);
                joint->set_lowTwistLimit(limit);
                limit = joint->get_highTwistLimit();
                limit.limit = Number(spec, kHighTwist);
                joint->set_highTwistLimit(limit);
                limit = joint->get_swing1Limit();
                limit.limit = Number(spec, kSwing1);
                joint->set_swing1Limit(limit);
                limit = joint->get_swing2Limit();
                limit.limit = Number(spec, kSwing2);
                joint->set_swing2Limit(limit);
                joint->set_breakForce(Number(spec, kBreakForce));
                joint->set_breakTorque(Number(spec, kBreakTorque));
            }
        }
    } catch (const MissingMember& missing) {
        // Returning from here skips the linking pass, so even the joints finished earlier in this
        // call do not get their connected body set.
        engine::Debug::LogError("The ragdoll description of bone '" + boneName + "' lacks its member '" +
                                missing.key + "' or gives it the wrong type");
        return false;
    }
    for (const auto& [name, joint] : pending) {
        engine::GameObject* target = SceneObjectUtils::FindChild(*root->get_gameObject(), name);
        if (target == nullptr || joint.get() == nullptr) continue;
        // A target without a body hands the joint null; a name that is not found leaves the
        // joint's connection as it was.
        joint->set_connectedBody(target->GetComponent<engine::Rigidbody>());
    }
    return true;
}

}  // namespace game
