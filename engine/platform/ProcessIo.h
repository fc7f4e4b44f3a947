#pragma once

#include <cstdint>
#include <fstream>
#include <string>

namespace engine {

// Bytes this process has handed to write(2) so far (the "wchar" of /proc/self/io): what a phone's
// flash would be asked to take, whatever the page cache later makes of it. 0 where the system does
// not say.
inline std::uint64_t BytesWrittenSoFar() {
    std::ifstream io("/proc/self/io");
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value) {
        if (name == "wchar:")
            return value;
    }
    return 0;
}

}  // namespace engine
