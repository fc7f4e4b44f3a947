// The villager card deck as a finger plays it: cards for every villager, hover and push, taps that
// select, drags that follow the finger, fade out of the deck and fly back, and the drop that sends
// a villager to the ground under the finger.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/World.h"
#include "game/map/HarvestableObject.h"
#include "game/map/MapManager.h"
#include "game/map/PickUp.h"
#include "game/map/ToolCollectible.h"
#include "game/villagers/CharacterDirector.h"
#include "game/villagers/DeckManager.h"
#include "game/villagers/OptionCard.h"
#include "game/villagers/Villager.h"
#include "game/villagers/VillagerHarvestingSystem.h"
#include "game/villagers/VillagersManager.h"
#include "tests/support/Finger.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;
using testing_support::Finger;
using testing_support::GameHarness;

// A point of the card's face on the screen, `across` of its width from its middle.
Vec2 CardPoint(const OptionCard& card, float across = 0.0f) {
    // The point is taken from the card's face and not from its root, so it follows the face when
    // that is scaled or shifted within the card.
    const engine::RectTransform& rect = *card.backgroundImage->GetComponent<engine::RectTransform>();
    const auto corners = rect.CanvasCorners();
    // The mean of the four corners is the middle of the face, wherever its pivot lies.
    Vec2 centre(0.0f);
    for (const Vec2& corner : corners)
        centre += corner * 0.25f;
    // The first two corners span the width, so -0.35 lands 35 percent of the width left of the
    // middle, still on the card, whose edge is at -0.5.
    centre.x += across * (corners[1].x - corners[0].x);
    // Touches are given in screen pixels while the corners are in canvas units. The card must be
    // on a canvas.
    return *rect.canvas()->CanvasToScreen(centre);
}

Vec2 CardCentre(const OptionCard& card) {
    return CardPoint(card);
}

class DeckTest : public ::testing::Test {
protected:
    // The scripted input goes in before the first frame, so the interface is laid out for this
    // screen size from the start. The finger comes after the village has had time to start.
    explicit DeckTest(Vec2 screen = Vec2(1080.0f, 1920.0f)) {
        game.scene().input().SetBackend(std::make_unique<engine::ScriptedInput>(screen));
        game.RunFor(1.5);
        finger = std::make_unique<Finger>(game);
    }

    DeckManager& Deck() { return *DeckManager::Instance; }
    OptionCard& Card(std::size_t i) { return *Deck().Cards().at(i); }
    // The place in the row that the deck has assigned to the card. Comparing it with At tells
    // whether the card has come back to rest.
    Vec2 Slot(const OptionCard& card) { return *Deck().StateOf(card)->localPos; }
    Vec2 At(const OptionCard& card) { return card.rectTransform->anchoredPosition; }
    float Alpha(const OptionCard& card) { return card.canvasGroup->alpha; }
    // The half second lets the cards finish popping in, so that taps and positions taken
    // afterwards are steady.
    void BringVillagers(int count) {
        for (int i = 0; i < count; ++i)
            VillagersManager::Current()->SpawnVillager();
        game.RunFor(0.5);
    }
    // Where to hold the finger so that the spot lands on `ground`: the spot shows above the finger.
    Vec2 FingerFor(const Vec3& ground) {
        // Screen y grows downwards, so adding the lift puts the finger below the target. The lift
        // is a share of the screen's width, although it is applied to y.
        const Vec2 seen = finger->OnScreen(ground);
        const float lift = CharacterDirector::kDefaultScreenOffset * game.scene().input().screenSize().x;
        return Vec2(seen.x, seen.y + lift);
    }

    GameHarness game;
    std::unique_ptr<Finger> finger;
};

TEST_F(DeckTest, EveryVillagerGetsACardWithItsNameAndLoadAndANewCardPopsEveryCardIn) {
    // The village starts with a single villager, so the deck starts with a single card.
    ASSERT_EQ(Deck().Cards().size(), 1u);
    OptionCard& first = Card(0);
    EXPECT_EQ(first.GetVillagerReference(), VillagersManager::Current()->Villagers().front());
    EXPECT_FALSE(first.cardNameText->text().empty());
    const Villager& villager = *first.GetVillagerReference();
    EXPECT_EQ(first.inventoryText->text(),
              Villager::FormatCount(villager.InventoryCount(), villager.Capacity()));
    EXPECT_EQ(Slot(first).x, 0.0f) << "one card stands in the middle";

    VillagersManager::Current()->SpawnVillager();
    // Just one frame, because the pop-in has to be caught while it is still under way.
    game.RunFrames(1);
    ASSERT_EQ(Deck().Cards().size(), 2u);
    EXPECT_LT(first.scalePivot->transform().localScale().x, 1.0f) << "every card pops in again";
    game.RunFor(0.5);
    EXPECT_FLOAT_EQ(Deck().spacing, DeckManager::kFewCardsGap * first.Width());
    EXPECT_LT(Slot(Card(0)).x, 0.0f);
    EXPECT_GT(Slot(Card(1)).x, 0.0f);
    // The middles of neighbouring cards are one card width plus the gap apart, spread to both
    // sides of the centre.
    EXPECT_NEAR(Slot(Card(1)).x - Slot(Card(0)).x, first.Width() + Deck().spacing, 1e-3f);

    // Taking the deck down must also clear the selection and the drag, not just the cards.
    Deck().Deconstruct();
    EXPECT_TRUE(Deck().Cards().empty());
    EXPECT_FALSE(Deck().CardSelected());
    EXPECT_FALSE(Deck().DraggingCard);
}

TEST_F(DeckTest, ATapSelectsACardAndASecondTapPutsItBack) {
    BringVillagers(1);
    OptionCard& first = Card(0);
    OptionCard& second = Card(1);
    int picked = 0;
    Deck().OnClickAndPick.Subscribe([&] { ++picked; });
    finger->Tap(CardCentre(first));
    game.RunFor(0.3);
    EXPECT_EQ(Deck().SelectedCard(), &first);
    // The event fires once for one tap, so press and release do not each count as a pick.
    EXPECT_EQ(picked, 1);
    EXPECT_NEAR(first.pivot->transform().localScale().x, DeckManager::kSelectedScale, 1e-3f);
    EXPECT_TRUE(first.selectedImage->gameObject().activeSelf());

    finger->Tap(CardCentre(second));
    game.RunFor(0.3);
    // Tapping another card moves the selection in one step; the first card does not have to be put
    // back before.
    EXPECT_EQ(Deck().SelectedCard(), &second) << "the selection moves";
    EXPECT_FALSE(first.selectedImage->gameObject().activeSelf());

    finger->Tap(CardCentre(second));
    game.RunFor(0.3);
    EXPECT_FALSE(Deck().CardSelected());
    EXPECT_FALSE(second.selectedImage->gameObject().activeSelf());
}

TEST_F(DeckTest, ADraggedCardFollowsTheFingerFadesOutOfTheDeckAndFliesBackWhenDroppedOnIt) {
    OptionCard& card = Card(0);
    const Vec2 start = CardCentre(card);
    // Upwards is negative y. The finger stays down after the move, so the card is still being
    // dragged when the checks run.
    finger->DragTo(start, start + Vec2(0.0f, -700.0f), 20);
    game.RunFor(0.3);
    EXPECT_TRUE(Deck().DraggingCard);
    // The drag is in screen pixels and the card's place in canvas units, so this asks for a clear
    // move and not for an exact distance.
    EXPECT_LT(At(card).y, Slot(card).y - 300.0f) << "it follows the finger up";
    EXPECT_NEAR(Alpha(card), DeckManager::kDraggedOutsideAlpha, 1e-3f) << "faded out of the deck area";

    finger->DragTo(start + Vec2(0.0f, -700.0f), start, 20);  // the same finger, back onto the deck
    finger->Release();
    game.RunFor(0.5);
    // Dropping a card back on the deck is no order: the drag and the selection both end and the
    // target spot is hidden.
    EXPECT_FALSE(Deck().DraggingCard);
    EXPECT_FALSE(Deck().CardSelected());
    EXPECT_NEAR(At(card).x, Slot(card).x, 0.5f);
    EXPECT_NEAR(At(card).y, Slot(card).y, 0.5f);
    EXPECT_NEAR(Alpha(card), 1.0f, 1e-3f);
    EXPECT_FALSE(game.scene().FindFirst<CharacterDirector>()->TargetSpotObject()->activeSelf());
}

TEST_F(DeckTest, ACardDroppedOnTreesSendsItsVillagerToHarvestThem) {
    Villager& villager = *Card(0).GetVillagerReference();
    // A full tree of the lit ring, away from the villager's own.
    HarvestableObject* chosen = nullptr;
    // The tree he already works at is left out, because a drop on it could not show that the order
    // was taken.
    const HarvestableObject* own =
        villager.GetVillagerHarvestingSystem()->GetFirstResourceOfHarvestableObjects();
    for (HarvestableObject* tree : game.scene().FindAll<HarvestableObject>()) {
        // The tree must be full, so that a later loss shows it was harvested, and more than 6 m
        // from the villager, so that standing within 3 m of it at the end shows he walked there.
        if (tree != own && tree->IsFree() && tree->CurrentAmount() == tree->initialAmount &&
            MapManager::Instance->InFireRadius(tree->transform().position()) &&
            glm::distance(tree->transform().position(), villager.transform().position()) > 6.0f) {
            chosen = tree;
            break;
        }
    }
    ASSERT_NE(chosen, nullptr);
    // The spot is aimed a little beside the trunk, as a player would; the nearest tree still has
    // to be the one chosen.
    const Vec3 beside = chosen->transform().position() + Vec3(0.8f, 0.0f, 0.0f);
    finger->DragTo(CardCentre(Card(0)), FingerFor(beside), 25);
    game.RunFor(0.3);
    engine::GameObject& spot = *game.scene().FindFirst<CharacterDirector>()->TargetSpotObject();
    ASSERT_TRUE(spot.activeSelf()) << "the spot shows on the ground under the finger";
    finger->Release();
    EXPECT_FALSE(spot.activeSelf());
    // The new target is set by the drop itself; the harvest that follows takes time.
    EXPECT_EQ(villager.GetVillagerHarvestingSystem()->GetFirstResourceOfHarvestableObjects(), chosen);
    // Waits up to 40 x 0.5 = 20 s for the walk and the first stroke, and stops as soon as the tree
    // has lost something.
    for (int i = 0; i < 40 && chosen->CurrentAmount() == chosen->initialAmount; ++i)
        game.RunFor(0.5);
    EXPECT_LT(chosen->CurrentAmount(), chosen->initialAmount) << "it harvests there";
    EXPECT_LT(glm::distance(villager.transform().position(), chosen->transform().position()), 3.0f);
}

// The ring is what the player aims with: a drop with it on a pick-up that a walker takes sends the
// villager over it, even with trees in reach of the spot.
TEST_F(DeckTest, ACardDroppedWithTheRingOnAWalkInPickUpSendsTheVillagerOverIt) {
    ToolCollectible* axe = nullptr;
    for (ToolCollectible* tool : game.scene().FindAll<ToolCollectible>()) {
        if (tool->toolType == ToolType::Axe)
            axe = tool;
    }
    // The asserts secure the situation under test: an axe that is collected by walking over it,
    // still lying there, with trees close enough to compete for the drop.
    ASSERT_NE(axe, nullptr);
    ASSERT_EQ(axe->interactionType, PickUp::InteractionType::WALKIN);
    ASSERT_FALSE(axe->HasBeenCollected());
    Villager& villager = *Card(0).GetVillagerReference();
    const Vec3 at = axe->transform().position();
    ASSERT_FALSE(villager.GetVillagerHarvestingSystem()->SetClosestResourceInAreaReferences(at).empty())
        << "the fixture needs trees in reach of the spot";
    finger->DragTo(CardCentre(Card(0)), FingerFor(at), 25);
    game.RunFor(0.3);
    finger->Release();
    // Up to 60 x 0.5 = 30 s for the walk, ending early once the axe is taken.
    for (int i = 0; i < 60 && !axe->HasBeenCollected(); ++i)
        game.RunFor(0.5);
    EXPECT_TRUE(axe->HasBeenCollected())
        << "he stopped " << glm::distance(villager.transform().position(), at) << " m away";
}

TEST_F(DeckTest, ACardDroppedOffTheGroundFliesBackAndTheVillagerKeepsItsWork) {
    Villager& villager = *Card(0).GetVillagerReference();
    // Gives the villager time to find work, so that there is a target and a behaviour to compare
    // after the drop.
    game.RunFor(2.0);
    const HarvestableObject* target =
        villager.GetVillagerHarvestingSystem()->GetFirstResourceOfHarvestableObjects();
    const auto behaviour = villager.VillagerBehaviour();
    engine::GameObject* ground = game.scene().FindByName("CardGround");
    ASSERT_NE(ground, nullptr);
    ground->SetActive(false);  // the ray meets no ground, as past the edge of the world
    const Vec2 start = CardCentre(Card(0));
    finger->DragTo(start, start + Vec2(0.0f, -800.0f), 20);
    game.RunFor(0.2);
    // With no ground under the finger there is nowhere to show the spot, even while the drag goes
    // on.
    EXPECT_FALSE(game.scene().FindFirst<CharacterDirector>()->TargetSpotObject()->activeSelf());
    finger->Release();
    game.RunFor(0.5);
    EXPECT_NEAR(At(Card(0)).y, Slot(Card(0)).y, 0.5f) << "back in its slot";
    // A drop without a place must leave both the target and the behaviour as they were.
    EXPECT_EQ(villager.GetVillagerHarvestingSystem()->GetFirstResourceOfHarvestableObjects(), target);
    EXPECT_EQ(villager.VillagerBehaviour(), behaviour);
}

TEST_F(DeckTest, ACardHeldWhenTheInterfaceStopsTakingInputGoesBackAndANewDragWorksAfterwards) {
    Villager& villager = *Card(0).GetVillagerReference();
    game.RunFor(2.0);
    const HarvestableObject* target =
        villager.GetVillagerHarvestingSystem()->GetFirstResourceOfHarvestableObjects();
    const Vec2 start = CardCentre(Card(0));
    finger->DragTo(start, start + Vec2(0.0f, -700.0f), 20);
    ASSERT_TRUE(Deck().DraggingCard);
    // The finger is still down here, so the drag is cut off from outside and not ended by a
    // release.
    game.scene().eventSystem().SetEnabled(false);  // as the tutorial does while it shows a step
    game.RunFor(0.5);
    // This release comes after input was cut off and must not count as a drop: the villager keeps
    // his target.
    finger->Release();
    EXPECT_FALSE(Deck().DraggingCard);
    EXPECT_NEAR(At(Card(0)).y, Slot(Card(0)).y, 0.5f) << "back in its slot";
    EXPECT_FALSE(game.scene().FindFirst<CharacterDirector>()->TargetSpotObject()->activeSelf());
    EXPECT_EQ(villager.GetVillagerHarvestingSystem()->GetFirstResourceOfHarvestableObjects(), target);

    // The second half checks that nothing of the broken drag is left behind to block the next one.
    game.scene().eventSystem().SetEnabled(true);
    game.RunFrames(2);
    finger->DragTo(start, start + Vec2(0.0f, -700.0f), 20);
    EXPECT_TRUE(Deck().DraggingCard) << "the deck takes the next drag";
    finger->Release();
}

TEST_F(DeckTest, TwoFingersOnTwoCardsDragOneCardAtATime) {
    BringVillagers(1);
    OptionCard& first = Card(0);
    OptionCard& second = Card(1);
    // The last argument is the finger's number. Finger 0 is not lifted, so the first drag is still
    // on when finger 1 touches the second card.
    finger->DragTo(CardCentre(first), CardCentre(first) + Vec2(0.0f, -500.0f), 15, 0);
    finger->DragTo(CardCentre(second), CardCentre(second) + Vec2(200.0f, -500.0f), 15, 1);
    EXPECT_EQ(Deck().SelectedCard(), &first);
    const Vec2 held = At(first);
    // The second finger moved 500 pixels up; the margin of 30 allows for slight movement in the
    // row but not for following it.
    EXPECT_NEAR(At(second).y, Slot(second).y, 30.0f) << "the second card stays in the deck";
    finger->Release(1);
    game.RunFor(0.2);
    // Only the finger that began the drag may end it; its card stays where it was held until
    // finger 0 lifts.
    EXPECT_TRUE(Deck().DraggingCard) << "the second finger ends nothing";
    EXPECT_NEAR(At(first).y, held.y, 1.0f);
    finger->Release(0);
    game.RunFor(0.5);
    EXPECT_FALSE(Deck().DraggingCard);
    EXPECT_NEAR(At(first).y, Slot(first).y, 0.5f);
}

// A landscape window: the deck sits between UPGRADE and the build button, where a row of nine
// cards, shrunk as far as they go, still overlaps.
class LandscapeDeckTest : public DeckTest {
protected:
    // The base constructor takes the size, so the deck is laid out in landscape from the first
    // frame.
    LandscapeDeckTest() : DeckTest(Vec2(1280.0f, 720.0f)) {}
};

TEST_F(LandscapeDeckTest, OverlappingCardsMakeRoomForTheOneUnderTheFinger) {
    BringVillagers(4);
    // World 1 has houses for five: four more cards are dealt to the deck as they are.
    for (int i = 0; i < 4; ++i) {
        // These cards have no villager behind them, which is enough here, as only the layout and
        // the touches are tested. Setup follows each addition so that the row is spaced for the
        // new count.
        OptionCard& card = Deck().GetNewCard();
        Deck().AddCard(card);
        Deck().Setup();
    }
    ASSERT_EQ(Deck().Cards().size(), 9u);
    game.RunFor(0.5);
    const float width = Deck().rectTransform->rect().size.x;
    // Nine cards and nine spacings together fill the row's share of the width. With a share of 900
    // units and cards 120 wide, the spacing is (900 - 1080) / 9 = -20, so each card covers 20 of
    // its neighbour.
    EXPECT_NEAR(Deck().spacing, (DeckManager::kRowShare * width - 9.0f * Card(0).Width()) / 9.0f, 1e-3f);
    ASSERT_LT(Deck().spacing, 0.0f) << "the cards overlap";
    // Its left edge shows from under its right neighbour.
    finger->input().TouchDown(0, CardPoint(Card(2), -0.35f));
    game.RunFor(0.4);
    // The push is negative because the spacing is, so adding it moves the cards on the left
    // further left, and its opposite moves those on the right further right.
    const float push = DeckManager::kPushShare * Deck().spacing;
    EXPECT_NEAR(Card(2).pivot->transform().localScale().x, DeckManager::kHoverScale, 1e-3f);
    // The card under the finger grows but does not shift, so it stays under the finger.
    EXPECT_NEAR(Card(2).shiftPivot->anchoredPosition.x, 0.0f, 1e-3f);
    EXPECT_NEAR(Card(0).shiftPivot->anchoredPosition.x, push, 1e-3f) << "left ones move left";
    EXPECT_NEAR(Card(1).shiftPivot->anchoredPosition.x, push, 1e-3f);
    EXPECT_NEAR(Card(3).shiftPivot->anchoredPosition.x, -push, 1e-3f) << "right ones move right";
    // The far end moves as much as the direct neighbour: the push does not fade with distance.
    EXPECT_NEAR(Card(8).shiftPivot->anchoredPosition.x, -push, 1e-3f);
    finger->Release();  // a press without a drag is a tap: it selects the card
    game.RunFor(0.4);
    // After the release the selection holds the gap open in place of the hover, and the card goes
    // from the hover scale to the selected one.
    EXPECT_EQ(Deck().SelectedCard(), &Card(2));
    EXPECT_NEAR(Card(2).pivot->transform().localScale().x, DeckManager::kSelectedScale, 1e-3f);
    EXPECT_NEAR(Card(0).shiftPivot->anchoredPosition.x, push, 1e-3f) << "the neighbours stay aside";
    // The same spot near the left edge is used again, since the middle of an overlapping card may
    // lie under its neighbour.
    finger->Tap(CardPoint(Card(2), -0.35f));
    game.RunFor(0.4);
    EXPECT_FALSE(Deck().CardSelected());
    EXPECT_FALSE(Card(2).selectedImage->gameObject().activeSelf());
    EXPECT_NEAR(Card(2).pivot->transform().localScale().x, 1.0f, 1e-3f) << "the lifted finger hovers nothing";
}

}  // namespace
}  // namespace game
