/*
 * Runs a level change as a routine spread over several frames, so LoadLevel returns at once while
 * loading_ turns further requests away. LoadSequence does the work behind the cover, and kept_, a
 * list of root objects that starts with the manager's own, decides what survives the clearing of
 * the scene.
 */
#include "engine/platform/LoadingManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

int LevelCollection::IndexOf(const Level& level) const {
    for (std::size_t i = 0; i < levels_.size(); ++i) {
        if (levels_[i].get() == &level)
            return static_cast<int>(i);
    }
    return -1;
}

Level* LevelCollection::At(int index) const {
    return index >= 0 && index < static_cast<int>(levels_.size())
               ? levels_[static_cast<std::size_t>(index)].get()
               : nullptr;
}

void LoadingManager::OnCreate() {
    ClaimInstance();
    KeepAcrossLoads(gameObject());
}

void LoadingManager::OnDestroy() {
    ReleaseInstance();
}

void LoadingManager::KeepAcrossLoads(GameObject& object) {
    GameObject* root = &object;
    // Kept is asked only about root objects, so a nested object has to be recorded by its topmost
    // ancestor; everything under that root survives with it.
    while (Transform* parent = root->transform().parent())
        root = &parent->gameObject();
    kept_.emplace_back(*root);
}

bool LoadingManager::LoadLevel(const std::shared_ptr<Level>& level, const LoadingSettings& settings) {
    if (!level || loading_ || !isActiveAndEnabled())
        return false;
    if (settings.loadingScreen)
        KeepAcrossLoads(settings.loadingScreen->gameObject());
    loading_ = true;
    StartRoutine(LoadSequence(level, settings));
    return true;
}

Routine LoadingManager::LoadSequence(std::shared_ptr<Level> level, LoadingSettings settings) {
    // Held by handle because the waits below span frames: a screen destroyed meanwhile reads as
    // null and its fade is skipped.
    const Handle<LoadingScreen> screen(settings.loadingScreen);
    if (screen && !screen->covering())
        co_await screen->FadeIn();
    if (settings.onLoadingStarted)
        co_await settings.onLoadingStarted();
    DestroyLevelObjects();
    co_await NextFrame();
    current_ = level;
    level->Build(scene());
    onLevelLoaded.Invoke(*level);
    co_await NextFrame();
    // Counts holds taken during Build, by an onLevelLoaded listener or in the frame just waited.
    if (coverHolds_ > 0)
        co_await Until([this] { return coverHolds_ == 0; });
    if (screen)
        co_await screen->FadeOut();
    loading_ = false;
}

bool LoadingManager::Kept(const GameObject& root) const {
    return std::any_of(kept_.begin(), kept_.end(),
                       [&root](const Handle<GameObject>& kept) { return kept.get() == &root; });
}

void LoadingManager::DestroyLevelObjects() {
    for (GameObject* root : scene().RootObjects()) {
        if (!Kept(*root))
            scene().Destroy(*root);
    }
}

}  // namespace engine
