#pragma once

#include <functional>
#include <string>

#include "engine/platform/LoadingManager.h"

namespace game {

// A level of the game and what finishing it pays.
class GameLevelInfo : public engine::Level {
public:
    static constexpr int kDefaultCoinsReward = 100;

    explicit GameLevelInfo(std::string name, std::function<void(engine::Scene&)> build = {},
                           int coinsReward = kDefaultCoinsReward)
        : Level(std::move(name), std::move(build)), m_coinsReward(coinsReward) {}

    int CoinsReward() const { return m_coinsReward; }

private:
    int m_coinsReward;
};

}  // namespace game
