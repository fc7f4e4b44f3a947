#include "app/GameVersion.h"

namespace app {

const char* GameVersion() { return HEARTHOLD_VERSION; }

}  // namespace app
