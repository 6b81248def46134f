#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/MonoBehaviour.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

namespace game {

class DebugOptionBool;
class DebugOptionGroup;

// The debug page's memory inspector: snapshots of the loaded objects, lists of
// objects with their memory size, a per-type summary and a renderer list with
// shaders and textures, written as debug log lines; and actions that destroy or
// disable every scene object of a kind. Its actions run in debug builds only.
// Used through its static members; main thread only.
class MemoryInspector : public engine::MonoBehaviour {
public:
    // Objects smaller than this are left out while LargeOnly is on.
    static constexpr std::int64_t kLargeBytes = 102400;
    static constexpr const char* kPathSeparator = "/";
    static constexpr const char* kFieldSeparator = " | ";
    static constexpr const char* kSizeUnit = " KB";
    // {0} width, {1} height, {2} mip-map count, {3} format
    static constexpr const char* kTexturePattern = " {0}x{1} mips:{2} {3}";
    // {0} type, {1} count, {2} total bytes
    static constexpr const char* kTypeLinePattern = "{0}: {1} objects, {2} bytes";
    // {0} total bytes
    static constexpr const char* kTotalLinePattern = "Total: {0} bytes";
    static constexpr const char* kPageButtonName = "Memory Inspector";
    static constexpr const char* kBackName = "< Back";

    // options
    [[nodiscard]] static DebugOptionBool& get_FilterBySnapshot();
    // On: by label; off: by size.
    [[nodiscard]] static DebugOptionBool& get_AlternateOrder();
    [[nodiscard]] static DebugOptionBool& get_ReverseOrder();
    [[nodiscard]] static DebugOptionBool& get_SkipEmpty();
    [[nodiscard]] static DebugOptionBool& get_LargeOnly();
    // The inspector's page (all fourteen options and a way back), and its
    // button on the root page.
    [[nodiscard]] static DebugOptionGroup& get_Page();
    [[nodiscard]] static DebugOptionBool& get_PageButton();
    // The snapshot; none before the first snapshot action. An expired slot is no object.
    [[nodiscard]] static const std::optional<std::vector<std::weak_ptr<engine::ObjectAnchor>>>& get_Snapshot();

    // No snapshot and every option as created (tests).
    static void Reset();

    // labels
    [[nodiscard]] static bool IsAlive(const engine::Object* object);
    [[nodiscard]] static bool IsAlive(const void* ignored, const engine::Object* object) {
        (void)ignored;
        return IsAlive(object);
    }
    [[nodiscard]] static engine::GameObject* GetGameObject(engine::Object* object);
    [[nodiscard]] static std::string GetHierarchyPath(const engine::GameObject* object, const std::string& separator);
    [[nodiscard]] static std::string GetObjectLabel(engine::Object* object);
    [[nodiscard]] static float BytesToKilobytes(std::int32_t bytes);
    [[nodiscard]] static std::string DescribeObject(const engine::Object* object);
    // Null when no material has a texture large enough to list.
    [[nodiscard]] static std::optional<std::string> DescribeRenderer(const engine::Renderer* renderer);

    // report objects
    [[nodiscard]] static bool PassesReportFilter(const engine::Object* object);
    template <class T>
    [[nodiscard]] static std::vector<T*> GetAllObjects();
    template <class T>
    [[nodiscard]] static std::vector<T*> GetSnapshotObjects();
    template <class T>
    [[nodiscard]] static std::vector<T*> GetReportObjects();

    // actions
    template <class T>
    static void TakeSnapshot();
    template <class T>
    static void TakeNewObjectsSnapshot();
    template <class T>
    static void ReportSorted() {
        WriteObjectLines(AsObjects(GetReportObjects<T>()));
    }
    static void ReportByType();
    static void ReportRenderers();
    template <class T>
    static void DestroyAll() {
        for (T* object : engine::Object::FindObjectsOfType<T>()) engine::Object::Destroy(object);
    }
    template <class T>
    static void SetAllDisabled(bool value) {
        for (T* object : engine::Object::FindObjectsOfType<T>()) SetDisabled(*object, value);
    }

    // lists
    [[nodiscard]] static bool CompareBySize(const engine::Object* a, const engine::Object* b);
    // Culture-like label order (see CompareLabels).
    [[nodiscard]] static bool CompareByLabel(engine::Object* a, engine::Object* b);
    // Below 0, 0 or above 0: letters compared ignoring case, then length, then lower case first.
    [[nodiscard]] static int CompareLabels(const std::string& a, const std::string& b);
    static void SortObjects(std::vector<engine::Object*>& list);
    static void WriteObjectLines(std::vector<engine::Object*> list);
    static void WriteTotalSize(const std::vector<engine::Object*>& list);
    static void WriteTypeSummary(const std::vector<engine::Object*>& list);
    static void WriteRendererLines(std::vector<engine::Object*> list);

private:
    template <class T>
    static std::vector<engine::Object*> AsObjects(const std::vector<T*>& list) {
        return std::vector<engine::Object*>(list.begin(), list.end());
    }
    // A snapshot exists and the reports are filtered by it.
    [[nodiscard]] static bool UsesSnapshot();
    static void StoreSnapshot(std::vector<std::weak_ptr<engine::ObjectAnchor>> slots);
    static engine::Object* SlotObject(const std::weak_ptr<engine::ObjectAnchor>& slot);
    // A collider or behaviour is disabled (value on) or enabled; other kinds are left alone.
    static void SetDisabled(engine::Object& object, bool value);
    static const bool registered;
};

template <class T>
std::vector<T*> MemoryInspector::GetAllObjects() {
    std::vector<T*> found;
    for (T* object : engine::Object::FindObjectsOfTypeAll<T>())
        if (PassesReportFilter(object)) found.push_back(object);
    return found;
}

template <class T>
std::vector<T*> MemoryInspector::GetSnapshotObjects() {
    std::vector<T*> found;
    if (!get_Snapshot()) return found;
    for (const auto& slot : *get_Snapshot()) {
        T* object = dynamic_cast<T*>(SlotObject(slot));
        if (object != nullptr && PassesReportFilter(object)) found.push_back(object);
    }
    return found;
}

template <class T>
std::vector<T*> MemoryInspector::GetReportObjects() {
    return UsesSnapshot() ? GetSnapshotObjects<T>() : GetAllObjects<T>();
}

template <class T>
void MemoryInspector::TakeSnapshot() {
    std::vector<std::weak_ptr<engine::ObjectAnchor>> slots;
    for (T* object : engine::Object::FindObjectsOfTypeAll<T>()) slots.push_back(object->GetAnchor());
    StoreSnapshot(std::move(slots));
}

template <class T>
void MemoryInspector::TakeNewObjectsSnapshot() {
    if (!get_Snapshot()) return;
    std::vector<const engine::Object*> previous;
    for (const auto& slot : *get_Snapshot())
        if (const engine::Object* object = SlotObject(slot)) previous.push_back(object);
    std::vector<std::weak_ptr<engine::ObjectAnchor>> slots;
    for (T* object : engine::Object::FindObjectsOfTypeAll<T>()) {
        const bool known = std::find(previous.begin(), previous.end(), object) != previous.end();
        slots.push_back(known ? std::weak_ptr<engine::ObjectAnchor>() : object->GetAnchor());
    }
    StoreSnapshot(std::move(slots));
}

}  // namespace game
