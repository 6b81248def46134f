#pragma once

#include <string>

#include "core/PersistentMonoSingleton.h"

namespace game {

// The receiver of URLs the application is asked to open: the native side
// sends each one to the object named kObjectName, method kMethodName. A URL
// that carries an action payload is carried out at once when an interruption
// may show now; otherwise it is dropped, not queued. Lives for the whole run.
class UrlActionReceiver : public PersistentMonoSingleton<UrlActionReceiver> {
public:
    static constexpr const char* kObjectName = "CustomURL";
    static constexpr const char* kMethodName = "OpenURL";

    UrlActionReceiver() = default;

    // Creates the receiver once and gives its object the receiver's name.
    static UrlActionReceiver* EnsureCreated();

    // The message handler: never lets an error out.
    void OpenURL(const std::string& text);

private:
    static const bool registered;
};

}  // namespace game
