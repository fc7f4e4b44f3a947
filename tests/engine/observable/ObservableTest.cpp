#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/observable/Observable.h"

namespace engine {
namespace {

TEST(ObservableValue, RaisesItsEventWithTheNewValueOnlyWhenTheValueChanges) {
    ObservableInt money(5);
    std::vector<int> heard;
    money.changed.Subscribe([&](int value) { heard.push_back(value); });
    money.Set(5);
    money.Set(8);
    money.Set(8);
    money.Set(-2);
    EXPECT_EQ(heard, (std::vector<int>{8, -2}));
    EXPECT_EQ(money.value(), -2);
}

TEST(ObservableValue, AListenerSeesTheValueAlreadyStored) {
    // A bound text re-reads the value in its handler; it must not see the old one.
    ObservableFloat speed;
    float readInHandler = -1.0f;
    speed.changed.Subscribe([&](float) { readInHandler = speed.value(); });
    speed.Set(2.5f);
    EXPECT_EQ(readInHandler, 2.5f);
}

TEST(ObservableBank, MakesAValueOnFirstUseAndKeepsItsAddress) {
    ObservableBank bank;
    EXPECT_EQ(bank.FindInt("Money"), nullptr);
    ObservableInt& money = bank.Int("Money");
    EXPECT_EQ(money.value(), 0);
    EXPECT_EQ(bank.FindInt("Money"), &money);

    // Many more values must not move the first one: listeners hold references to it.
    for (int i = 0; i < 1000; ++i)
        bank.Int("value" + std::to_string(i)).Set(i);
    EXPECT_EQ(&bank.Int("Money"), &money);

    int heard = 0;
    money.changed.Subscribe([&](int value) { heard = value; });
    bank.Int("Money").Set(30);
    EXPECT_EQ(heard, 30);
}

TEST(ObservableBank, IntegersAndFloatsOfTheSameNameAreSeparateValues) {
    ObservableBank bank;
    bank.Int("Speed").Set(3);
    bank.Float("Speed").Set(1.5f);
    EXPECT_EQ(bank.Int("Speed").value(), 3);
    EXPECT_EQ(bank.Float("Speed").value(), 1.5f);
    EXPECT_EQ(bank.FindFloat("Other"), nullptr);
}

}  // namespace
}  // namespace engine
