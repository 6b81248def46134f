/*
 * Turns a mission into the look of its button: Setup picks one of two visual sets, Refresh fills
 * it, and Update follows the session's current mission and the debug option. The weapon check is
 * made afresh at each request, so the ready and warning objects wait for the next Refresh, while
 * GetColor answers for the moment it is called. Setup has to come first, since Refresh and the
 * highlight do nothing without a mission; ShowStatic needs none.
 */
#include "screens/MissionBubbleContent.h"

#include "core/ResourceUtils.h"
#include "debug/DebugOptionBool.h"
#include "engine/GameObject.h"
#include "engine/MeshFilter.h"
#include "engine/MeshRenderer.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "gamedata/MissionDefinition.h"
#include "missions/MissionSession.h"
#include "profile/PlayerProfile.h"
#include "screens/GameFlowScreen.h"
#include "screens/ListModel.h"
#include "screens/ScreenContext.h"
#include "store/UiHelpers.h"
#include "vromi/VromiButton.h"
#include "vromi/VromiText.h"

namespace game {

const bool BubbleVisualSet::registered = [] {
    engine::TypeRegistry::Register<BubbleVisualSet>("BubbleVisualSet")
        .Field("button", &BubbleVisualSet::button)
        .Field("readyObject", &BubbleVisualSet::readyObject)
        .Field("warningObject", &BubbleVisualSet::warningObject);
    return true;
}();

// Asking for the option here constructs it during static initialisation instead of in the first
// Update.
const bool MissionBubbleContent::registered = [] {
    engine::TypeRegistry::Register<MissionBubbleContent, engine::MonoBehaviour>("MissionBubbleContent")
        .Field("visualA", &MissionBubbleContent::visualA)
        .Field("visualB", &MissionBubbleContent::visualB)
        .Field("readyColour", &MissionBubbleContent::readyColour)
        .Field("warningColour", &MissionBubbleContent::warningColour);
    (void)get_MissionIdOption();
    return true;
}();

const bool LocationMissionBubbleContent::registered = [] {
    engine::TypeRegistry::Register<LocationMissionBubbleContent, MissionBubbleContent>("LocationMissionBubbleContent")
        .Field("newBadge", &LocationMissionBubbleContent::newBadge);
    return true;
}();

// A function-local static, so it is constructed on first use even when another static initialiser
// asks for it.
DebugOptionBool& MissionBubbleContent::get_MissionIdOption() {
    static DebugOptionBool option(kMissionIdOptionName, false);
    return option;
}

void MissionBubbleContent::Setup(const MissionDefinition* value, bool track) {
    mission = value;
    trackCurrent = track;
    // visualA is the fallback: without a button in visualB it serves both values of track. With
    // one, true hides A's button object and shows B's, and false does the reverse.
    useVisualB = false;
    if (visualB.button) {
        if (VromiButton* button = visualA.button.get()) ResourceUtils::SetActiveSafe(button->get_gameObject(), !track);
        ResourceUtils::SetActiveSafe(visualB.button->get_gameObject(), track);
        useVisualB = track;
    }
    Refresh();
}

void MissionBubbleContent::Refresh() {
    if (mission == nullptr) return;
    BubbleVisualSet& visual = get_ActiveVisual();
    if (VromiButton* button = visual.button.get()) button->clickActions = GetActionNames();
    const bool warn = HasWeaponWarning();
    ResourceUtils::SetActiveSafe(visual.readyObject.get(), !warn);
    ResourceUtils::SetActiveSafe(visual.warningObject.get(), warn);
}

// Without a mission the name is built from an empty id.
std::vector<std::string> MissionBubbleContent::GetActionNames() {
    return {GameFlowScreen::GetMissionActionName(mission != nullptr ? mission->get_Id() : std::string())};
}

// A temporary ListModel does the check, so nothing is cached between calls.
bool MissionBubbleContent::HasWeaponWarning() const {
    ListModel model;
    model.set_Source(mission);
    return model.get_HasProblems();
}

engine::Color MissionBubbleContent::GetColor() {
    return HasWeaponWarning() ? warningColour : readyColour;
}

float MissionBubbleContent::GetSize() const {
    // visualA's button decides first, even while visualB is active; kDefaultSize (45) also stands
    // in for a missing sphere. The radius is returned as stored, with no scale applied.
    if (!visualA.button) return kDefaultSize;
    VromiButton* button = get_ActiveVisual().button.get();
    if (button == nullptr) return kDefaultSize;
    button->Init();  // the sphere is fitted once the button is initialised, maybe not yet started
    const auto* sphere = button->get_gameObject()->GetComponent<engine::SphereCollider>();
    return sphere != nullptr ? sphere->get_radius() : kDefaultSize;
}

// Shows the ready look whatever the mission; the scale goes to the ready object alone.
void MissionBubbleContent::ShowStatic(float scale) {
    useVisualB = false;
    ResourceUtils::SetActiveSafe(visualA.readyObject.get(), true);
    ResourceUtils::SetActiveSafe(visualA.warningObject.get(), false);
    if (VromiButton* button = visualA.button.get()) button->set_Active(false);
    if (engine::GameObject* ready = visualA.readyObject.get())
        ready->get_transform()->set_localScale(engine::Vector3(scale, scale, scale));
}

void MissionBubbleContent::Update() {
    if (trackCurrent && mission != nullptr) {
        const MissionSession* session = ScreenSession();
        const bool current = session != nullptr && mission->get_Id() == session->get_CurrentMissionId();
        // The button is told only on a change: a mission that stays current for 100 frames gets
        // one set_Selected(true).
        if (current != isCurrent) {
            isCurrent = current;
            if (VromiButton* button = get_ActiveVisual().button.get()) button->set_Selected(current);
        }
    }
    const bool showId = static_cast<bool>(get_MissionIdOption());
    // debugLabel doubles as the record that a label exists, so one is made when the option goes on
    // and destroyed when it goes off. Its text is the id at creation.
    if (showId && !debugLabel) {
        engine::GameObject* object = engine::GameObject::Create(kDebugMissionLabelName);
        object->AddComponent<engine::MeshFilter>();
        object->AddComponent<engine::MeshRenderer>();
        auto* label = object->AddComponent<VromiText>();
        label->set_UserFlag(true);
        label->set_Size(engine::Vector2(200.0f, 50.0f));
        label->set_Text(mission != nullptr ? mission->get_Id() : std::string());
        object->get_transform()->SetParent(get_transform(), false);
        object->get_transform()->set_localPosition(engine::Vector3());
        debugLabel = label;
    } else if (!showId && debugLabel) {
        engine::Object::Destroy(debugLabel->get_gameObject());
        debugLabel = nullptr;
    }
}

void LocationMissionBubbleContent::Setup(const MissionDefinition* value, bool track) {
    MissionBubbleContent::Setup(value, track);
    const PlayerProfile* profile = ScreenProfile();
    // No profile counts as not completed, so the badge then depends on GameFlowScreen alone.
    const bool completed = profile != nullptr && profile->ContainsDefinition(value);
    ResourceUtils::SetActiveSafe(newBadge.get(), !completed && GameFlowScreen::get_Exists());
}

}  // namespace game
