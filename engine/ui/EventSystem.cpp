#include "engine/ui/EventSystem.h"

namespace engine {

void EventSystem::Process(Input&, Scene&) {}

}  // namespace engine
