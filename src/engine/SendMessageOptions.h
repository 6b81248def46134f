#pragma once

namespace engine {

// Whether a message sent by name must find a method (an error is logged when none does).
enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

}  // namespace engine
