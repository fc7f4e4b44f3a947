#pragma once

namespace engine {

class Input;
class Scene;

// Routes pointer input to the interface first, then to the game view. Can be switched off.
class EventSystem {
public:
    void Process(Input& input, Scene& scene);
};

}  // namespace engine
