/*
 * Turns names of level places into lists of scene objects and reports those that can't be found.
 * FindLevelObject resolves one name under the level root; FindLevelObjectList and
 * FindLevelObjectGroups split a comma-separated text and call it for the parts, the first joining
 * all points into one list, the second keeping one list per name. Faults go through
 * ReportLevelError, which logs each one but shows a popup only while the session's pending flag is
 * raised. Without a level root the lookups find nothing.
 */
#include <algorithm>
#include <cctype>

#include "actors/ActorPathPlanner.h"
#include "app/AppRoot.h"
#include "core/AsciiCase.h"
#include "core/EngineUtils.h"
#include "engine/Debug.h"
#include "engine/Transform.h"
#include "missions/MissionSession.h"
#include "screens/PopupStack.h"
#include "storage/ConfigKeys.h"

namespace game {

namespace {

// Empty leaves the decision to the build flag; a value stays in force for all later reports until
// it is set again.
std::optional<bool> popupSwitchOverride;

engine::GameObject* LevelRoot() {
    const MissionSession* session = AppRoot::FindMissionSession();
    return session != nullptr ? session->get_LevelRoot() : nullptr;
}

engine::GameObject* DirectChild(engine::GameObject* parent, std::string_view name) {
    return EngineUtils::FindChildRecursive(engine::Ref<engine::GameObject>(parent), name, true, 1);
}

// The object itself without children, else its direct children in order.
ActorPathPlanner::PointList PointListOf(engine::GameObject* object) {
    engine::Transform* transform = object->get_transform();
    if (transform->get_childCount() == 0) return {object};
    ActorPathPlanner::PointList points;
    for (int i = 0; i < transform->get_childCount(); ++i) points.push_back(transform->GetChild(i)->get_gameObject());
    return points;
}

// The text a,,b gives a, an empty part and b when empty parts are kept, else just a and b. The
// parts are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, bool keepEmpty) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string_view part = text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        if (keepEmpty || !part.empty()) parts.push_back(part);
        if (comma == std::string_view::npos) return parts;
        start = comma + 1;
    }
}

std::string_view Trim(std::string_view text) {
    // isspace is undefined for negative values other than EOF, and a plain char can be negative,
    // hence the cast.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string ActorPathPlanner::MissionIdText() {
    const MissionSession* session = AppRoot::FindMissionSession();
    if (session == nullptr || session->get_CurrentDefinition() == nullptr) return kNoMissionText;
    return session->get_CurrentMissionId();
}

std::optional<ActorPathPlanner::PointList> ActorPathPlanner::FindLevelObject(std::string_view name,
                                                                            std::string_view group) {
    // An empty name means no value and is not reported as a fault; the same goes for a missing
    // level root.
    if (name.empty()) return std::nullopt;
    engine::GameObject* root = LevelRoot();
    if (root == nullptr) return std::nullopt;
    const std::string mission = MissionIdText();
    engine::GameObject* object = nullptr;
    // A name without a slash is a direct child of the group: A with an empty group is looked up as
    // Points, then A. With a slash it is a path from the level root, and the group plays no part.
    if (name.find('/') == std::string_view::npos) {
        const std::string groupName(group.empty() ? std::string_view(kDefaultGroupName) : group);
        engine::GameObject* groupObject = DirectChild(root, groupName);
        if (groupObject == nullptr) {
            ReportLevelError(mission + ": no point group '" + groupName + "' in the level");
            return std::nullopt;
        }
        object = DirectChild(groupObject, name);
        if (object == nullptr) {
            ReportLevelError(mission + ": the point group '" + groupName + "' has no '" + std::string(name) + "'");
            return std::nullopt;
        }
    } else {
        engine::Transform* found = root->get_transform()->Find(name);
        if (found == nullptr) {
            ReportLevelError(mission + ": no level object at '" + std::string(name) + "'");
            return std::nullopt;
        }
        object = found->get_gameObject();
    }
    return PointListOf(object);
}

std::optional<ActorPathPlanner::PointList> ActorPathPlanner::FindLevelObjectList(std::string_view names,
                                                                                std::string_view group) {
    // A single name passes a miss on as no value. With a comma, missed names are just left out, so
    // the result can be an empty list.
    if (names.find(',') == std::string_view::npos) return FindLevelObject(names, group);
    const std::vector<std::string_view> parts = Split(names, false);
    if (parts.empty()) return std::nullopt;
    PointList result;
    for (std::string_view part : parts)
        if (const auto points = FindLevelObject(part, group)) result.insert(result.end(), points->begin(), points->end());
    return result;
}

std::optional<std::vector<ActorPathPlanner::PointList>> ActorPathPlanner::FindLevelObjectGroups(
    std::string_view names, std::string_view group) {
    if (names.empty()) return std::nullopt;
    std::vector<PointList> result;
    for (std::string_view part : Split(names, true)) {
        const std::string_view name = Trim(part);
        if (name.empty()) continue;
        const auto points = FindLevelObject(name, group);
        // A name without points adds no entry, so positions in the result need not match those in
        // the text: if the second of three names fails, the third name's points sit at index 1.
        if (points.has_value() && !points->empty())
            result.push_back(*points);
        else
            // The group ends the message; without one the message ends with its word.
            ReportLevelError(MissionIdText() + ": no points for the waypoints " + std::string(name) + " in the group " +
                             std::string(group));
    }
    return result;
}

std::optional<ActorPathPlanner::PointList> ActorPathPlanner::FindPrefixedPoints() {
    engine::GameObject* root = LevelRoot();
    if (root == nullptr) return std::nullopt;
    engine::GameObject* groupObject = DirectChild(root, kDefaultGroupName);
    if (groupObject == nullptr) {
        ReportLevelError(std::string("The level has no point group '") + kDefaultGroupName + "' for its exits");
        return std::nullopt;
    }
    PointList result;
    engine::Transform* transform = groupObject->get_transform();
    for (int i = 0; i < transform->get_childCount(); ++i) {
        engine::GameObject* child = transform->GetChild(i)->get_gameObject();
        // Only the child's name is lowered, so the prefix itself has to be lower case; Exit1 and
        // EXIT_b both match.
        if (!ToLowerAscii(child->get_name()).starts_with(kExitPrefix)) continue;
        // A matching child with three children of its own gives those three points and not itself.
        const PointList points = PointListOf(child);
        result.insert(result.end(), points.begin(), points.end());
    }
    return result;
}

void ActorPathPlanner::ReportLevelError(const std::string& message) {
    engine::Debug::LogError("Level data: " + message);
    // value_or evaluates its argument first, so the build flag is read even when an override is
    // set.
    const bool buildSwitch = popupSwitchOverride.value_or(ConfigKeys::get_BuildFlag());
    if (buildSwitch || !MissionSession::levelErrorPending) return;
    // Lowered before the push, so later faults are only logged until the flag is raised again.
    // With the switch on, the return above leaves the flag as it was.
    MissionSession::levelErrorPending = false;
    PopupStack::get_Instance().Push(message, PopupKind::Single);
}

void ActorPathPlanner::set_PopupSwitchOverride(std::optional<bool> value) { popupSwitchOverride = value; }

}  // namespace game
