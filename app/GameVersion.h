#pragma once

namespace app {

// The version string shown by --version and written into reports.
const char* GameVersion();

}  // namespace app
