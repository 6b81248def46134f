/*
 * Runs the input of a frame, from polling the source to raising the events nobody took. While it
 * polls, the source calls back into the touch methods, which update the records and queue events
 * on the crawler; the gesture recognisers then read the same records and may queue more. Only
 * after that does the crawler process its queue, asking FilterEvent and RaiseUnhandled here for
 * the subscribers' part. Awake must have run first, since the source and crawler are null until
 * then.
 */
#include "core/InputManager.h"

#include "core/InputCrawler.h"
#include "core/InputGesture.h"
#include "core/InputRouter.h"
#include "core/InputTrace.h"
#include "core/MouseInputSource.h"
#include "core/TouchInputSource.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistry.h"

namespace game {

// The flag exists only so that its initialiser runs the registration during static initialisation.
const bool InputManager::registered = [] {
    engine::TypeRegistry::Register<InputManager, engine::MonoBehaviour>("InputManager")
        .Field("inputBlocked", &InputManager::inputBlocked);
    return true;
}();

// events

InputManager::HandlerId InputManager::add_InputHandler(InputEventTargetsDelegate handler) {
    // Keep the returned id: std::function objects cannot be compared, so a handler cannot be found
    // again by its value.
    return inputHandler.Add(std::move(handler));
}

bool InputManager::remove_InputHandler(HandlerId id) {
    return inputHandler.Remove(id);
}

MulticastEvent<const InputEvent&, std::vector<InputResponse>&>::Connection InputManager::ConnectInputHandler(
    InputEventTargetsDelegate handler) {
    return inputHandler.Connect(std::move(handler));
}

InputManager::HandlerId InputManager::add_UnhandledInput(InputEventDelegate handler) {
    return unhandledInput.Add(std::move(handler));
}

bool InputManager::remove_UnhandledInput(HandlerId id) {
    return unhandledInput.Remove(id);
}

MulticastEvent<const InputEvent&>::Connection InputManager::ConnectUnhandledInput(InputEventDelegate handler) {
    return unhandledInput.Connect(std::move(handler));
}

// collaborators

InputSource* InputManager::get_Source() const {
    // Null before initialisation, so callers have to check it, as the recognisers do.
    return source.get();
}

InputCrawler* InputManager::get_Crawler() const {
    return crawler.get();
}

// touch changes

void InputManager::TouchBegan(int index) {
    TouchRecord& record = trackingState.get_Records().Get(index);
    // Levelling both positions keeps the distance from the record's previous touch out of the
    // first delta.
    record.previousPosition = record.position;
    record.delta = engine::Vector2::zero;
    Queue(InputEventKind::Down, index);
}

void InputManager::TouchEnded(int index) {
    TouchRecord& record = trackingState.get_Records().Get(index);
    record.previousPosition = record.position;
    record.delta = engine::Vector2::zero;
    Queue(InputEventKind::Up, index);
}

void InputManager::TouchMoved(int index) {
    TouchRecord& record = trackingState.get_Records().Get(index);
    // The source must have stored the new position before this call: from (10,10) to (13,14) the
    // delta is (3,4). The previous position is left as it is here.
    record.delta = record.position - record.previousPosition;
    Queue(InputEventKind::Moved, index);
}

void InputManager::Queue(int kind, int index) {
    const TouchRecord& record = trackingState.get_Records().Get(index);
    // Without a crawler the event is dropped silently; the record changes made by the caller
    // remain.
    if (InputCrawler* target = crawler.get())
        target->Enqueue(InputEvent(kind, record.fingerId, record.position.x, record.position.y));
}

// crawler services

std::optional<std::vector<InputResponse>> InputManager::FilterEvent(const InputEvent& event) {
    // An empty optional means nobody was asked, whereas an empty list means the handlers were
    // asked and gave no response.
    if (!inputHandler.HasSubscribers()) return std::nullopt;
    std::vector<InputResponse> responses;
    // All handlers share this one list, so a later one sees and can alter what earlier ones
    // answered.
    inputHandler.Invoke(event, responses);
    return responses;
}

void InputManager::RaiseUnhandled(const InputEvent& event) {
    if (unhandledInput.HasSubscribers()) unhandledInput.Invoke(event);
}

// focus and roots

void InputManager::SetFocusObject(engine::GameObject* object) {
    // Without a crawler the request is lost, not kept for later; the same holds for the other
    // three forwarding methods below.
    if (InputCrawler* target = crawler.get()) (void)target->get_focus().Set(object);
}

void InputManager::ClearFocusObject(engine::GameObject* object) {
    if (InputCrawler* target = crawler.get()) (void)target->get_focus().Clear(object);
}

void InputManager::SetInputRoot(engine::GameObject* object, int priority, int mode) {
    if (InputCrawler* target = crawler.get()) target->get_roots().SetRoot(object, priority, mode);
}

void InputManager::RemoveInputRoot(engine::GameObject* object, int priority) {
    if (InputCrawler* target = crawler.get()) target->get_roots().RemoveRoot(object, priority);
}

// messages

void InputManager::Awake() {
    // The components the manager requires come with it, as the scene carries them.
    engine::GameObject* self = get_gameObject();
    // Both must exist before Initialise, which uses the crawler without a null check.
    if (self->GetComponent<InputCrawler>() == nullptr) (void)self->AddComponent<InputCrawler>();
    if (self->GetComponent<InputTrace>() == nullptr) (void)self->AddComponent<InputTrace>();
    MonoSingleton<InputManager>::Awake();
    Initialise();
}

void InputManager::Initialise() {
    // A second pass would add another input source and wipe the tracking state of touches in
    // progress.
    if (initialized) return;
    engine::GameObject* self = get_gameObject();
    crawler = self->GetComponent<InputCrawler>();
    crawler->set_trace(self->GetComponent<InputTrace>());
    if (self->GetComponent<InputRouter>() == nullptr) (void)self->AddComponent<InputRouter>();
    const engine::RuntimePlatform platform = engine::Application::get_platform();
    if (platform == engine::RuntimePlatform::IPhonePlayer || platform == engine::RuntimePlatform::Android)
        source = self->AddComponent<TouchInputSource>();
    else
        source = self->AddComponent<MouseInputSource>();
    // Reset comes before the source starts, so that nothing the source sets up in the state is
    // wiped.
    trackingState.Reset();
    if (InputSource* added = source.get()) added->Initialise();
    initialized = true;
}

void InputManager::Update() {
    InputSource* polled = source.get();
    // Blocking freezes the state as it stands: records, gesture lock and events already queued
    // stay untouched until a later unblocked frame.
    if (polled == nullptr || inputBlocked) return;
    polled->Poll(trackingState);

    const int touches = polled->GetTouchCount();
    // This has to precede the recognisers: a stroke recogniser returns at once while locked, so it
    // could not drop its old samples on the frame the last finger lifts.
    if (touches == 0) trackingState.ClearGestureLock();
    // With no finger or several fingers the last single-finger position is kept.
    if (touches == 1) trackingState.primaryPosition = trackingState.get_Records().Get(0).position;
    // The components are looked up anew each frame, so added recognisers need no registration
    // here. Order counts: a stroke that sets the lock silences the stroke recognisers after it in
    // the same frame.
    for (InputGesture* gesture : GetComponents<InputGesture>())
        if (std::optional<InputEvent> event = gesture->Recognize(trackingState, *this))
            if (InputCrawler* target = crawler.get()) target->Enqueue(*event);

    if (InputCrawler* target = crawler.get()) {
        target->ProcessQueue();
        target->FlushUnhandled();
    }
}

}  // namespace game
