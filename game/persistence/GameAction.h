#pragma once

namespace engine {
class Prefs;
class Scene;
}  // namespace engine

namespace game {

// One game action — a purchase, a construction started or completed, a reward, a pick-up. Every
// change it makes to money, levels, inventories and marks, and the save document as it stands
// when it ends, reach the store in one transaction, committed when the outermost action ends:
//
//     {
//         GameAction action(scene());
//         if (MoneyManager::Instance->HasMoneyThenSpend(price)) GainLevel();
//     }  // stored here, together, or (if the store fails) not at all and retried
//
// So an action is never half stored and never lost to a kill once it has ended. Actions nest.
class GameAction {
public:
    explicit GameAction(engine::Scene& scene);
    ~GameAction();
    GameAction(const GameAction&) = delete;
    GameAction& operator=(const GameAction&) = delete;

private:
    engine::Prefs* prefs_;  ///< null when the run has no store
};

}  // namespace game
