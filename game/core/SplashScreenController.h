#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/LoadingManager.h"

namespace game {

// The first screen: once it runs, it has the loading manager load the first level of its
// collection behind its own loading screen.
class SplashScreenController : public engine::Component {
public:
    std::shared_ptr<engine::LevelCollection> m_levelCollection;
    engine::Handle<engine::LoadingScreen> m_splashLoadingScreen;

    void OnFirstTick() override;
};

}  // namespace game
