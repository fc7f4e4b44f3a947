/*
 * Builds the villager deck under the HUD, the template its cards are pooled from, the card
 * placement with its target spot, and the ground that placement looks for. BuildDeck finds the HUD
 * and its buttons by name, so they must exist first. From then on DeckPlacement reads the buttons'
 * bounds and the number of cards on every late tick, works out a scale and a width for the deck,
 * and tells the DeckManager when either or the position has changed. The templates mostly create
 * elements and store handles to them in the game components.
 */
#include "content/DeckSceneBuilder.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "content/HudKit.h"
#include "content/MapSceneBuilder.h"
#include "content/ObjectBuilders.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/map/MapManager.h"
#include "game/map/NavigationSpotIndicator.h"
#include "game/villagers/CharacterDirector.h"
#include "game/villagers/DeckManager.h"
#include "game/villagers/OptionCard.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

using namespace hud;

// Shared by the card template and the row arithmetic of DeckPlacement, so a new size reaches both.
// The offsets of the parts on the face are set by hand for 170 by 210 and do not follow it.
const Vec2 kCardSize{170.0f, 210.0f};
constexpr float kAboveButtons = 84.0f;   ///< room over the bottom row for the build button's reward tag
constexpr float kBesideButtons = 24.0f;  ///< gap between the deck and the buttons beside it
constexpr float kRaisedGrowth = 0.1f;   ///< of its width, how far a selected card outgrows its slot each side
constexpr float kSmallestCards = 0.7f;  ///< of their full size, the least a crowded row is shrunk to
constexpr float kTextName = 40.0f;
constexpr float kTextCount = 44.0f;
constexpr float kSpotCanvasScale = 0.012f;  ///< world units per canvas unit of the spot's labels

const Color kHover{1.0f, 0.88f, 0.66f, 1.0f};
const Color kFull{0.9f, 0.3f, 0.25f, 1.0f};

// Fills the parent less the inset on each side. A negative inset reaches past the parent instead,
// which is how the selection frame becomes larger than the card.
engine::RectTransform& Stretched(GameObject& parent, const std::string& name, float inset = 0.0f) {
    return Element(parent, name, Inset(inset, inset, inset, inset));
}

// The pictures on a card and on the spot's boards take no pointer: a card's background is its hit
// area.
engine::Image& Decor(GameObject& object, const std::string& sprite, const Color& color) {
    engine::Image& image = Picture(object, sprite, color);
    image.raycastTarget = false;
    return image;
}

// The position is an offset from the parent's centre, with y growing downward. The text starts
// empty: captions that stay fixed are set by the caller, the others are filled through the handle
// stored in a component.
engine::Text& Words(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, float fontSize,
                    const Color& color) {
    return Label(parent, name, Pinned(Vec2(0.5f), size, at), "", fontSize, color);
}

}  // namespace

engine::Template VillagerCardTemplate() {
    return engine::Template("VillagerCard", [](GameObject& root) {
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.sizeDelta = kCardSize;
        auto& card = root.AddComponent<game::OptionCard>();
        root.AddComponent<game::CardPointerRelay>();
        card.rectTransform = engine::Handle<engine::RectTransform>(rect);
        card.canvasGroup = engine::Handle<engine::CanvasGroup>(root.AddComponent<engine::CanvasGroup>());
        card.backgroundColor = kCream;
        card.backgroundColorHover = kHover;

        // The three levels are nested, so a movement of an outer one carries the inner ones along,
        // and the face sits on the innermost to receive them together. Animating two effects on
        // one level would make them overwrite each other.
        engine::RectTransform& shift = Stretched(root, "Shift");
        engine::RectTransform& lift = Stretched(shift.gameObject(), "Lift");
        lift.pivot = Vec2(0.5f, 1.0f);  // grows from its foot, like a card picked up
        engine::RectTransform& pop = Stretched(lift.gameObject(), "Pop");
        card.shiftPivot = engine::Handle<engine::RectTransform>(shift);
        card.pivot = engine::Handle<engine::RectTransform>(lift);
        card.scalePivot = engine::Handle<engine::RectTransform>(pop);
        GameObject& face = pop.gameObject();

        // Created before the background so that it is drawn behind it. With an inset of -10 it
        // measures 190 by 230 around a 170 by 210 card, leaving a rim of 10 units in view when it
        // is switched on.
        card.selectedImage = engine::Handle<engine::Image>(
            Decor(Stretched(face, "Selected", -10.0f).gameObject(), "PanelRound", kFire));
        card.selectedImage->gameObject().SetActive(false);
        card.backgroundImage = engine::Handle<engine::Image>(
            Picture(Stretched(face, "Background").gameObject(), "PanelRound", kCream));
        Decor(UiChild(face, "Portrait", Vec2(0.0f, -30.0f), Vec2(96.0f)), "Villager", kWhite);
        card.cardNameText = engine::Handle<engine::Text>(
            Words(face, "Name", Vec2(0.0f, 42.0f), Vec2(160.0f, 48.0f), kTextName, kInk));
        GameObject& count = UiChild(face, "Count", Vec2(0.0f, 84.0f), Vec2(130.0f, 52.0f));
        Decor(count, "Pill", kBark);
        card.inventoryText = engine::Handle<engine::Text>(
            Words(count, "Value", Vec2(0.0f), Vec2(120.0f, 48.0f), kTextCount, kCream));
        GameObject& full = UiChild(face, "Full", Vec2(0.0f, -96.0f), Vec2(120.0f, 48.0f));
        Decor(full, "Pill", kFull);
        Words(full, "Label", Vec2(0.0f), Vec2(110.0f, 44.0f), kTextName, kWhite).SetText("FULL");
        card.fullDisplayPanel = engine::Handle<GameObject>(full);
        // Ties a resource type to two names, the resource's and its tool's, which the spot's
        // boards below also use as sprite names.
        card.resourceIconsArray = {{game::ResourceTypeEnum::Wood, "Wood", "Axe"},
                                   {game::ResourceTypeEnum::Stone, "Stone", "Pickaxe"}};
    });
}

namespace {

// Keeps the deck clear of the HUD's buttons as the screen turns or the interface is resized: above
// the bottom row when the screen stands upright, between the upgrade and the build button when it
// lies on its side.
class DeckPlacement : public engine::Component {
public:
    engine::Handle<engine::RectTransform> deck;
    engine::Handle<engine::RectTransform> hud;
    // LateTick reads these by index, so the order must match the list BuildDeck assigns.
    std::array<engine::Handle<engine::RectTransform>, 3> buttons;  ///< build, upgrade, worlds

    // Recomputes the whole placement each time instead of listening for changes, so a turned
    // screen, a resized button or a new card is picked up alike. The deck's anchors must stay at
    // the canvas corner, as the centre found here is a position in canvas coordinates.
    void LateTick() override {
        engine::RectTransform* area = deck.get();
        const engine::RectTransform* screen = hud.get();
        if (!area || !screen)
            return;
        const Vec2 size = screen->rect().size;
        const engine::Rect big = Bounds(buttons[0]);
        const engine::Rect upgrade = Bounds(buttons[1]);
        const engine::Rect worlds = Bounds(buttons[2]);
        const std::size_t cards =
            game::DeckManager::Instance ? game::DeckManager::Instance->Cards().size() : 0;
        // A square screen counts as upright.
        const bool upright = size.y >= size.x;
        // Used on a wide screen only: with the upgrade button ending at 300 and the build button
        // starting at 1500, the deck gets 324 to 1476, a span of 1152.
        const float left = upgrade.max().x + kBesideButtons;
        const float right = big.min.x - kBesideButtons;
        const float span = upright ? size.x - 2.0f * kMargin : right - left;
        const float scale = CardScale(span, cards);
        // The extent is in the deck's own units, before its scale applies, hence the division: a
        // span of 700 at scale 0.7 needs a deck 1000 units wide. The height stays that of a full
        // card for the same reason, and the scale shrinks it on screen.
        const Vec2 extent(DeckWidth(span / scale, cards), kCardSize.y);
        const float height = kCardSize.y * scale;
        Vec2 centre;
        if (upright) {
            // With y growing downward the smallest min.y is the highest button edge, so the deck
            // clears the tallest of the three. At scale 0.7 the deck is 147 high and its centre
            // lies 73.5 above this line.
            const float top = std::min({big.min.y, upgrade.min.y, worlds.min.y}) - kAboveButtons;
            centre = Vec2(size.x * 0.5f, top - height * 0.5f);
        } else {
            // Centred in the gap between the buttons, with its lower edge level with the build
            // button's.
            centre = Vec2((left + right) * 0.5f, big.max().y - height * 0.5f);
        }
        const engine::Vec3 scaled(scale, scale, 1.0f);
        // Exact comparison works because unchanged inputs give the same floats again. Without this
        // exit OnDeckResized would be called on every tick, even with nothing moved.
        if (centre == area->anchoredPosition && extent == area->sizeDelta &&
            area->transform().localScale() == scaled)
            return;
        area->anchoredPosition = centre;
        area->sizeDelta = extent;
        area->transform().SetLocalScale(scaled);
        if (game::DeckManager* manager = game::DeckManager::Instance)
            manager->OnDeckResized();
    }

private:
    // How big the cards are drawn: whole while the row fits, smaller for a crowded row so that each
    // name still shows beside its neighbours, and never so small that a name gets hard to read;
    // past that, the cards overlap.
    static float CardScale(float span, std::size_t cards) {
        if (cards < 3)
            return 1.0f;
        // Solves for the scale at which the row just fits: n cards of 170 must equal kRowShare
        // times the scaled-up span less 34, the room a raised card takes at both sides. That gives
        // kRowShare * span / (170n + 34 * kRowShare). Five cards make the row 850. This must agree
        // with the fit test in DeckWidth, or cards would overlap while still being shrunk.
        const float row = static_cast<float>(cards) * kCardSize.x;
        const float raised = game::DeckManager::kRowShare * 2.0f * kRaisedGrowth * kCardSize.x;
        return std::clamp(game::DeckManager::kRowShare * span / (row + raised), kSmallestCards, 1.0f);
    }

    // The deck's width for a row of `cards` that must fit in `span`, a raised card included. Cards
    // that overlap spread one gap wider than the deck (the gap is shared out over every card, not
    // between them), so a crowded deck is made narrower than the room it has.
    static float DeckWidth(float span, std::size_t cards) {
        // Sets aside 17 units at each end for a raised card. The floor of one card's width also
        // keeps the numerator below from turning negative when the span is tiny.
        const float room = std::max(span - 2.0f * kRaisedGrowth * kCardSize.x, kCardSize.x);
        const float n = static_cast<float>(cards);
        const float widths = n * kCardSize.x;
        if (cards < 3 || widths <= game::DeckManager::kRowShare * room)
            return room;
        // Cards that overlap stand kRowShare * width / n apart, and the row spans n - 1 such steps
        // plus one card. Setting that equal to the room gives this width. For ten cards in a room
        // of 1000, (10000 - 1700) / 9 is about 922, a step of 92.2, and 9 * 92.2 + 170 is back at
        // 1000. The early return for fewer than three cards keeps n - 1 from being zero.
        return (n * room - widths) / (game::DeckManager::kRowShare * (n - 1.0f));
    }

    // The upright box around an element's corners in canvas space. The starting values are far out
    // on the wrong side, so the first corner replaces both. Corners from (10, 20) to (110, 60)
    // give a minimum of (10, 20) and a size of (100, 40). A handle with nothing behind it gives a
    // default Rect.
    static engine::Rect Bounds(const engine::Handle<engine::RectTransform>& element) {
        const engine::RectTransform* rect = element.get();
        if (!rect)
            return {};
        Vec2 low(1e9f), high(-1e9f);
        for (const Vec2& corner : rect->CanvasCorners()) {
            low = glm::min(low, corner);
            high = glm::max(high, corner);
        }
        return {low, high - low};
    }
};

// Gives an empty handle when the object or its RectTransform is missing, which Bounds checks for.
engine::Handle<engine::RectTransform> Named(engine::Scene& scene, const char* name) {
    GameObject* object = scene.FindByName(name);
    return engine::Handle<engine::RectTransform>(object ? object->GetComponent<engine::RectTransform>()
                                                        : nullptr);
}

// The disc and the ring meet at 0.42, and the outer edge at 0.5 makes the spot one world unit
// across. Both are plain white, leaving the hue to the colour set on the renderer. Their alpha is
// below one, so the renderer has to be translucent.
std::shared_ptr<const engine::Mesh> SpotDisc() {
    engine::MeshBuilder builder;
    builder.Disc(Vec3(0.0f), 0.42f, 32, Color{1.0f, 1.0f, 1.0f, 0.35f}, Color{1.0f, 1.0f, 1.0f, 0.45f});
    builder.Ring(Vec3(0.0f), 0.42f, 0.5f, 32, Color{1.0f, 1.0f, 1.0f, 0.95f}, Color{1.0f, 1.0f, 1.0f, 0.95f});
    return std::make_shared<const engine::Mesh>(builder.Build());
}

// "<icon> 20" on the spot's board.
game::NavigationSpotResourceCanvas& CountLine(GameObject& board, const std::string& name,
                                              const std::string& icon, float y) {
    GameObject& line = UiChild(board, name, Vec2(0.0f, y), Vec2(200.0f, 64.0f));
    auto& canvas = line.AddComponent<game::NavigationSpotResourceCanvas>();
    Decor(UiChild(line, "Icon", Vec2(-50.0f, 0.0f), Vec2(56.0f)), icon, kWhite);
    canvas.resourceCountText = engine::Handle<engine::Text>(
        Words(line, "Count", Vec2(30.0f, 0.0f), Vec2(120.0f, 56.0f), kTextCount, kCream));
    return canvas;
}

// A world-space panel floating 2.2 above the spot. The position is set after UiChild, which places
// elements in canvas units, while this one is in world units. At 0.012 per unit a board 220 wide
// measures 2.64. The boards of a spot share this place, so they are created switched off and the
// indicator holds handles for showing them.
GameObject& Board(GameObject& spot, const std::string& name, Vec2 size) {
    GameObject& board = UiChild(spot, name, Vec2(0.0f), size);
    board.transform().SetLocalPosition(Vec3(0.0f, 2.2f, 0.0f));
    board.transform().SetLocalScale(Vec3(kSpotCanvasScale));
    auto& canvas = board.AddComponent<engine::Canvas>();
    canvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas.keepInView = true;  // a card dropped by the screen's edge still shows what is in reach
    board.AddComponent<engine::CanvasGroup>().interactable = false;
    Decor(board, "PanelRound", kBark);
    return board;
}

GameObject& ToolWarning(GameObject& spot, const std::string& name, const std::string& tool) {
    GameObject& board = Board(spot, name, Vec2(260.0f, 100.0f));
    Decor(UiChild(board, "Alert", Vec2(-80.0f, 0.0f), Vec2(64.0f)), "Alert", kWhite);
    Decor(UiChild(board, "Tool", Vec2(0.0f), Vec2(64.0f)), tool, kWhite);
    Words(board, "Need", Vec2(80.0f, 0.0f), Vec2(100.0f, 56.0f), kTextCount, kCream).SetText("?");
    board.SetActive(false);
    return board;
}

engine::Template SpotTemplate() {
    return engine::Template("TargetSpot", [](GameObject& root) {
        auto& indicator = root.AddComponent<game::NavigationSpotIndicator>();
        indicator.resourceLayer = engine::LayerBit(kHarvestableLayer);
        GameObject& disc = Child(root, "Disc");
        // Lifted a little so that it does not lie in the same plane as ground at height 0, where
        // the two would flicker.
        disc.transform().SetLocalPosition(Vec3(0.0f, 0.06f, 0.0f));
        auto& renderer = disc.AddComponent<engine::MeshRenderer>(SpotDisc(), indicator.target_Nothing_Color);
        renderer.translucent = true;
        indicator.spotRend = engine::Handle<GameObject>(disc);
        indicator.targetSpotRenderer = engine::Handle<engine::MeshRenderer>(renderer);

        // Rows 66 apart and at most 64 high, centred on -66, 0 and 66, fill the board from -98 to
        // 94, inside its half height of 105.
        GameObject& info = Board(root, "ResourceInfo", Vec2(220.0f, 210.0f));
        indicator.woodCanvas =
            engine::Handle<game::NavigationSpotResourceCanvas>(CountLine(info, "Wood", "Wood", -66.0f));
        indicator.stoneCanvas =
            engine::Handle<game::NavigationSpotResourceCanvas>(CountLine(info, "Stone", "Stone", 0.0f));
        indicator.timerCountText = engine::Handle<engine::Text>(
            Words(info, "Time", Vec2(0.0f, 66.0f), Vec2(200.0f, 56.0f), kTextCount, kHover));
        info.SetActive(false);
        indicator.resourceInfoCanvas = engine::Handle<GameObject>(info);
        indicator.axeToolWarningCanvas = engine::Handle<GameObject>(ToolWarning(root, "AxeWarning", "Axe"));
        indicator.pickaxeToolWarningCanvas =
            engine::Handle<GameObject>(ToolWarning(root, "PickaxeWarning", "Pickaxe"));
    });
}

}  // namespace

// Without an object named Hud this returns before anything is made, and manager.deck keeps the
// value it had.
void BuildDeck(engine::Scene& scene, game::GameManager& manager) {
    GameObject* hud = scene.FindByName("Hud");
    if (!hud)
        return;
    GameObject& holder = UiChild(*hud, "Deck", Vec2(0.0f), kCardSize);
    auto& area = *holder.GetComponent<engine::RectTransform>();
    // Both anchors at the corner make anchoredPosition count from the canvas origin, the same
    // coordinates DeckPlacement gets from the buttons' corners.
    area.SetAnchors(Vec2(0.0f), Vec2(0.0f));
    // Over the HUD's buttons and under the panels they open: right after the last button.
    if (const GameObject* worlds = scene.FindByName("WorldMenuButton"))
        holder.transform().SetSiblingIndex(worlds->transform().GetSiblingIndex() + 1);

    auto& deck = holder.AddComponent<game::DeckManager>();
    deck.canvas = engine::Handle<engine::Canvas>(hud->GetComponent<engine::Canvas>());
    deck.rectTransform = engine::Handle<engine::RectTransform>(area);
    deck.pool = std::make_unique<engine::GameObjectPool>(scene, VillagerCardTemplate());
    manager.deck = &deck;

    auto& placement = holder.AddComponent<DeckPlacement>();
    placement.deck = engine::Handle<engine::RectTransform>(area);
    placement.hud = engine::Handle<engine::RectTransform>(hud->GetComponent<engine::RectTransform>());
    // Build, upgrade, worlds: the order LateTick indexes by.
    placement.buttons = {Named(scene, "BigButton"), Named(scene, "UpgradeCraftButton"),
                         Named(scene, "WorldMenuButton")};

    // The builder captures by reference, which suits a temporary template handed straight to
    // Instantiate. One kept for later would need to capture handles by value.
    scene.Instantiate(engine::Template("CharacterDirector", [&](GameObject& object) {
        auto& director = object.AddComponent<game::CharacterDirector>();
        director.groundLayer = engine::LayerBit(kGroundLayer);
        director.targetSpotTemplate = SpotTemplate();
        director.deckRect = engine::Handle<engine::RectTransform>(area);
        director.deckManager = engine::Handle<game::DeckManager>(deck);
    }));
}

// Relies on the map's areas being ordered with the widest last, since only the last radius is
// read. The empty check must come first, as back() on an empty list is undefined.
void BuildWorldGround(GameObject& worldRoot, const game::MapManager& map) {
    if (map.mapAreas.empty())
        return;
    const float reach = map.mapAreas.back().activeRadius;
    GameObject& ground = Child(worldRoot, "CardGround");
    ground.SetTag(game::CharacterDirector::kGroundTag);
    ground.SetLayer(kGroundLayer);
    // A square slab whose top is exactly at height 0: it is 0.1 thick and centred at -0.05. A
    // radius of 30 gives 60 by 60. It carries a collider and no renderer, so it catches rays
    // without being drawn.
    ground.AddComponent<engine::BoxCollider>(Vec3(2.0f * reach, 0.1f, 2.0f * reach),
                                             Vec3(0.0f, -0.05f, 0.0f));
}

}  // namespace content
