/*
 * Turns requests for a level into LoadLevel calls on the loading manager, working out the next or
 * repeated level from the current one.
 */
#include "game/core/LevelHelper.h"

namespace game {
namespace {

// Null outside the collection: with 3 levels, 0 to 2 are valid and 3 gives null, which stops
// LoadNextLevel after the last.
std::shared_ptr<engine::Level> SharedLevel(const engine::LevelCollection& collection, int index) {
    if (index < 0 || index >= static_cast<int>(collection.levels().size()))
        return nullptr;
    return collection.levels()[static_cast<std::size_t>(index)];
}

}  // namespace

void LevelHelper::LoadLevel(const std::shared_ptr<engine::Level>& level) {
    if (engine::LoadingManager* loading = engine::LoadingManager::Instance)
        loading->LoadLevel(level);
}

void LevelHelper::LoadNextLevel(const engine::LevelCollection& collection) {
    engine::LoadingManager* loading = engine::LoadingManager::Instance;
    if (!loading || !loading->currentLevel())
        return;
    const int index = collection.IndexOf(*loading->currentLevel());
    // Without this test an index of -1 would become 0 and load the first level.
    if (index < 0)
        return;
    if (auto next = SharedLevel(collection, index + 1))
        loading->LoadLevel(next);
}

void LevelHelper::ReloadLevel() {
    engine::LoadingManager* loading = engine::LoadingManager::Instance;
    if (loading && loading->currentLevel())
        loading->LoadLevel(loading->currentLevel());
}

}  // namespace game
