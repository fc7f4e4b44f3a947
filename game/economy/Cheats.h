#pragma once

namespace engine {
class DebugActions;
}

namespace game {

// Developer shortcuts offered in the console.
class Cheats {
public:
    Cheats() = delete;

    static constexpr const char* kGiveMoneyAction = "GiveMoney";
    static constexpr int kGiveMoneyAmount = 10'000;

    // A bonus, shown at once; nothing without a money account.
    static void GiveMoney();
    static void Register(engine::DebugActions& actions);
};

}  // namespace game
