#pragma once

namespace engine {

// Touches, pointer, wheel and keys of the current frame, read from a backend.
class Input {
public:
    void BeginFrame();
};

}  // namespace engine
