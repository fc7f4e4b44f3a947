#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/GameManagerWiring.h"
#include "engine/core/Engine.h"
#include "engine/prefs/Prefs.h"
#include "game/core/GameManager.h"
#include "game/core/GameResources.h"
#include "game/core/World.h"
#include "game/economy/MoneyManager.h"
#include "game/persistence/SaveManager.h"

namespace game {

// A game of two worlds with its save manager and money account. Worlds are entered by hand (the
// game manager never runs its own loading sequence: a world is current before its first tick).
class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Scene& scene = engine.scene();
        scene.SetPrefs(prefs.get());
        scene.CreateGameObject("SaveManager").AddComponent<SaveManager>("test");
        std::vector<engine::Template> worlds;
        for (int i = 0; i < 2; ++i) {
            worlds.emplace_back("World" + std::to_string(i),
                                [i](engine::GameObject& root) { root.AddComponent<World>(i, "World"); });
        }
        scene.CreateGameObject("GameResources").AddComponent<GameResources>(std::move(worlds));
        content::AddGameManager(scene);
        money = &scene.CreateGameObject("MoneyManager").AddComponent<MoneyManager>(moneyData);
        Enter(0);
    }

    // Loads a world and wakes it, as the game manager does 0.1 s after loading.
    void Enter(int index) {
        World::Load(index);
        GameManager::Instance->WorldAwakeBegin.Invoke(*World::Current);
    }
    void Run(double seconds) { runner.RunFor(seconds); }

    std::unique_ptr<engine::Prefs> prefs = engine::Prefs::InMemory();
    MoneyData moneyData{0, "Money", 0};  // content outlives the scene
    engine::Engine engine;
    engine::HeadlessRunner runner{engine};
    MoneyManager* money = nullptr;
};

}  // namespace game
