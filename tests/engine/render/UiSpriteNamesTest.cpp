#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/IconDesigns.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/UiAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/buildings/BuildingDataSO.h"
#include "game/economy/MoneyData.h"
#include "game/economy/ResourceDataSO.h"
#include "game/progression/UpgradeData.h"
#include "tests/support/GameHarness.h"

namespace engine {
namespace {

// A sprite the game names but the atlas lacks shows as a magenta box: every name the content and
// the interface use after a few seconds of play must be one the atlas draws.
TEST(UiSpriteNamesTest, EverySpriteTheGameNamesIsDrawn) {
    testing_support::GameHarness game;
    game.RunFor(3.0);
    std::set<std::string> names;
    for (const Image* image : game.scene().FindAll<Image>(true))
        names.insert(image->sprite);
    for (const Text* text : game.scene().FindAll<Text>(true)) {
        for (const TextRun& run : text->runs()) {
            if (run.kind == TextRun::Kind::Sprite)
                names.insert(run.value);
        }
    }
    const content::GameContent& content = game.content();
    for (const auto& [id, building] : content.buildings)
        names.insert(building->buildingIcon);
    for (const game::ResourceDataSO& resource : content.resources)
        names.insert(resource.resourceIcon);
    for (const auto& [id, upgrade] : content.upgrades)
        names.insert(upgrade->upgrade_iconSprite);
    names.insert(content.money->icon);
    names.erase("");

    UiAtlas atlas;
    const IconAtlas icons(atlas, content::IconDesigns());
    for (const std::string& name : names)
        EXPECT_TRUE(icons.Has(name)) << "no sprite named " << name;
    EXPECT_GT(names.size(), 10u);
}

}  // namespace
}  // namespace engine
