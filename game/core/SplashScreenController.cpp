#include "game/core/SplashScreenController.h"

namespace game {
namespace {

// The covered screen is drawn once before the heavy first build starts.
engine::Routine WaitOneFrame() {
    co_await engine::NextFrame();
}

}  // namespace

void SplashScreenController::OnFirstTick() {
    engine::LoadingManager* loading = engine::LoadingManager::Instance;
    if (!loading || !m_levelCollection || m_levelCollection->empty())
        return;
    engine::LoadingSettings settings;
    settings.loadingScreen = m_splashLoadingScreen.get();
    settings.onLoadingStarted = WaitOneFrame;
    loading->LoadLevel(m_levelCollection->levels().front(), settings);
}

}  // namespace game
