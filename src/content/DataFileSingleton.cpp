#include "content/DataFileSingleton.h"

namespace game {

DataFileLog::DataFileLog() {
    InitLogger("DataFileSingleton");
}

}  // namespace game
