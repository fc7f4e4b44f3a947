/*
 * Returns the version text and the content path that the build's macros set.
 */
#include "app/GameVersion.h"

namespace app {

const char* GameVersion() {
    return HEARTHOLD_VERSION;
}
const char* InstalledContentDirectory() {
    return HEARTHOLD_CONTENT_DIR;
}

}  // namespace app
