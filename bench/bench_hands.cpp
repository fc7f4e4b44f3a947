// The player's hands: the spot under a dragged card sweeping over a forest of 20 000 trees (a
// query of the collider grid, against the scan of every tree it replaces), the card deck's layout
// and animation with 10 cards (against a frame of the same deck at rest), and world 1's whole frame
// with its deck of five cards (against the same frame with the deck emptied).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "bench/support/BenchGame.h"
#include "content/DeckSceneBuilder.h"
#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/map/HarvestableObject.h"
#include "game/map/MapManager.h"
#include "game/map/NavigationSpotIndicator.h"
#include "game/villagers/CharacterDirector.h"
#include "game/villagers/DeckManager.h"
#include "game/villagers/OptionCard.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagerHarvestingSystem.h"
#include "game/villagers/VillagersManager.h"

namespace {

// The whole game, run until its first world's map stands.
class MapReadyGame : public bench::BenchGame {
public:
    explicit MapReadyGame(content::GameContent content)
        : BenchGame(bench::GameSetup().From(std::move(content))) {
        RunUntilTheMapStands();
        RunFor(0.5);
    }
};

// World 1 with its rings redrawn out to 200 m and filled with 20 000 trees, the first ring 40 m
// wide so that the fire at its first level holds 800 of them.
content::GameContent ForestContent() {
    content::GameContent content = content::LoadGameContent(HEARTHOLD_CONTENT_DIR);
    game::MapDefinition& map = *content.worlds.front().map;
    const game::MapAreaStructure model = map.mapAreas.front();
    map.mapAreas.clear();
    constexpr float kOuter = 200.0f;
    constexpr int kTrees = 20000;
    float inner = 0.0f;
    for (float outer = 40.0f; outer <= kOuter; outer += 4.0f) {
        game::MapAreaStructure ring = model;
        ring.activeRadius = outer;
        ring.treeCount =
            static_cast<int>(std::lround(kTrees * (outer * outer - inner * inner) / (kOuter * kOuter)));
        map.mapAreas.push_back(ring);
        inner = outer;
    }
    map.placedHarvestables.clear();
    content.worlds.front().pickUps = {};
    return content;
}

// Where the finger is on frame `i` of a drag that circles the lit forest.
engine::Vec3 DragPoint(std::int64_t i) {
    const float angle = static_cast<float>(i % 360) * 0.0174533f;
    const float reach = 10.0f + 25.0f * static_cast<float>((i / 360) % 2);
    return {reach * std::cos(angle), 0.0f, reach * std::sin(angle)};
}

class Forest : public MapReadyGame {
public:
    Forest() : MapReadyGame(ForestContent()) {
        spot_ = scene().FindFirst<game::CharacterDirector>()->TargetSpotObject();
        spot_->SetActive(true);
        indicator_ = spot_->GetComponent<game::NavigationSpotIndicator>();
        indicator_->SetCurrentVillager(
            game::VillagersManager::Current()->Villagers().front()->GetVillagerHarvestingSystem());
        for (const game::MapAreaStructure& area : game::MapManager::Instance->mapAreas) {
            for (const auto& tree : area.SpawnedTrees())
                trees_.push_back(tree.get());
        }
    }

    engine::GameObject& spot() { return *spot_; }
    game::NavigationSpotIndicator& indicator() { return *indicator_; }
    const std::vector<game::HarvestableObject*>& trees() const { return trees_; }

private:
    engine::GameObject* spot_ = nullptr;
    game::NavigationSpotIndicator* indicator_ = nullptr;
    std::vector<game::HarvestableObject*> trees_;
};

void BM_SpotIndicatorStepAmong20000Trees(benchmark::State& state) {
    Forest forest;
    std::int64_t frame = 0;
    int counted = 0;
    for (auto _ : state) {
        forest.spot().transform().SetPosition(DragPoint(frame++));
        forest.indicator().Refresh();
        counted += forest.indicator().WoodCount();
    }
    benchmark::DoNotOptimize(counted);
    state.counters["trees"] = static_cast<double>(forest.trees().size());
}
BENCHMARK(BM_SpotIndicatorStepAmong20000Trees)->Unit(benchmark::kMicrosecond);

// Baseline: the scan of every tree that a query without the grid would have to make.
void BM_SpotScanOfEveryTree(benchmark::State& state) {
    Forest forest;
    std::int64_t frame = 0;
    const float reach = forest.indicator().radius;
    for (auto _ : state) {
        const engine::Vec3 at = DragPoint(frame++);
        int inReach = 0;
        for (const game::HarvestableObject* tree : forest.trees())
            inReach += glm::distance(tree->transform().position(), at) <= reach ? 1 : 0;
        benchmark::DoNotOptimize(inReach);
    }
}
BENCHMARK(BM_SpotScanOfEveryTree)->Unit(benchmark::kMicrosecond);

// A deck of 10 cards on a portrait canvas, with nothing else in its scene.
class TenCards {
public:
    static constexpr int kCards = 10;

    TenCards() {
        engine::Scene& scene = engine_.scene();
        engine::GameObject& canvas = scene.CreateGameObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>().referenceResolution = engine::Vec2(1080.0f, 1920.0f);
        engine::GameObject& holder = scene.CreateGameObject("Deck", &canvas.transform());
        auto& area = holder.AddComponent<engine::RectTransform>();
        area.sizeDelta = engine::Vec2(1000.0f, 210.0f);
        deck_ = &holder.AddComponent<game::DeckManager>();
        deck_->rectTransform = engine::Handle<engine::RectTransform>(area);
        deck_->pool = std::make_unique<engine::GameObjectPool>(scene, content::VillagerCardTemplate());
        for (int i = 0; i < kCards; ++i) {
            deck_->AddCard(deck_->GetNewCard());
            deck_->Setup();
        }
        runner_.RunFor(0.5);
    }

    game::DeckManager& deck() { return *deck_; }
    void Frame() { runner_.RunFrames(1); }

private:
    engine::Engine engine_;
    engine::HeadlessRunner runner_{engine_};
    game::DeckManager* deck_ = nullptr;
};

// A finger sweeping along the row: every few frames another card lifts, its neighbours move aside
// and the last one settles back, the row is laid out again, and every tween steps.
void BM_DeckLayoutAndAnimationTenCards(benchmark::State& state) {
    TenCards cards;
    game::DeckManager& deck = cards.deck();
    const std::vector<game::OptionCard*> row = deck.Cards();
    std::int64_t frame = 0;
    for (auto _ : state) {
        if (frame % 6 == 0) {
            const std::size_t at = static_cast<std::size_t>(frame / 6) % row.size();
            deck.OnHoverEnd(*row[(at + row.size() - 1) % row.size()]);
            deck.OnHoverStart(*row[at]);
            deck.OnDeckResized();
        }
        ++frame;
        cards.Frame();
    }
}
BENCHMARK(BM_DeckLayoutAndAnimationTenCards)->Unit(benchmark::kMicrosecond);

// Baseline: the same deck at rest.
void BM_DeckAtRestTenCards(benchmark::State& state) {
    TenCards cards;
    for (auto _ : state)
        cards.Frame();
}
BENCHMARK(BM_DeckAtRestTenCards)->Unit(benchmark::kMicrosecond);

// World 1 as shipped with all five villagers, each with its card.
class WorldOne : public MapReadyGame {
public:
    WorldOne() : MapReadyGame(content::LoadGameContent(HEARTHOLD_CONTENT_DIR)) {
        BringTheWholeVillage();
        Frame();
    }
};

void BM_WorldOneFrameWithDeck(benchmark::State& state) {
    WorldOne world;
    for (auto _ : state)
        world.Frame();
    state.counters["cards"] = static_cast<double>(game::DeckManager::Instance->Cards().size());
}
BENCHMARK(BM_WorldOneFrameWithDeck)->Unit(benchmark::kMicrosecond);

// Baseline: the same frame with the deck emptied.
void BM_WorldOneFrameDeckEmptied(benchmark::State& state) {
    WorldOne world;
    game::DeckManager::Instance->Deconstruct();
    for (auto _ : state)
        world.Frame();
}
BENCHMARK(BM_WorldOneFrameDeckEmptied)->Unit(benchmark::kMicrosecond);

}  // namespace
