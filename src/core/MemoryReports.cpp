/*
 * Builds a debug page whose buttons write loaded objects and their memory use to the log, and
 * whose switches steer those lists. The page, its options and the last snapshot live in one shared
 * Options object. A report gathers objects from the snapshot or from everything loaded, passes
 * them through PassesReportFilter, then hands them to a Write function. The object and renderer
 * lists are sorted first, while the type summary is grouped by type name instead. Sizes are
 * measured and switches read while a report runs, so a changed switch shows only in the next
 * report.
 */
#include "core/MemoryReports.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "core/CompositeFormat.h"
#include "core/DebugLog.h"
#include "core/TextCase.h"
#include "debug/DebugMenu.h"
#include "debug/DebugOptionBool.h"
#include "debug/DebugOptionGroup.h"
#include "engine/AudioClip.h"
#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/NumberFormat.h"
#include "engine/ParticleSystem.h"
#include "engine/Profiler.h"
#include "engine/Renderer.h"
#include "engine/Shader.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"

namespace game {

namespace {

// An action of the page: reset as a button, then run.
DebugOptionBoolCallback Action(void (*run)()) {
    // The pointer is captured by value, so the callback stays valid after Action returns. The
    // option is cleared before the work starts, so it never stays on as a switch would.
    return [run](bool, DebugOptionBool& option) {
        option.SetValue(false, false);
        run();
    };
}

// State of the whole inspector. Members are built in the order they are declared, which is also
// the order in which the buttons that take the page are constructed.
struct Options {
    // Has to stay the first member: the buttons below receive it in their constructors, and it
    // must outlive them on destruction.
    DebugOptionGroup page;
    DebugOptionBool back{page, MemoryInspector::kBackName, false,
                         [](bool, DebugOptionBool& option) {
                             option.SetValue(false, false);
                             if (DebugMenu* menu = DebugMenu::get_Instance()) menu->ShowRootGroup();
                         },
                         std::any{}, engine::Color::yellow};
    DebugOptionBool snapshot{page, "Snapshot all objects", false, Action(&MemoryInspector::TakeSnapshot<engine::Object>),
                             std::any{}, engine::Color::white};
    DebugOptionBool newObjects{page, "Snapshot new objects", false,
                               Action(&MemoryInspector::TakeNewObjectsSnapshot<engine::Object>), std::any{},
                               engine::Color::white};
    // The switches take no page here; the constructor adds them afterwards. Their values are read
    // when a report runs.
    DebugOptionBool filterBySnapshot{"Only snapshot objects", false};
    DebugOptionBool alternateOrder{"Sort by name", false};
    DebugOptionBool reverseOrder{"Reverse order", false};
    DebugOptionBool skipEmpty{"Skip empty objects", true};
    // Starts on together with skipEmpty, so a first report shows only objects of 102400 bytes or
    // more. While this is on, skipEmpty makes no difference, since an object of size 0 fails the
    // size limit too.
    DebugOptionBool largeOnly{"Only 100 KB and more", true};
    DebugOptionBool textures{page, "List textures", false, Action(&MemoryInspector::ReportSorted<engine::Texture2D>),
                             std::any{}, engine::Color::white};
    DebugOptionBool meshes{page, "List meshes", false, Action(&MemoryInspector::ReportSorted<engine::Mesh>), std::any{},
                           engine::Color::white};
    DebugOptionBool sounds{page, "List audio clips", false, Action(&MemoryInspector::ReportSorted<engine::AudioClip>),
                           std::any{}, engine::Color::white};
    DebugOptionBool byType{page, "Summary by type", false, Action(&MemoryInspector::ReportByType), std::any{},
                           engine::Color::white};
    DebugOptionBool renderers{page, "List renderers", false, Action(&MemoryInspector::ReportRenderers), std::any{},
                              engine::Color::white};
    DebugOptionBool destroyParticles{page, "Destroy particle systems", false,
                                     Action(&MemoryInspector::DestroyAll<engine::ParticleSystem>), std::any{},
                                     engine::Color::white};
    // A lasting switch, unlike the buttons: on disables the colliders found at that moment, off
    // enables those found then. Colliders created after the change are not touched until the next
    // one.
    DebugOptionBool disableColliders{"Disable colliders", false, [](bool value, DebugOptionBool&) {
                                         MemoryInspector::SetAllDisabled<engine::Collider>(value);
                                     }};
    // Weak pointers, so a snapshot doesn't keep the anchors of its objects alive. Not to be
    // confused with the button named snapshot above.
    std::optional<std::vector<std::weak_ptr<engine::ObjectAnchor>>> snapshot_;

    Options() {
        page.sortByName = false;
        // The switches were made on the root page: they belong here, in the page's order.
        for (DebugOptionBool* option :
             {&filterBySnapshot, &alternateOrder, &reverseOrder, &skipEmpty, &largeOnly, &disableColliders})
            page.Add(*option);
    }
};

// Built on the first call, which avoids depending on the order in which static objects of
// different source files are initialised.
Options& TheOptions() {
    static Options options;
    return options;
}

// Kept apart from Options so that creating the button at start-up doesn't build the whole page;
// that waits until the page or one of its options is first asked for.
DebugOptionBool& PageButton() {
    static DebugOptionBool button(MemoryInspector::kPageButtonName, false,
                                  [](bool, DebugOptionBool& option) {
                                      option.SetValue(false, false);
                                      if (DebugMenu* menu = DebugMenu::get_Instance())
                                          menu->ShowGroup(&MemoryInspector::get_Page());
                                  },
                                  true, {}, std::nullopt, engine::Color::green);
    return button;
}

std::int64_t SizeOf(const engine::Object* object) { return engine::Profiler::GetRuntimeMemorySize(object); }

}  // namespace

// Initialised for its side effects: the lambda registers the type and forces the button into being
// before anyone asks for it.
const bool MemoryInspector::registered = [] {
    engine::TypeRegistry::Register<MemoryInspector, engine::MonoBehaviour>("MemoryInspector");
    (void)PageButton();  // joins the root page during start-up
    return true;
}();

// These accessors hand out references into the shared Options, so a value set through one of them
// changes what the page and the reports use.
DebugOptionBool& MemoryInspector::get_FilterBySnapshot() { return TheOptions().filterBySnapshot; }
DebugOptionBool& MemoryInspector::get_AlternateOrder() { return TheOptions().alternateOrder; }
DebugOptionBool& MemoryInspector::get_ReverseOrder() { return TheOptions().reverseOrder; }
DebugOptionBool& MemoryInspector::get_SkipEmpty() { return TheOptions().skipEmpty; }
DebugOptionBool& MemoryInspector::get_LargeOnly() { return TheOptions().largeOnly; }
DebugOptionGroup& MemoryInspector::get_Page() { return TheOptions().page; }
DebugOptionBool& MemoryInspector::get_PageButton() { return PageButton(); }

const std::optional<std::vector<std::weak_ptr<engine::ObjectAnchor>>>& MemoryInspector::get_Snapshot() {
    return TheOptions().snapshot_;
}

void MemoryInspector::Reset() {
    Options& options = TheOptions();
    options.snapshot_.reset();
    for (DebugOptionBool* option :
         {&options.filterBySnapshot, &options.alternateOrder, &options.reverseOrder, &options.disableColliders})
        option->SetValue(false, false);
    options.skipEmpty.SetValue(true, false);
    options.largeOnly.SetValue(true, false);
    // These five work without a callback, so one attached later is dropped. disableColliders is
    // left out because its callback does its work.
    for (DebugOptionBool* option : {&options.filterBySnapshot, &options.alternateOrder, &options.reverseOrder,
                                    &options.skipEmpty, &options.largeOnly})
        option->SetBoolCallback(nullptr);
}

// A stored snapshot with no live objects still counts, so reports then come out empty instead of
// falling back to all loaded objects.
bool MemoryInspector::UsesSnapshot() { return get_Snapshot() && static_cast<bool>(get_FilterBySnapshot()); }

// Replaces the previous snapshot, which makes this one the baseline for the next new-objects
// snapshot. The filter is switched on as well, so the following reports cover just the stored
// objects.
void MemoryInspector::StoreSnapshot(std::vector<std::weak_ptr<engine::ObjectAnchor>> slots) {
    TheOptions().snapshot_ = std::move(slots);
    get_FilterBySnapshot().SetValue(true, true);
}

// Gives null both for an expired slot and for an anchor without an object. The lock lasts only for
// this call, so the result is a plain pointer that keeps nothing alive.
engine::Object* MemoryInspector::SlotObject(const std::weak_ptr<engine::ObjectAnchor>& slot) {
    const std::shared_ptr<engine::ObjectAnchor> anchor = slot.lock();
    return anchor != nullptr ? anchor->object : nullptr;
}

// labels

bool MemoryInspector::IsAlive(const engine::Object* object) { return object != nullptr && object->IsAlive(); }

// A component leads to the object that owns it. Null, or an asset such as a texture, gives null,
// because dynamic_cast passes null through.
engine::GameObject* MemoryInspector::GetGameObject(engine::Object* object) {
    if (auto* gameObject = dynamic_cast<engine::GameObject*>(object)) return gameObject;
    if (auto* component = dynamic_cast<engine::Component*>(object)) return component->get_gameObject();
    return nullptr;
}

// Recurses up to the root and appends names on the way back, so the root comes first: a Muzzle
// under Gun under Player gives "Player/Gun/Muzzle" with "/" as separator.
std::string MemoryInspector::GetHierarchyPath(const engine::GameObject* object, const std::string& separator) {
    if (object == nullptr) return {};
    const engine::Transform* parent = object->get_transform()->get_parent();
    if (parent == nullptr) return object->get_name();
    return GetHierarchyPath(parent->get_gameObject(), separator) + separator + object->get_name();
}

std::string MemoryInspector::GetObjectLabel(engine::Object* object) {
    if (object == nullptr) return {};
    const engine::GameObject* gameObject = GetGameObject(object);
    return gameObject != nullptr ? GetHierarchyPath(gameObject, kPathSeparator) : object->get_name();
}

// The factor is exactly 1/1024, so 1536 bytes give 1.5.
float MemoryInspector::BytesToKilobytes(std::int32_t bytes) { return static_cast<float>(bytes) * 0.0009765625f; }

std::string MemoryInspector::DescribeObject(const engine::Object* object) {
    if (object == nullptr) return {};
    const std::int64_t size = SizeOf(object);
    std::string sizeText;
    // Below one byte the text stays empty, unit included, but both separators are still written,
    // so the label remains the third field.
    if (size >= 1) {
        // BytesToKilobytes takes 32 bits, so larger sizes are capped first: anything from 2 GB up
        // shows as 2097152 KB instead of wrapping to a negative number.
        const auto clamped = static_cast<std::int32_t>(std::min<std::int64_t>(size, INT32_MAX));
        sizeText = engine::FormatNumber(BytesToKilobytes(clamped), "G") + kSizeUnit;
    }
    std::string text = object->GetTypeName() + kFieldSeparator + sizeText + kFieldSeparator +
                       GetObjectLabel(const_cast<engine::Object*>(object));
    if (const auto* texture = dynamic_cast<const engine::Texture2D*>(object)) {
        const FormatArg args[] = {texture->get_width(), texture->get_height(), texture->get_mipmapCount(),
                                  engine::NameOf(texture->get_format())};
        text += CompositeFormat::Format(kTexturePattern, args);
    }
    return text;
}

std::optional<std::string> MemoryInspector::DescribeRenderer(const engine::Renderer* renderer) {
    if (!IsAlive(renderer)) return std::nullopt;
    // Stays unset until a texture qualifies, so a renderer with nothing to list yields no line at
    // all. After that, each qualifying material adds its shader and texture to the same line.
    std::optional<std::string> text;
    for (const engine::Material* material : renderer->get_sharedMaterials()) {
        if (!IsAlive(material)) continue;
        const engine::Texture* texture = material->get_mainTexture();
        if (texture == nullptr) continue;
        if (get_LargeOnly() && SizeOf(texture) <= kLargeBytes) continue;
        if (!text) text = DescribeObject(renderer);
        *text += kFieldSeparator + DescribeObject(material->get_shader()) + kFieldSeparator + DescribeObject(texture);
    }
    return text;
}

// report objects

bool MemoryInspector::PassesReportFilter(const engine::Object* object) {
    if (!IsAlive(object)) return false;
    // With both switches off, every live object passes and its size is never measured.
    if (!get_SkipEmpty() && !get_LargeOnly()) return true;
    const std::int64_t size = SizeOf(object);
    // Reached when either switch is on. With largeOnly on, 102400 bytes pass and 102399 do not;
    // with skipEmpty alone, one byte is enough.
    if (size == 0) return false;
    return !get_LargeOnly() || size >= kLargeBytes;
}

// actions

void MemoryInspector::ReportByType() { WriteTypeSummary(AsObjects(GetReportObjects<engine::Object>())); }

void MemoryInspector::ReportRenderers() {
    DebugOptionBool& skipEmpty = get_SkipEmpty();
    DebugOptionBool& largeOnly = get_LargeOnly();
    const bool skipWas = static_cast<bool>(skipEmpty);
    const bool largeWas = static_cast<bool>(largeOnly);
    // Both size filters are lifted while gathering, because a renderer may be small itself and
    // still use a large texture. The snapshot filter continues to apply.
    skipEmpty.SetValue(false, true);
    largeOnly.SetValue(false, true);
    std::vector<engine::Object*> list = AsObjects(GetReportObjects<engine::Renderer>());
    // Must come before the lines are written: DescribeRenderer reads largeOnly again, this time to
    // judge the textures.
    skipEmpty.SetValue(skipWas, true);
    largeOnly.SetValue(largeWas, true);
    WriteRendererLines(std::move(list));
}

void MemoryInspector::SetDisabled(engine::Object& object, bool value) {
    // Colliders are behaviours here: one branch serves both kinds.
    if (auto* behaviour = dynamic_cast<engine::Behaviour*>(&object)) behaviour->set_enabled(!value);
}

// lists

bool MemoryInspector::CompareBySize(const engine::Object* a, const engine::Object* b) { return SizeOf(a) < SizeOf(b); }

// Builds both labels anew for each comparison, walking up the hierarchy for scene objects, so
// sorting a long list by name costs far more than its length suggests.
bool MemoryInspector::CompareByLabel(engine::Object* a, engine::Object* b) {
    return CompareLabels(GetObjectLabel(a), GetObjectLabel(b)) < 0;
}

int MemoryInspector::CompareLabels(const std::string& a, const std::string& b) { return TextCase::CompareAsRead(a, b); }

// Ascending by default, so the largest objects end up last in the log. Ties keep the order they
// were found in, and reversing flips them too: sizes 3a, 1b, 3c sort to 1b, 3a, 3c and reverse to
// 3c, 3a, 1b.
void MemoryInspector::SortObjects(std::vector<engine::Object*>& list) {
    if (get_AlternateOrder())
        std::stable_sort(list.begin(), list.end(), &CompareByLabel);
    else
        std::stable_sort(list.begin(), list.end(), &CompareBySize);
    if (get_ReverseOrder()) std::reverse(list.begin(), list.end());
}

// Takes its own copy of the list, so sorting leaves the caller's order alone. The total covers
// only objects that passed the report filter.
void MemoryInspector::WriteObjectLines(std::vector<engine::Object*> list) {
    SortObjects(list);
    for (const engine::Object* object : list)
        if (IsAlive(object)) DebugLog::Log(DescribeObject(object));
    WriteTotalSize(list);
}

void MemoryInspector::WriteTotalSize(const std::vector<engine::Object*>& list) {
    std::int64_t total = 0;
    for (const engine::Object* object : list)
        if (IsAlive(object)) total += SizeOf(object);
    const FormatArg args[] = {total};
    DebugLog::Log(CompositeFormat::Format(kTotalLinePattern, args));
}

void MemoryInspector::WriteTypeSummary(const std::vector<engine::Object*>& list) {
    // The map writes types in name order, whatever the sorting switches say.
    std::map<std::string, std::pair<std::int32_t, std::int32_t>> types;
    for (const engine::Object* object : list) {
        if (!IsAlive(object)) continue;
        // A type seen for the first time starts with both counters at zero. The names are
        // references into the map entry, so the additions below are kept: two objects of 100 and
        // 200 bytes end as 2 and 300.
        auto& [count, total] = types[object->GetTypeName()];
        count += 1;
        total += static_cast<std::int32_t>(SizeOf(object));
    }
    for (const auto& [type, counters] : types) {
        const FormatArg args[] = {type, counters.first, counters.second};
        DebugLog::Log(CompositeFormat::Format(kTypeLinePattern, args));
    }
}

// The sort goes by the renderer's own size or label, not by its textures. An entry that isn't a
// renderer becomes null in the cast, and DescribeRenderer then returns no line.
void MemoryInspector::WriteRendererLines(std::vector<engine::Object*> list) {
    SortObjects(list);
    for (engine::Object* object : list)
        if (const std::optional<std::string> line = DescribeRenderer(dynamic_cast<engine::Renderer*>(object)))
            DebugLog::Log(*line);
}

}  // namespace game
