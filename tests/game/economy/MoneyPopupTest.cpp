/*
 * Checks the reaction popup: what it writes, in which colour, and that it starts its fade. A call
 * picks a random line from the style's list for gains, losses or skins, adds the amount on a
 * second line where there is one, and fires a trigger that the animator acts on in the next frame.
 * The style can also be read from JSON, where absent fields keep their defaults and a bad one is
 * named by its path.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/core/Engine.h"
#include "engine/json/ContentError.h"
#include "engine/json/ContentFile.h"
#include "engine/ui/Text.h"
#include "game/economy/MoneyParticleManager.h"

namespace game {
namespace {

class MoneyPopupTest : public ::testing::Test {
protected:
    // The style is filled before the popup is constructed with it. Two positive lines let the
    // random pick be observed, while the single negative and skin lines make those texts certain.
    // The controller can enter Fade from any state, but only through the popup's trigger, so being
    // in Fade proves that the trigger was fired.
    void SetUp() override {
        style.positiveReactions = {"Nice!", "Great!"};
        style.negativeReactions = {"Ouch"};
        style.skinReactions = {"New look!"};
        engine::AnimatorControllerBuilder fade;
        fade.Trigger(MoneyParticleManager::kFadeTrigger);
        fade.State("Hidden");
        fade.State("Fade", {.length = 0.5f});
        fade.AnyStateTransition("Fade").If(MoneyParticleManager::kFadeTrigger);
        engine::GameObject& object = engine.scene().CreateGameObject("Popup");
        text = &object.AddComponent<engine::Text>();
        animator = &object.AddComponent<engine::Animator>(fade.Build());
        popup = &object.AddComponent<MoneyParticleManager>(style, 11u);
        popup->popupText = *text;
        popup->animator = *animator;
        runner.RunFrames(1);  // the animator settles in its default state
    }

    // The reaction line and the line after it.
    std::pair<std::string, std::string> Lines() const {
        // Splits the text at its first line break. Without one, the whole text is the reaction and
        // the amount is empty.
        const std::string& shown = text->text();
        const std::size_t cut = shown.find('\n');
        if (cut == std::string::npos)
            return {shown, ""};
        return {shown.substr(0, cut), shown.substr(cut + 1)};
    }

    MoneyPopupStyle style;
    engine::Engine engine;
    engine::HeadlessRunner runner{engine};
    engine::Text* text = nullptr;
    engine::Animator* animator = nullptr;
    MoneyParticleManager* popup = nullptr;
};

TEST_F(MoneyPopupTest, GainsCheerInThePositiveColourAndEverythingElseInTheNegative) {
    // Indexed by whether the line was "Great!": false marks slot 0, true slot 1. Over 40 draws
    // both slots should fill, and the fixed seed 11 keeps the outcome the same from run to run.
    bool drewBoth[2] = {false, false};
    for (int i = 0; i < 40; ++i) {
        popup->Popup(1500);
        const auto [reaction, amount] = Lines();
        ASSERT_TRUE(reaction == "Nice!" || reaction == "Great!") << reaction;
        drewBoth[reaction == "Great!"] = true;
        EXPECT_EQ(amount, "1.5K$");
    }
    EXPECT_TRUE(drewBoth[0] && drewBoth[1]);
    EXPECT_EQ(text->color, style.positiveColor);

    // Zero is not a gain and takes the negative branch along with real losses.
    for (const int value : {0, -1500}) {
        popup->Popup(value);
        EXPECT_EQ(Lines().first, "Ouch");
        EXPECT_EQ(text->color, style.negativeColor);
    }
    // The last value popped was -1500. It is written in full, whereas the gain of 1500 was
    // shortened to "1.5K$".
    EXPECT_EQ(Lines().second, "-1500$");

    // Popup only sets the trigger; the state changes when the animator next updates, hence the one
    // frame.
    runner.RunFrames(1);
    EXPECT_EQ(animator->currentState().name, "Fade");
}

// The exact comparison with the reaction also rules out a second line, so no line break or "$" may
// follow it.
TEST_F(MoneyPopupTest, SkinPopupHasNoAmount) {
    popup->SkinPopup();
    EXPECT_EQ(text->text(), "New look!");
    EXPECT_EQ(text->color, style.skinColor);
    runner.RunFrames(1);
    EXPECT_EQ(animator->currentState().name, "Fade");
}

// Three numbers make an opaque colour with an alpha of 1, and a fourth sets the alpha. The
// negative colour is absent from the text and must equal that of a default style.
TEST(MoneyPopupStyle, ReadsColoursAndReactionsAndNamesBadOnes) {
    const auto file = engine::ContentFile::Parse(
        R"({"positiveColor": [0, 1, 0], "skinColor": [1, 1, 0, 0.5], "negativeReactions": ["Ouch", "Oh no"]})",
        "popup.json");
    const MoneyPopupStyle read = MoneyPopupStyle::FromJson(file.root());
    EXPECT_EQ(read.positiveColor, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(read.skinColor, (engine::Color{1, 1, 0, 0.5f}));
    EXPECT_EQ(read.negativeColor, MoneyPopupStyle{}.negativeColor);
    EXPECT_EQ(read.negativeReactions, (std::vector<std::string>{"Ouch", "Oh no"}));

    // Covers a component out of range, a wrong number of components and a wrong type inside a
    // list. Where one element is at fault, the message carries its index counted from 0, so the 2
    // in [0, 2, 0] is reported at [1].
    const std::pair<const char*, const char*> bad[] = {
        {R"({"positiveColor": [0, 2, 0]})", "popup.json: positiveColor[1]: must be within 0 and 1"},
        {R"({"skinColor": [1, 1]})", "popup.json: skinColor: expected [r, g, b] or [r, g, b, a]"},
        {R"({"skinReactions": ["Yes", 3]})", "popup.json: skinReactions[1]: expected a string"},
    };
    for (const auto& [json, error] : bad) {
        const auto badFile = engine::ContentFile::Parse(json, "popup.json");
        try {
            MoneyPopupStyle::FromJson(badFile.root());
            ADD_FAILURE() << "accepted " << json;
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(std::string(e.what()), error);
        }
    }
}

}  // namespace
}  // namespace game
