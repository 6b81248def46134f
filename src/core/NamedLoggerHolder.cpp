/*
 * Constructing the holder passes kLoggerName to InitLogger, nothing more.
 */
#include "core/NamedLoggerHolder.h"

namespace game {

NamedLoggerHolder::NamedLoggerHolder() { InitLogger(kLoggerName); }

}  // namespace game
