/*
 * Checks how text with inline sprite tags is cut into runs of characters and sprites, first
 * through ParseTextRuns on a table of strings, then through a Text component whose runs must
 * follow its latest SetText.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"

namespace engine {
namespace {

TextRun Chars(std::string value) {
    return {TextRun::Kind::Characters, std::move(value)};
}
TextRun Sprite(std::string name) {
    return {TextRun::Kind::Sprite, std::move(name)};
}

TEST(TextTest, SpriteTagsSplitTheCharactersIntoRuns) {
    struct Case {
        std::string text;
        std::vector<TextRun> expected;
    };
    // Quotes may be double, single or absent, and the tag's letters match in either case. A tag
    // that is left open, has an empty name or lacks the space before `name` is kept as plain
    // characters, not dropped.
    const std::vector<Case> cases = {
        {"", {}},
        {"Wood Reserve", {Chars("Wood Reserve")}},
        {"+1 <sprite name=\"Villager\">", {Chars("+1 "), Sprite("Villager")}},
        {"<sprite name=\"Coin\">250", {Sprite("Coin"), Chars("250")}},
        {"a<sprite name='Coin'><sprite name=Wood>b",
         {Chars("a"), Sprite("Coin"), Sprite("Wood"), Chars("b")}},
        {"<SPRITE  name = \"Coin\" >", {Sprite("Coin")}},
        {"x <b>y</b>", {Chars("x <b>y</b>")}},  // other tags stay as written
        {"1 < 2 <sprite name=\"Coin\"", {Chars("1 < 2 <sprite name=\"Coin\"")}},  // left open
        {"<sprite name=\"\">", {Chars("<sprite name=\"\">")}},                    // no name
        {"<spritename=\"Coin\">", {Chars("<spritename=\"Coin\">")}},
        {"line\n<sprite name=\"Coin\">", {Chars("line\n"), Sprite("Coin")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseTextRuns(c.text), c.expected) << c.text;
}

TEST(TextTest, SettingTheTextRefreshesItsRuns) {
    Text label;
    label.SetText("+5 <sprite name=\"Coin\">");
    EXPECT_EQ(label.runs(), (std::vector<TextRun>{Chars("+5 "), Sprite("Coin")}));
    // Set on the same label, so runs left over from the first text would show as extra entries.
    label.SetText("done");
    EXPECT_EQ(label.runs(), (std::vector<TextRun>{Chars("done")}));
    EXPECT_FALSE(label.raycastTarget);
}

}  // namespace
}  // namespace engine
