#include "content/CachedDataFileSingleton.h"

namespace game {

CachedDataFileLog::CachedDataFileLog() {
    InitLogger("CachedDataFileSingleton");
}

}  // namespace game
