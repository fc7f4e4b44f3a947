#include "engine/anim/AnimatorController.h"

namespace engine {

std::int32_t AnimatorController::FindParameter(AnimatorId id) const {
    // Controllers hold a handful of parameters: a scan of packed ids beats any map.
    for (std::size_t i = 0; i < parameterIds_.size(); ++i) {
        if (parameterIds_[i] == id)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

std::int32_t AnimatorController::FindState(AnimatorId id) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].id == id)
            return static_cast<std::int32_t>(i);
    }
    return -1;
}

}  // namespace engine
