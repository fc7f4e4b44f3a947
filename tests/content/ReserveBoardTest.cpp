// The stock board over each reserve of world 1, as the shipped scene builds it.
#include <gtest/gtest.h>

#include "content/LowPolyModels.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/buildings/BuildingElement.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/core/World.h"
#include "game/economy/Reserve.h"
#include "game/economy/ReserveResourcesViewUnit.h"
#include "game/economy/ReservesManager.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// Weighs the channels by the Rec. 709 luminance factors, which add up to 1: white gives 1 and
// black 0. The components are used as stored, without gamma decoding, and alpha is left out.
float Luminance(const engine::Color& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

TEST(ReserveBoard, HiddenOverAnUnbuiltSiteThenShownInInkThatReadsOnItsPanel) {
    testing_support::GameHarness game;
    game.RunFor(0.5);
    ReservesManager& reserves = *World::Current->heartholdWorldInstance()->reservesManager();
    for (const ResourceTypeEnum type : {ResourceTypeEnum::Wood, ResourceTypeEnum::Stone}) {
        SCOPED_TRACE(static_cast<int>(type));
        Reserve* reserve = reserves.GetReserveByType(type);
        ASSERT_NE(reserve, nullptr);
        // The hidden check below means something only while the reserve is unbuilt, so a game that
        // starts with one stops the test here.
        ASSERT_FALSE(reserve->HasBeenBuilt());  // a fresh game starts with no reserve
        // The field says wood, but it holds the view of whichever reserve this is, stone included.
        ReserveResourcesViewUnit& view = *reserve->woodReserveResourcesViewUnit;
        EXPECT_FALSE(view.gameObject().activeInHierarchy());

        BuildingElement& element = *reserve->GetComponent<BuildingElement>();
        // The site is raised a level by direct calls instead of through play; the visuals and the
        // stock view are then refreshed by hand, and a short run lets the scene settle before it
        // is read.
        element.Upgrade();
        element.UpdateVisual(true);
        reserve->UpdateView();
        game.RunFor(0.2);
        EXPECT_TRUE(view.gameObject().activeInHierarchy());
        EXPECT_EQ(view.resourceAmountText->text(), "0/" + std::to_string(reserve->GetCapacity()));
        EXPECT_FALSE(view.fullGameobjectPanel->activeSelf());
        const float panel = Luminance(view.panelImage->color);
        const float ink = Luminance(view.resourceAmountText->color);
        // The difference keeps its sign: the panel must be the lighter of the two, so pale ink on
        // a dark panel fails however strong its contrast.
        EXPECT_GT(panel - ink, 0.5f) << "count of luminance " << ink << " on a panel of " << panel;
    }
}

// Seen from the game's camera (on the -z side, above), a board in front of the storehouse's
// bounds is never behind its roofs; one inside them is, from the loft's level on.
TEST(ReserveBoard, StandsClearOfItsStorehouseAtEveryLevel) {
    testing_support::GameHarness game;
    game.RunFor(0.5);
    ReservesManager& reserves = *World::Current->heartholdWorldInstance()->reservesManager();
    const Reserve& reserve = *reserves.GetReserveByType(ResourceTypeEnum::Wood);
    const engine::Transform& board = *reserve.woodReserveResourcesViewUnit->transform().parent();
    // Brings the board into the reserve's own frame, where the model's vertices are given: the
    // offset is taken first, then the reserve's rotation undone. Scale is not undone, so the
    // comparison is for a reserve at scale 1.
    const engine::Vec3 at =
        glm::inverse(reserve.transform().rotation()) * (board.position() - reserve.transform().position());
    // The rectangle's height is in canvas units; the board's scale turns it into world units
    // before it is halved.
    const float halfHeight =
        0.5f * board.gameObject().GetComponent<engine::RectTransform>()->sizeDelta.y * board.localScale().y;
    for (int level = 1; level <= 4; ++level) {
        SCOPED_TRACE(level);
        // The bounds start inside out, so the first vertex sets both the low and the high corner.
        engine::Vec3 low(1e9f), high(-1e9f);
        for (const engine::Vertex& vertex : content::models::Storehouse(engine::Color{}, level).vertices) {
            low = glm::min(low, vertex.position);
            high = glm::max(high, vertex.position);
        }
        // Tries the board's lower edge, middle and upper edge, as a taller storehouse may reach
        // one and not the others. Across x and z just the board's centre is tested, and touching
        // the bounds counts as inside.
        for (const float y : {at.y - halfHeight, at.y, at.y + halfHeight}) {
            const bool inside = at.x >= low.x && at.x <= high.x && y >= low.y && y <= high.y &&
                                at.z >= low.z && at.z <= high.z;
            EXPECT_FALSE(inside) << "the board at (" << at.x << ", " << y << ", " << at.z << ") lies inside "
                                 << "the storehouse, up to " << high.y << " m";
        }
    }
}

}  // namespace
}  // namespace game
