/*
 * Logs the engine callbacks a component receives, with its object's name and the frame number, and
 * can end the run after a set time.
 */
#include "main/MessageLogger.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistry.h"

namespace runner {

namespace {
// Registers the type during static initialisation, before any scene is loaded; the bool exists
// only to run the lambda.
const bool registered = [] {
    engine::TypeRegistry::Register<MessageLogger, engine::MonoBehaviour>("MessageLogger")
        .Field("quitAfterSeconds", &MessageLogger::quitAfterSeconds)
        .Method("QuitNow", &MessageLogger::QuitNow);
    return true;
}();
}  // namespace

void MessageLogger::Note(const std::string& message) {
    engine::Debug::Log("'" + get_gameObject()->get_name() + "' " + message + " at frame " +
                       std::to_string(engine::Time::get_frameCount()), this);
}

void MessageLogger::Awake() { Note("Awake"); }

void MessageLogger::OnEnable() {
    Note("OnEnable");
    // The string is the method name registered above, so the two must change together. Zero or a
    // negative time schedules nothing.
    if (quitAfterSeconds > 0.0f) Invoke("QuitNow", quitAfterSeconds);
}

void MessageLogger::Start() { Note("Start"); }

void MessageLogger::Update() {
    // Counts each update but logs only the first; OnApplicationQuit reports the total.
    if (++updateCount == 1) Note("first Update");
}

void MessageLogger::OnApplicationQuit() { Note("OnApplicationQuit after " + std::to_string(updateCount) + " updates"); }

void MessageLogger::OnDisable() { Note("OnDisable"); }

void MessageLogger::OnDestroy() { Note("OnDestroy"); }

void MessageLogger::QuitNow() {
    Note("quitting");
    engine::Application::Quit();
}

}  // namespace runner
