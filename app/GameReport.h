#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace app {

// The end-of-run summary that --report prints: where the game stands and how long it ran.
std::string GameReport(const engine::Engine& engine, std::uint64_t frames);

}  // namespace app
