/*
 * Assembles the harvestable part of a map as scene objects from a MapDefinition. BuildMap makes a
 * "Map" holder under the world root, instantiates the placed stones at once, then adds a
 * MapManager that receives handles to those stones, a tree template and a pool of progress
 * canvases. No tree is created here: the manager gets the template and a parent object for them.
 * Stones and trees share BuildHarvestable and differ in their HarvestableLook and in who sets
 * amount and time. Templates hold builder functions that run on a fresh root object, so whatever
 * they capture must still be valid when they run.
 */
#include "content/MapSceneBuilder.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/nav/NavObstacle.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/map/HarvestableObject.h"
#include "game/map/HarvestingCanvas.h"
#include "game/map/HarvestingCanvasPool.h"
#include "game/map/MapDefinition.h"
#include "game/map/MapManager.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// How one kind of harvestable is put together; the models themselves are the renderer's.
struct HarvestableLook {
    float colliderRadius;  ///< [> 0] what villagers' searches find
    float obstacleRadius;  ///< [> 0] what their paths keep clear of: a tree's trunk, a stone's body
    float canvasHeight;    ///< where the progress canvas floats, above the object's foot
    int stages;            ///< [>= 1]
};

// Dividing by this gives the holder's scale, 0.01, so a 64-unit icon comes out 0.64 m wide.
constexpr float kCanvasUnitsPerMetre = 100.0f;  ///< a 160-unit canvas is 1.6 m wide in the world
constexpr float kObstacleHeight = 2.0f;         ///< [> 0] metres; the ground only sees its foot

GameObject& Child(GameObject& parent, const std::string& name) {
    return parent.scene().CreateGameObject(name, &parent.transform());
}

// Adds a new RectTransform instead of looking for one, so call it once per object.
engine::RectTransform& Rect(GameObject& object, Vec2 position, Vec2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

// The progress canvas a harvestable borrows from the map's pool while villagers work on it.
void BuildHarvestingCanvas(GameObject& holder) {
    // The scale sits on the holder alone; the children inherit it and keep their sizes in canvas
    // units.
    holder.transform().SetLocalScale(Vec3(1.0f / kCanvasUnitsPerMetre));
    Rect(holder, Vec2(0.0f), Vec2(160.0f, 80.0f));
    holder.AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
    auto& canvas = holder.AddComponent<game::HarvestingCanvas>();

    GameObject& pivot = Child(holder, "Pivot");
    Rect(pivot, Vec2(0.0f), Vec2(160.0f, 80.0f));
    canvas.pivot = engine::Handle<GameObject>(pivot);

    GameObject& iconObject = Child(pivot, "Icon");
    // Icon and ring are 64 wide with centres 80 apart, at -40 and 40, which leaves a 16-unit gap
    // between them.
    Rect(iconObject, Vec2(-40.0f, 0.0f), Vec2(64.0f));
    auto& iconImage = iconObject.AddComponent<engine::Image>();
    iconImage.raycastTarget = false;
    canvas.harvestIconImage = engine::Handle<engine::Image>(iconImage);

    GameObject& progress = Child(pivot, "Progress");
    Rect(progress, Vec2(40.0f, 0.0f), Vec2(64.0f));
    // A nested canvas holds the ring and its fill, so the one handle reaches both without touching
    // the icon.
    auto& progressCanvas = progress.AddComponent<engine::Canvas>();
    progressCanvas.renderMode = engine::Canvas::RenderMode::WorldSpace;
    canvas.harvestingProgressUI = engine::Handle<engine::Canvas>(progressCanvas);
    auto& ring = progress.AddComponent<engine::Image>();
    ring.sprite = "ProgressRing";
    ring.raycastTarget = false;

    GameObject& fillObject = Child(progress, "Fill");
    // 8 units smaller than the ring behind it, so the ring's edge stays visible round the fill.
    Rect(fillObject, Vec2(0.0f), Vec2(56.0f));
    auto& fill = fillObject.AddComponent<engine::Image>();
    fill.sprite = "ProgressFill";
    fill.fillMethod = engine::Image::FillMethod::Radial;
    fill.fillAmount = 0.0f;
    fill.raycastTarget = false;
    canvas.harvestingProgressFill = engine::Handle<engine::Image>(fill);
}

// Sets up what trees and stones have in common and returns the harvestable for the caller to add
// its own values. Only the address of the resource is kept, so it must outlive the object.
game::HarvestableObject& BuildHarvestable(GameObject& root, const HarvestableLook& look,
                                          game::HarvestableObjectTypeEnum type,
                                          const game::ResourceDataSO& resource) {
    root.SetLayer(kHarvestableLayer);
    // Raising the centre by the radius rests the sphere on the object's foot: a radius of 0.9
    // spans y = 0 to 1.8.
    auto& collider =
        root.AddComponent<engine::SphereCollider>(look.colliderRadius, Vec3(0.0f, look.colliderRadius, 0.0f));
    auto& harvestable = root.AddComponent<game::HarvestableObject>();
    harvestable.harvestableObjectType = type;
    harvestable.resourceData = &resource;
    harvestable.myCollider = engine::Handle<engine::Collider>(collider);
    // Off at creation (the harvestable switches it off): it goes on once the whole map stands.
    auto& obstacle = root.AddComponent<engine::NavObstacle>();
    obstacle.radius = look.obstacleRadius;
    obstacle.height = kObstacleHeight;
    // Half the height up, at y = 1, so that the obstacle starts at the foot instead of reaching
    // below it.
    obstacle.centre = Vec3(0.0f, kObstacleHeight / 2.0f, 0.0f);
    harvestable.myNavigationObstacle = engine::Handle<engine::Component>(obstacle);

    // One object a harvestable: its stages, model and looks are its own values, drawn by the
    // renderer, so that a forest of tens of thousands stays light.
    harvestable.visualStages.count = look.stages;
    harvestable.harvestingCanvasHeight = look.canvasHeight;
    return harvestable;
}

// The lambda copies the look and the stone's definition, so the template does not depend on the
// caller's reference. The resource is still a pointer and must not be null when the template runs.
engine::Template StoneTemplate(const game::PlacedHarvestableDefinition& stone, int stages) {
    const HarvestableLook look{0.9f, 0.7f, 2.6f, stages};
    return engine::Template("Stone", [look, stone](GameObject& root) {
        game::HarvestableObject& harvestable =
            BuildHarvestable(root, look, stone.harvestableObjectType, *stone.resourceData);
        harvestable.initialAmount = stone.initialAmount;
        harvestable.harvestingTime = stone.harvestingTime;
    });
}

}  // namespace

// Captures the resource pointer, not the map. It is dereferenced only when a tree is built, so it
// must be set and alive by then. The obstacle radius, 0.25, is well below the collider's 0.6, so
// paths may pass close to a trunk that searches find from further out.
engine::Template TreeTemplate(const game::MapDefinition& map) {
    const HarvestableLook look{0.6f, 0.25f, 3.6f, map.treeVisualStages};
    const game::ResourceDataSO* wood = map.treeResource;
    return engine::Template("Tree", [look, wood](GameObject& root) {
        // Unlike a stone, a tree gets no amount or harvesting time here and keeps the component's
        // own values.
        BuildHarvestable(root, look, game::HarvestableObjectTypeEnum::Tree, *wood);
    });
}

game::MapManager& BuildMap(GameObject& worldRoot, const game::MapDefinition& map) {
    engine::Scene& scene = worldRoot.scene();
    GameObject& holder = Child(worldRoot, "Map");
    GameObject& stones = Child(holder, "PlacedHarvestables");

    std::vector<game::MapManager::PlacedHarvestable> placed;
    for (const game::PlacedHarvestableDefinition& stone : map.placedHarvestables) {
        // Each stone needs a template of its own because its type, resource, amount and time are
        // baked into the builder.
        GameObject& object =
            scene.Instantiate(StoneTemplate(stone, map.stoneVisualStages), stone.position,
                              engine::EulerDegrees(Vec3(0.0f, stone.rotationY, 0.0f)), &stones.transform());
        // The index comes from the definition, not from the order in this list, so reordering the
        // definitions leaves each stone's index unchanged.
        placed.push_back(
            {engine::Handle<game::HarvestableObject>(object.GetComponent<game::HarvestableObject>()),
             stone.index});
    }

    // The constructor receives just the areas and the tree template; the fields below are filled
    // afterwards, so it cannot rely on them.
    auto& manager = holder.AddComponent<game::MapManager>(map.mapAreas, TreeTemplate(map));
    manager.treeTemplateParentTransform = engine::Handle<GameObject>(Child(holder, "Trees"));
    manager.harvestingCanvasPool = engine::Handle<game::HarvestingCanvasPool>(
        Child(holder, "HarvestingCanvases")
            .AddComponent<game::HarvestingCanvasPool>(
                engine::Template("HarvestingCanvas", BuildHarvestingCanvas)));
    manager.placedHarvestables = std::move(placed);
    // Points into the caller's definition, so the map must outlive the manager and must not be a
    // temporary.
    manager.fogProperties = &map.fog;
    manager.treeClearings = map.treeClearings;
    return manager;
}

}  // namespace content
