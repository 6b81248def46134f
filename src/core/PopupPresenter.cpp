/*
 * Shows queued popups one at a time. Update runs Tick at most once a second; Tick takes the next
 * request while Idle, loads its prefab and hands the instance to OnPopupLoaded, which applies the
 * request and starts the show transition. The transition's end moves the state to Displayed, a
 * later Tick starts hiding, and the return to Idle destroys the popup. Without a transition the
 * Showing and Hiding states are skipped. The queue and the enabled flag are static, so requests
 * can be queued before a presenter exists.
 */
#include "core/PopupPresenter.h"

#include <algorithm>

#include "content/ContentEntry.h"
#include "content/ContentKind.h"
#include "content/ContentLoader.h"
#include "content/ContentRequest.h"
#include "core/TransformUtils.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"
#include "gamedata/GameDatabase.h"
#include "gamedata/PopupDefinition.h"
#include "vromi/VromiTransitionTweener.h"

namespace game {

const bool PopupPresenter::registered = [] {
    engine::TypeRegistry::Register<PopupPresenter, engine::MonoBehaviour>("PopupPresenter")
        .Field("popupParent", &PopupPresenter::popupParent)
        .Field("transition", &PopupPresenter::transition);
    return true;
}();

std::deque<std::shared_ptr<PopupRequest>>& PopupPresenter::Queue() {
    static std::deque<std::shared_ptr<PopupRequest>> queue;
    // Process-wide within one engine run: a new run (a new game in the same
    // process) starts with nothing queued and the presenter off.
    static std::uint64_t run = 0;
    // The reset happens lazily, on the first access in a new run, so the queue has to be reached
    // through this function and not kept by reference across runs.
    if (run != engine::Engine::get_runNumber()) {
        run = engine::Engine::get_runNumber();
        queue.clear();
        enabled = false;
    }
    return queue;
}

void PopupPresenter::Enqueue(std::shared_ptr<PopupRequest> request) {
    if (request != nullptr) Queue().push_back(std::move(request));
}

void PopupPresenter::ResetQueue() {
    Queue().clear();
    enabled = false;
}

// On the device and, for a bundle, open.
bool PopupPresenter::IsEntryReady(const ContentEntry& entry) {
    if (!entry.get_IsAvailable()) return false;
    return entry.get_Kind() != ContentKind::Bundle || entry.get_IsLoaded();
}

double PopupPresenter::Now() {
    return static_cast<double>(engine::Time::get_realtimeSinceStartup());
}

void PopupPresenter::Awake() {
    MonoSingleton<PopupPresenter>::Awake();
    engine::Object::DontDestroyOnLoad(get_gameObject());
}

void PopupPresenter::Start() {
    if (transition.get() == nullptr) transition = GetComponent<VromiTransitionTweener>();
    VromiTransitionTweener* tweener = transition.get();
    if (tweener == nullptr) return;
    // A finish with direction 0 arriving from the initial hide below changes nothing, because the
    // state is already Idle.
    transitionFinished = tweener->finished.Connect([this](int direction) { OnTransitionFinished(direction); });
    // The popup area starts hidden.
    (void)tweener->Play(0, false);
    tweener->JumpToEnd();
}

void PopupPresenter::Update() {
    const double now = Now();
    // The clock is read once, so the next tick falls at least a second after this one began,
    // however long Tick takes.
    if (nextTick > now) return;
    Tick();
    nextTick = now + 1.0;
}

void PopupPresenter::Tick() {
    switch (state) {
        case Idle: {
            // Queue() has to be evaluated before enabled, since its reset for a new run also turns
            // enabled off. The state stays Idle while a prefab loads, so it is the current check
            // that keeps a second request from being taken meanwhile.
            if (Queue().empty() || !enabled || current != nullptr) return;
            current = Queue().front();
            Queue().pop_front();
            definition = GameDatabase::get_Exists()
                             ? GameDatabase::get_Instance().GetPopupDefinition(current->get_PopupId())
                             : nullptr;
            if (definition == nullptr) {
                engine::Debug::LogWarning("PopupPresenter drops '" + current->ToString() + "': no popup '" +
                                          current->get_PopupId() + "' in the game data");
                current = nullptr;
                return;
            }
            // The callback may run before LoadPrefab returns, so current and definition must be
            // set by now.
            LoadPrefab(definition->get_PrefabPath(), [this](engine::GameObject* popup) { OnPopupLoaded(popup); });
            return;
        }
        case Displayed:
            // The hide time is tested only on ticks: a popup due at 13.2 with ticks at 13.0 and
            // 14.0 begins to hide at 14.0.
            if (current == nullptr || !(hideTime < Now())) return;
            if (transition.get() == nullptr) {
                SetState(Idle);
            } else {
                // The state is set before Play, so that a finish reported from inside Play would
                // move Hiding on to Idle and not be overwritten afterwards.
                SetState(Hiding);
                (void)transition->Play(0, false);
            }
            return;
        default:
            return;  // the transition's end moves on
    }
}

void PopupPresenter::OnPopupLoaded(engine::GameObject* popup) {
    instance = popup;
    // A failed load leaves the state Idle, so dropping current is enough to let the next tick take
    // the next request.
    if (popup == nullptr) {
        current = nullptr;
        definition = nullptr;
        return;
    }
    if (current != nullptr) current->Apply(popup);
    if (transition.get() == nullptr) {
        SetState(Displayed);
    } else {
        SetState(Showing);
        (void)transition->Play(1, false);
    }
}

void PopupPresenter::OnTransitionFinished(int direction) {
    if (direction == 0) SetState(Idle);
    if (direction == 1) SetState(Displayed);
}

void PopupPresenter::SetState(int value) {
    if (value == state) return;
    state = value;
    // The display time counts from the end of the show transition, not from the load. A negative
    // duration counts as zero.
    if (state == Displayed && definition != nullptr)
        hideTime = Now() + std::max(0.0, static_cast<double>(definition->get_DisplaySeconds()));
    if (state == Idle) Clear();
}

void PopupPresenter::Clear() {
    // The popup may already have been destroyed elsewhere; the reference then yields null and
    // there is nothing to destroy.
    if (engine::GameObject* popup = instance.get()) engine::Object::Destroy(popup);
    instance = nullptr;
    current = nullptr;
}

engine::GameObject* PopupPresenter::InstantiateLoaded(const std::string& path) {
    auto* prefab = dynamic_cast<engine::GameObject*>(
        ContentLoader::Load(path, &engine::TypeRegistry::Get<engine::GameObject>(), ContentLoader::kBuiltInResources));
    // The cast gives null both when nothing was loaded and when the asset is not a GameObject.
    if (prefab == nullptr) {
        engine::Debug::LogWarning("PopupPresenter could not load the popup prefab '" + path + "'");
        return nullptr;
    }
    auto* popup = engine::Object::Instantiate(prefab);
    if (popup != nullptr && popupParent.get() != nullptr)
        TransformUtils::SetParent(popupParent, engine::Ref<engine::GameObject>(popup), true);
    return popup;
}

// Reports through completed, with null on failure. The call comes at once, except when the entry
// must first be downloaded.
void PopupPresenter::LoadPrefab(const std::string& path, const Loaded& completed) {
    if (path.empty()) {
        completed(nullptr);
        return;
    }
    if (!ContentLoader::IsResourcesMode()) {
        // The entry is looked up by its asset name if the path has one, else by the path itself,
        // while instantiation still uses the path.
        const std::string assetName = ContentLoader::GetEntryAssetName(path);
        const std::shared_ptr<ContentEntry> entry = ContentLoader::FindEntryOfType(
            assetName.empty() ? path : assetName, &engine::TypeRegistry::Get<engine::GameObject>());
        if (entry != nullptr && !IsEntryReady(*entry)) {
            if (!entry->get_IsAvailable() && !entry->get_IsDownloading()) {
                // The presenter can be destroyed while the download runs. The callback passed in
                // by Tick holds a plain this pointer, so the reference has to be checked before
                // completed is called.
                const engine::Ref<PopupPresenter> self = this;
                entry->Download(
                    [self, path, completed](ContentEntry& fetched, ContentRequest& request) {
                        if (self.get() == nullptr) return;
                        if (request.get_Status() != ContentRequestStatus::Ok) {
                            completed(nullptr);
                            return;
                        }
                        (void)fetched.BeginLoad({});
                        completed(self->InstantiateLoaded(path));
                    },
                    {}, 0, false);
                return;
            }
            // Busy, or on the device but not open: finish it (a bundle opens) and go on.
            (void)entry->BeginLoad({});
        }
    }
    completed(InstantiateLoaded(path));
}

}  // namespace game
