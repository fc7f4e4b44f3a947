#pragma once

namespace app {

// The version string shown by --version and stored in saves.
const char* GameVersion();
// The content that ships with this build.
const char* InstalledContentDirectory();

}  // namespace app
