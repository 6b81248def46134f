/*
 * Describes the sound records to the type registry and runs loaded themes. Initialize opens a
 * handle for each usable event and clip, files them by event name, then fills the gaps from the
 * parent theme and takes a reference on it. Update and SetPaused pass from the theme through its
 * active events to their playing instances. Unload stops the instances first, then releases the
 * parent and disposes the theme's own handles. Inherited handles are shared, so the reference
 * count is what keeps a parent loaded while children use it.
 */
#include "presentation/SoundTheme.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "content/ContentFieldAttributes.h"
#include "content/ContentStore.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "presentation/DeviceQuality.h"
#include "presentation/TSoundThemeEventClip.h"
#include "presentation/TSoundThemeManager.h"

namespace game {

namespace {

// Handles made and not yet disposed, summed over all themes; it changes only in MakeHandle and
// DisposeHandle, so handles must pass through both for the count to hold.
int openHandles = 0;

// Clip fields come from the device's resources, in the first load group.
InspectorFieldAttribute ClipField() { return InspectorFieldAttribute().set_UseDeviceResource(true).set_LoadGroups(1); }

// A hint for the editor only: no load group, as on an unmarked field.
InspectorFieldAttribute Tip(std::string text) {
    return InspectorFieldAttribute().set_Tooltip(std::move(text)).set_LoadGroups(0);
}

constexpr const char* kDistanceTip = "Only uses positive numbers and Max needs to be larger than Min.";

// An event's key is picked from the enumeration of sound event names.
ContentSelectorAttribute SoundEventKeySelector() {
    return ContentSelectorAttribute(InspectorFieldAttribute::DefaultWidth, "ContentEnumEntry",
                                    TSoundThemeEvent::kKeyEnumeration);
}

// The editor lists the sound records under one category.
void MarkAudioRecord(const char* name) { ContentTypeAttribute::Attach(name, ContentTypeAttribute(name, "Audio")); }

template <class T>
std::shared_ptr<ContentAsset<T>> MakeHandle(const std::string& path) {
    ++openHandles;
    return std::make_shared<ContentAsset<T>>(path);
}

template <class T>
void DisposeHandle(const std::shared_ptr<ContentAsset<T>>& handle) {
    // A null or already disposed handle is skipped, so the count drops once per handle even if it
    // is passed here again.
    if (!handle || handle->get_Handle().get_IsDisposed()) return;
    handle->Dispose();
    --openHandles;
}

}  // namespace

const bool TSoundBus::registered = [] {
    engine::TypeRegistry::Register<TSoundBus, engine::Object>("TSoundBus")
        .Field("Key", &TSoundBus::Key)
        .Field("PauseWithGameplay", &TSoundBus::PauseWithGameplay)
        .With<InspectorFieldAttribute>(Tip("Should sound events on this bus pause when gameplay is paused?"));
    MarkAudioRecord("TSoundBus");
    return true;
}();

const bool TSoundThemeClip::registered = [] {
    engine::TypeRegistry::Register<TSoundThemeClip, engine::Object>("TSoundThemeClip")
        .Field("Key", &TSoundThemeClip::Key)
        .Field("Clip", &TSoundThemeClip::Clip)
        .With<InspectorFieldAttribute>(ClipField())
        .Field("Redirect", &TSoundThemeClip::Redirect)
        .With<ContentReferenceAttribute>("TSoundThemeEvent", true)
        .Field("Weight", &TSoundThemeClip::Weight)
        .Field("LegacyDeviceExcluded", &TSoundThemeClip::LegacyDeviceExcluded)
        .Field("LoadOnDemand", &TSoundThemeClip::LoadOnDemand);
    MarkAudioRecord("TSoundThemeClip");
    return true;
}();

// Each With applies to the field named just before it, so a new field must not be put between a
// field and its attributes.
const bool TSoundThemeEvent::registered = [] {
    engine::TypeRegistry::Register<TSoundThemeEvent, engine::Object>("TSoundThemeEvent")
        .Field("Key", &TSoundThemeEvent::Key)
        .With<ContentSelectorAttribute>(SoundEventKeySelector())
        .Field("Clip", &TSoundThemeEvent::Clip)
        .With<InspectorFieldAttribute>(ClipField())
        .Field("Clips", &TSoundThemeEvent::Clips)
        .With<ContentReferenceAttribute>("TSoundThemeClip", true)
        .Field("Volume", &TSoundThemeEvent::Volume)
        .With<ContentDefaultAttribute>(1.0f)
        .Field("Pitch", &TSoundThemeEvent::Pitch)
        .With<ContentDefaultAttribute>(1.0f)
        .Field("Pan", &TSoundThemeEvent::Pan)
        .With<InspectorFieldAttribute>(Tip("-1 to 1, Unity default is 0."))
        .Field("PitchRandom", &TSoundThemeEvent::PitchRandom)
        .Field("SkipChance", &TSoundThemeEvent::SkipChance)
        .Field("VoiceLimit", &TSoundThemeEvent::VoiceLimit)
        .With<InspectorFieldAttribute>(Tip("0 = no limit, less than zero keeps the oldest and don't play the newest, "
                                           "more than zero plays the newest and kills the oldest."))
        .Field("Loop", &TSoundThemeEvent::Loop)
        .Field("MinDistance", &TSoundThemeEvent::MinDistance)
        .With<InspectorFieldAttribute>(Tip(kDistanceTip))
        .Field("MaxDistance", &TSoundThemeEvent::MaxDistance)
        .With<InspectorFieldAttribute>(Tip(kDistanceTip))
        .Field("LogarithmicRolloff", &TSoundThemeEvent::LogarithmicRolloff)
        .Field("Delay", &TSoundThemeEvent::Delay)
        .Field("IgnoreListenerPause", &TSoundThemeEvent::IgnoreListenerPause)
        .Field("FadeIn", &TSoundThemeEvent::FadeIn)
        .Field("FadeOut", &TSoundThemeEvent::FadeOut)
        .Field("Spread", &TSoundThemeEvent::Spread)
        .With<InspectorFieldAttribute>(Tip("0 to 360, Unity default is 0."))
        .Field("Doppler", &TSoundThemeEvent::Doppler)
        .With<ContentDefaultAttribute>(1.0f)
        .With<InspectorFieldAttribute>(Tip("0 to 5, Unity default is 1."))
        .Field("Voice", &TSoundThemeEvent::Voice)
        .With<InspectorFieldAttribute>(Tip("A TSoundThemePlayer can only play one voice event at a time."))
        .Field("Priority", &TSoundThemeEvent::Priority)
        .With<ContentDefaultAttribute>(std::int32_t{128})
        .With<InspectorFieldAttribute>(Tip("0 = highest and 255 = lowest, Unity default is 128."))
        .Field("Bus", &TSoundThemeEvent::Bus)
        .With<ContentReferenceAttribute>("TSoundBus", true)
        .Field("LegacyDeviceExcluded", &TSoundThemeEvent::LegacyDeviceExcluded);
    MarkAudioRecord("TSoundThemeEvent");
    return true;
}();

const bool TSoundTheme::registered = [] {
    engine::TypeRegistry::Register<TSoundTheme, engine::Object>("TSoundTheme")
        .Field("Key", &TSoundTheme::Key)
        .Field("Parent", &TSoundTheme::Parent)
        .With<ContentReferenceAttribute>("TSoundTheme", true)
        .Field("Events", &TSoundTheme::Events)
        .With<ContentReferenceAttribute>("TSoundThemeEvent", true)
        .Field("Persistent", &TSoundTheme::Persistent);
    MarkAudioRecord("TSoundTheme");
    return true;
}();

// ---------------------------------------------------------------------------
// TSoundThemeEvent

void TSoundThemeEvent::Attach(const engine::Object* owner) {
    // The owner is a plain pointer to the theme that loaded the event, and stays that theme when a
    // child inherits the event. Without a manager BusIndex keeps its earlier value.
    Owner = owner;
    if (TSoundThemeManager* manager = TSoundThemeManager::get_Instance())
        BusIndex = manager->GetBusIndex(Bus.get_Name());
}

// Not a pure query: a positive VoiceLimit may stop a running instance to make room, so call it
// only when about to play.
bool TSoundThemeEvent::CanPlay() {
    if (engine::Random::get_value() < SkipChance) return false;
    if (VoiceLimit == 0) return true;
    const auto count = static_cast<std::int32_t>(Instances.size());
    if (VoiceLimit > 0) {
        // With VoiceLimit 3 and three instances, the front one is stopped and the new one may
        // play; only one is stopped per call. With -3 the last line refuses the fourth, since 3 <
        // 3 is false, and nothing is stopped.
        if (count >= VoiceLimit && Instances.front()) Instances.front()->Stop();
        return true;
    }
    return count < -VoiceLimit;
}

void TSoundThemeEvent::Update() {
    // A child theme and its parent both list an inherited event they have
    // started: the second step of a frame would run its delays and fades twice.
    const int frame = engine::Time::get_frameCount();
    if (frame == steppedFrame) return;
    steppedFrame = frame;
    // Walking backwards means that erasing entry i does not shift the entries still to be stepped.
    for (std::size_t i = Instances.size(); i-- > 0;) {
        // Keep the instance alive through its own step: a finish may drop it.
        const std::shared_ptr<TSoundThemeEventClip> instance = Instances[i];
        instance->Update();
        // The step may already have taken the instance out of the list. Checking both the size and
        // the identity at i keeps the erase from hitting a different instance that moved into that
        // place.
        if (instance->get_Source() == nullptr && i < Instances.size() && Instances[i] == instance)
            Instances.erase(Instances.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TSoundThemeEvent::SetPaused(bool pause) {
    // A copy is walked, so a change to Instances during a pause call cannot break the loop.
    const auto instances = Instances;
    for (const auto& instance : instances) instance->SetPaused(pause);
}

void TSoundThemeEvent::StopAllImmediately() {
    while (!Instances.empty()) {
        const std::shared_ptr<TSoundThemeEventClip> instance = Instances.back();
        // Removed before Finish, so the loop shrinks the list by itself whatever Finish does to
        // it; the local pointer keeps the instance alive for the call.
        Instances.pop_back();
        instance->Finish();
    }
}

// ---------------------------------------------------------------------------
// TSoundTheme

int TSoundTheme::get_OpenHandleCount() { return openHandles; }

void TSoundTheme::Initialize() {
    const bool legacy = DeviceQuality::IsLegacyDevice();
    const engine::TypeInfo& clipType = engine::TypeRegistry::Get<TSoundThemeClip>();
    const engine::TypeInfo& eventType = engine::TypeRegistry::Get<TSoundThemeEvent>();
    // With no event folder or no store the theme gets no events of its own, but it still becomes
    // initialized and can inherit from a parent.
    if (!ContentFolder::IsInvalid(Events) && ContentStore::get_Instance() != nullptr) {
        const std::string folder = Events.ToString();
        for (const std::string& recordName : ContentStore::GetNames(&eventType, folder, false)) {
            const std::shared_ptr<TSoundThemeEvent> listed = ContentStore::LoadRecord<TSoundThemeEvent>(folder, recordName);
            // The first load only serves to read the key. The handle below is opened under the
            // key's name, which may differ from the name of the listed record.
            if (!listed || ContentPath::IsInvalid(listed->Key)) continue;
            const std::string name = listed->Key.get_Name();
            // The first record with a given key wins; later ones in the folder are ignored.
            if (EventsByName.count(name) != 0) continue;
            SoundEventHandle handle = MakeHandle<TSoundThemeEvent>(ContentStore::MakePath(folder, name));
            const std::shared_ptr<TSoundThemeEvent> event = handle->get_Record();
            // An event left out here is never put in the maps, so a parent's event of the same
            // name can still be inherited below.
            if (!event || (legacy && event->LegacyDeviceExcluded)) {
                DisposeHandle(handle);
                continue;
            }
            handle->Load(ContentAsset<TSoundThemeEvent>::Callback());
            event->Attach(this);
            EventsByName[name] = std::move(handle);
            ownEventNames.push_back(name);

            std::vector<SoundClipHandle> clips;
            if (!ContentFolder::IsInvalid(event->Clips)) {
                const std::string clipFolder = event->Clips.ToString();
                for (const std::string& clipName : ContentStore::GetNames(&clipType, clipFolder, false)) {
                    SoundClipHandle clip = MakeHandle<TSoundThemeClip>(ContentStore::MakePath(clipFolder, clipName));
                    const std::shared_ptr<TSoundThemeClip> record = clip->get_Record();
                    if (!record || (legacy && record->LegacyDeviceExcluded)) {
                        DisposeHandle(clip);
                        continue;
                    }
                    // An on-demand clip is still listed with its handle; only the load is left out
                    // here.
                    if (!record->LoadOnDemand) clip->Load(ContentAsset<TSoundThemeClip>::Callback());
                    clips.push_back(std::move(clip));
                }
            }
            // Stored even when empty. HasClips then answers true for an event without a clip
            // folder, and the empty list keeps the parent's clips for that name from being merged
            // in.
            ClipsByName[name] = std::move(clips);
            ownClipNames.push_back(name);
        }
    }
    Initialized = true;

    if (ContentPath::IsInvalid(Parent)) return;
    TSoundThemeManager* manager = TSoundThemeManager::get_Instance();
    ParentTheme = manager != nullptr ? manager->GetTheme(Parent) : nullptr;
    // A theme naming itself as parent is treated as having none; otherwise it would hold a
    // reference on itself and the parent walks in HasClips and HasEvent would not end.
    if (ParentTheme == nullptr || ParentTheme == this) {
        ParentTheme = nullptr;
        return;
    }
    // try_emplace leaves existing names alone, so the theme's own entries override the parent's.
    // If the parent has A and B and this theme has B, it gains only A. Whatever the parent had
    // itself inherited comes along in the same pass.
    for (const auto& [name, clips] : ParentTheme->ClipsByName) ClipsByName.try_emplace(name, clips);
    for (const auto& [name, handle] : ParentTheme->EventsByName) EventsByName.try_emplace(name, handle);
    // Paired with the ReleaseReference in Unload. It is reached only when a parent was really
    // taken, and ParentTheme is non-null in just that case.
    ParentTheme->AddReference();
}

void TSoundTheme::Unload() {
    // Cleared first, so a ReleaseReference arriving during the unload cannot start a second one.
    Initialized = false;
    const std::vector<std::shared_ptr<TSoundThemeEvent>> active = std::move(ActiveEvents);
    ActiveEvents.clear();
    // Playing instances must end before any handle is disposed, including the parent's, which may
    // go in the release just below.
    for (const auto& event : active) event->StopAllImmediately();
    TSoundTheme* parent = ParentTheme;
    ParentTheme = nullptr;
    // May unload the parent at once if this was its last reference, and that in turn releases the
    // parent's own parent.
    if (parent != nullptr) parent->ReleaseReference();
    // Only what this theme made is disposed; inherited handles are the parent's.
    for (const std::string& name : ownClipNames) {
        const auto found = ClipsByName.find(name);
        if (found == ClipsByName.end()) continue;
        for (const SoundClipHandle& clip : found->second) DisposeHandle(clip);
    }
    for (const std::string& name : ownEventNames) {
        const auto found = EventsByName.find(name);
        if (found != EventsByName.end()) DisposeHandle(found->second);
    }
    ownClipNames.clear();
    ownEventNames.clear();
    ClipsByName.clear();
    EventsByName.clear();
}

void TSoundTheme::Update() {
    // Copied, so events registered while the step runs do not disturb the loop; they get their
    // first step in a later update.
    const std::vector<std::shared_ptr<TSoundThemeEvent>> active = ActiveEvents;
    for (const auto& event : active) event->Update();
}

void TSoundTheme::SetPaused(bool pause, std::int32_t busMask) {
    for (const auto& event : ActiveEvents) {
        // Bus index 3 gives bit 8, so a mask of 9 reaches buses 0 and 3. The & 31 keeps the shift
        // in range: index 33 shares bit 1, and -1 becomes bit 31.
        const std::uint32_t bit = 1u << (static_cast<std::uint32_t>(event->get_BusIndex()) & 31u);
        if ((static_cast<std::uint32_t>(busMask) & bit) != 0) event->SetPaused(pause);
    }
}

void TSoundTheme::RegisterEvent(const std::shared_ptr<TSoundThemeEvent>& event) {
    if (event == nullptr) return;
    // An event is listed once however often it is started; it stays listed until the theme
    // unloads, even with no instance left.
    if (std::find(ActiveEvents.begin(), ActiveEvents.end(), event) == ActiveEvents.end()) ActiveEvents.push_back(event);
}

// Without searchParents only this theme's map is checked, but after Initialize that map also holds
// the names merged from the parent.
bool TSoundTheme::HasClips(const std::string& name, bool searchParents) const {
    for (const TSoundTheme* theme = this; theme != nullptr; theme = searchParents ? theme->ParentTheme : nullptr)
        if (theme->ClipsByName.count(name) != 0) return true;
    return false;
}

bool TSoundTheme::HasEvent(const std::string& name, bool searchParents) const {
    for (const TSoundTheme* theme = this; theme != nullptr; theme = searchParents ? theme->ParentTheme : nullptr)
        if (theme->EventsByName.count(name) != 0) return true;
    return false;
}

void TSoundTheme::ReleaseReference() {
    --References;
    // A persistent theme stays loaded at zero references, and one already unloading is skipped
    // through Initialized.
    if (References < 1 && Initialized && !Persistent) Unload();
}

}  // namespace game
