#include "content/BuildingSceneBuilder.h"

#include <string>

#include "content/BuildingContent.h"
#include "content/ObjectBuilders.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/buildings/BuildingElement.h"
#include "game/buildings/BuildingElementCanvas.h"
#include "game/buildings/BuildingElementUnitCanvas.h"
#include "game/buildings/BuildingManager.h"
#include "game/core/HeartholdWorldInstance.h"
#include "game/economy/Reserve.h"
#include "game/economy/ReserveResourcesViewUnit.h"
#include "game/economy/ReservesManager.h"
#include "game/economy/ResourceCollector.h"
#include "game/ui/TurningStripesImage.h"

namespace content {
namespace {

const engine::Vec3 kSiteSize{4.0f, 3.0f, 4.0f};  ///< the site's collider while under construction
constexpr float kDropZoneRadius = 3.0f;          ///< villagers unload on touching it
// What villagers walk around once a site is built or under construction: the plot a building
// stands on, a little inside its collider; the fire pit is round.
const engine::Vec3 kPlotSize{3.0f, 2.0f, 3.0f};
constexpr float kFirePitRadius = 1.0f;
constexpr float kBoardHeight = 4.5f;                 ///< price board and stock display above the site
constexpr float kBoardScale = 0.02f;                 ///< world units per canvas unit
constexpr float kStockHeight = kBoardHeight - 1.5f;  ///< a reserve's stock board, metres
// The game's camera looks from the -z side: the stock board stands that far out in front of the
// reserve, clear of its roofs at every level.
const engine::Vec3 kStockTowardCamera{0.0f, 0.0f, -2.1f};
const engine::Color kStockNotFull{0.95f, 0.92f, 0.85f, 1.0f};
const engine::Color kStockFull{1.0f, 0.55f, 0.4f, 1.0f};
const engine::Color kStockInk{0.22f, 0.15f, 0.09f, 1.0f};  // dark brown: reads on cream and on orange
const engine::Color kBoardPaper{0.99f, 0.95f, 0.86f, 1.0f};
const engine::Color kBoardFill{0.62f, 0.85f, 0.45f, 1.0f};
const engine::Vec2 kRowSize{220.0f, 62.0f};  ///< a cost row's count pill, canvas units
constexpr float kBoardText = 54.0f;          ///< as tall on the screen as the HUD's smallest text
const engine::Vec2 kTapeSize{300.0f, 44.0f};
const engine::Color kTapeDark{0.16f, 0.12f, 0.1f, 1.0f};
constexpr float kTapeBands = 2.0f;  ///< periods per tape height along the diagonal: about 7 along it
constexpr float kTapeSpeed = 0.8f;  ///< bands a second

engine::GameObject& WorldCanvas(engine::GameObject& parent, std::string name, float height,
                                engine::Vec2 size) {
    engine::GameObject& board = UiChild(parent, std::move(name), engine::Vec2(0.0f), size);
    board.transform().SetLocalPosition(engine::Vec3(0.0f, height, 0.0f));
    board.transform().SetLocalScale(engine::Vec3(kBoardScale));
    board.AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
    return board;
}

game::BuildingElementUnitCanvas& CostRow(engine::GameObject& board, std::string name, float y,
                                         const std::string& icon, game::ResourceDataInventorySO* shown) {
    engine::GameObject& row =
        UiChild(board, std::move(name), engine::Vec2(0.0f, y), engine::Vec2(kRowSize.x + 70.0f, kRowSize.y));
    UiChild(row, "Icon", engine::Vec2(-kRowSize.x / 2 - 10.0f, 0.0f), engine::Vec2(kRowSize.y))
        .AddComponent<engine::Image>()
        .sprite = icon;
    // Dark ink on a light pill, the fill a light green under it: readable full or empty.
    auto& back = UiChild(row, "Back", engine::Vec2(35.0f, 0.0f), kRowSize).AddComponent<engine::Image>();
    back.sprite = "PillFlat";
    back.color = kBoardPaper;
    auto& fill = UiChild(row, "Fill", engine::Vec2(35.0f, 0.0f), kRowSize).AddComponent<engine::Image>();
    fill.sprite = "PillFlat";
    fill.color = kBoardFill;
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.fillAmount = 0.0f;
    auto& count = UiChild(row, "Count", engine::Vec2(35.0f, 0.0f), kRowSize).AddComponent<engine::Text>();
    count.color = kStockInk;
    count.fontSize = kBoardText;
    auto& unit = row.AddComponent<game::BuildingElementUnitCanvas>();
    unit.myResourcesDataInventorySo = shown;
    unit.progressFillBar = fill;
    unit.unitCountText = count;
    return unit;
}

game::BuildingElementCanvas& PriceBoard(engine::GameObject& site, const WorldBuildingsContent& world) {
    engine::GameObject& board = WorldCanvas(site, "PriceBoard", kBoardHeight, engine::Vec2(300.0f, 150.0f));
    auto& canvas = board.AddComponent<game::BuildingElementCanvas>();
    canvas.panel = board.GetComponent<engine::Canvas>();
    canvas.panel->SetEnabled(false);
    // Builder's tape behind the check while the site is being built.
    engine::GameObject& tape = UiChild(board, "Stripes", engine::Vec2(0.0f, -84.0f), kTapeSize);
    tape.AddComponent<engine::Image>().sprite = "PillFlat";
    auto& stripes = tape.AddComponent<game::TurningStripesImage>();
    stripes.stripeColor1 = kTapeDark;
    stripes.stripeCount = kTapeBands;
    stripes.stripeWidth = 0.5f;
    stripes.stripeSpeed = kTapeSpeed;
    canvas.constructionStripes = tape;
    engine::GameObject& badge = UiChild(board, "Badge", engine::Vec2(0.0f, -84.0f), engine::Vec2(64.0f));
    badge.AddComponent<engine::Image>().sprite = "Check";
    canvas.completedBadge = badge;
    // The rows show what the reserves hold: what a construction will be paid from.
    const BuildingSiteContent* wood = world.FirstOfType(game::BuildingElementTypeEnum::WoodReserve);
    const BuildingSiteContent* stone = world.FirstOfType(game::BuildingElementTypeEnum::StoneReserve);
    canvas.woodUnitCanvas =
        CostRow(board, "WoodRow", -36.0f, "Wood", wood ? wood->reserveInventory : nullptr);
    canvas.stoneUnitCanvas =
        CostRow(board, "StoneRow", 36.0f, "Stone", stone ? stone->reserveInventory : nullptr);
    return canvas;
}

// Hangs under the built building, so a site still waiting for its first level shows no board
// (an unbuilt reserve holds nothing and would only ever read full). It stands on the camera's side
// of the building: over its middle, the loft of a grown storehouse would hide it.
game::ReserveResourcesViewUnit& StockDisplay(engine::GameObject& built) {
    engine::GameObject& board = WorldCanvas(built, "Stock", kStockHeight, engine::Vec2(160.0f, 56.0f));
    const engine::Vec3 towardCamera = glm::inverse(built.transform().rotation()) * kStockTowardCamera;
    board.transform().SetLocalPosition(engine::Vec3(towardCamera.x, kStockHeight, towardCamera.z));
    // The view bounces by setting its own scale, so it must not be the canvas, whose scale turns
    // canvas units into metres.
    engine::GameObject& stock = UiChild(board, "Pivot", engine::Vec2(0.0f), engine::Vec2(160.0f, 56.0f));
    auto& view = stock.AddComponent<game::ReserveResourcesViewUnit>();
    view.panelImage = &UiChild(stock, "Panel", engine::Vec2(0.0f), engine::Vec2(160.0f, 56.0f))
                           .AddComponent<engine::Image>();
    auto& amount = UiChild(stock, "Amount", engine::Vec2(0.0f), engine::Vec2(150.0f, 48.0f))
                       .AddComponent<engine::Text>();
    amount.color = kStockInk;
    view.resourceAmountText = &amount;
    engine::GameObject& full = UiChild(stock, "Full", engine::Vec2(0.0f, -44.0f), engine::Vec2(90.0f, 32.0f));
    auto& fullText = full.AddComponent<engine::Text>();
    fullText.SetText("FULL");
    fullText.color = kStockInk;
    view.fullGameobjectPanel = full;
    view.notFullColor = kStockNotFull;
    view.fullColor = kStockFull;
    return view;
}

game::Reserve& AddReserve(game::BuildingElement& element, const BuildingSiteContent& content) {
    engine::GameObject& site = element.gameObject();
    auto& reserve = site.AddComponent<game::Reserve>();
    reserve.myResourcesDataInventorySo = content.reserveInventory;
    reserve.capacities = content.capacities;
    engine::GameObject& zone = Child(site, "DropZone");
    zone.SetTag(game::ResourceCollector::kTag);
    zone.AddComponent<engine::SphereCollider>(kDropZoneRadius).SetTrigger(true);
    reserve.myResourceCollector = zone.AddComponent<game::ResourceCollector>();
    reserve.woodReserveResourcesViewUnit = StockDisplay(*element.constructedGameobject);
    return reserve;
}

game::BuildingElement& AddSite(engine::GameObject& root, const BuildingSiteContent& content,
                               const WorldBuildingsContent& world) {
    engine::GameObject& site = Child(root, content.id);
    site.transform().SetLocalPosition(content.position);
    site.transform().SetLocalEulerAngles(engine::Vec3(0.0f, content.yawDegrees, 0.0f));

    auto& element = site.AddComponent<game::BuildingElement>();
    element.buildingData = content.definition;
    element.buildingID = content.buildingID;
    element.startLevel = content.startLevel;
    if (content.uniqueBuildingLevelData) {
        element.useUniqueBuildingParameters = true;
        element.uniqueBuildingLevelData = *content.uniqueBuildingLevelData;
    }
    element.myCollider =
        site.AddComponent<engine::BoxCollider>(kSiteSize, engine::Vec3(0.0f, kSiteSize.y / 2, 0.0f));
    auto& obstacle = site.AddComponent<engine::NavObstacle>();
    if (content.type() == game::BuildingElementTypeEnum::Fireplace) {
        obstacle.radius = kFirePitRadius;
    } else {
        obstacle.shape = engine::NavObstacle::Shape::kBox;
        obstacle.size = kPlotSize;
    }
    obstacle.centre = engine::Vec3(0.0f, kPlotSize.y / 2, 0.0f);
    element.navigationObstacle = engine::Handle<engine::Component>(obstacle);

    engine::GameObject& unbuilt = Child(site, "Unconstructed");
    element.unconstructedGameobject = unbuilt;
    element.WorkObjectsVisual = Child(unbuilt, "WorkObjects");
    engine::GameObject& built = Child(site, "Constructed");
    element.constructedGameobject = built;
    element.constructedTransformParent = built;
    for (int level = 1; level <= content.LevelCount(); ++level) {
        element.constructedLevelGameobjects.emplace_back(Child(built, "Level" + std::to_string(level)));
    }
    element.targetLocationObject = Child(site, "TargetLocation");
    element.unlockConfettiParticleSystem = Child(site, "Confetti");
    element.myBuildingElementCanvas = PriceBoard(site, world);
    return element;
}

}  // namespace

void BuildWorldBuildings(engine::GameObject& root, game::HeartholdWorldInstance& registry,
                         const WorldBuildingsContent& buildings) {
    engine::GameObject& managers = Child(root, "Buildings");
    auto& manager = managers.AddComponent<game::BuildingManager>();
    auto& reserves = managers.AddComponent<game::ReservesManager>();
    manager.myResourcesDataInventorySos = buildings.deliveryInventories;
    registry.SetBuildingManager(manager);
    registry.SetReservesManager(reserves);

    std::vector<game::BuildingElement*> elements;
    for (const BuildingSiteContent& content : buildings.sites) {
        game::BuildingElement& element = AddSite(managers, content, buildings);
        manager.buildingElements.emplace_back(element);
        elements.push_back(&element);
        if (content.type() == game::BuildingElementTypeEnum::Fireplace)
            manager.firecampBuilding = element;
        if (!content.reserveInventory)
            continue;
        game::Reserve& reserve = AddReserve(element, content);
        engine::Handle<game::Reserve>& named = content.type() == game::BuildingElementTypeEnum::WoodReserve
                                                   ? reserves.myWoodReserve
                                                   : reserves.myStoneReserve;
        if (!named)
            named = reserve;
    }
    for (const BuildingRequestContent& request : buildings.requests) {
        manager.requests.push_back(
            {engine::Handle<game::BuildingElement>(*elements[request.site]), request.level});
    }
}

}  // namespace content
