/*
 * Makes the templates for things that fly or pop up when goods are gained: banknotes, log and
 * stone pieces, and two kinds of label. BuildFeedback hands them to a PoolReference and puts a
 * FeedbackManager beside it. ConnectWorldFeedback then points a world's map and collectors at that
 * manager, so it has to run after BuildFeedback and once the world's collectors exist.
 */
#include "content/FeedbackSceneBuilder.h"

#include <memory>

#include "content/ObjectBuilders.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/economy/FeedbackManager.h"
#include "game/economy/ItemObject.h"
#include "game/economy/PoolReference.h"
#include "game/economy/ResourceCollector.h"
#include "game/economy/ResourceUnit.h"
#include "game/economy/SimpleFeedback.h"
#include "game/map/MapManager.h"
#include "game/map/ToolCollectFeedbackSetter.h"

namespace content {
namespace {

using engine::Vec3;
using MeshPtr = std::shared_ptr<const engine::Mesh>;

constexpr float kLabelScale = 0.012f;  ///< world units per canvas unit: a 160-unit label is 1.9 m wide

MeshPtr LogPiece() {
    engine::MeshBuilder builder;
    builder.SetColor(engine::Color{0.6f, 0.4f, 0.22f});
    builder.Box(Vec3(0.0f), Vec3(0.24f, 0.24f, 0.6f));
    builder.SetColor(engine::Color{0.9f, 0.74f, 0.5f});
    // The pale end faces reach from 0.29 to 0.31, 0.01 beyond the log's end at 0.3. Flush with it,
    // the two surfaces would flicker.
    builder.Box(Vec3(0.0f, 0.0f, 0.3f), Vec3(0.18f, 0.18f, 0.02f));
    builder.Box(Vec3(0.0f, 0.0f, -0.3f), Vec3(0.18f, 0.18f, 0.02f));
    return std::make_shared<const engine::Mesh>(builder.Build());
}

MeshPtr StonePiece() {
    engine::MeshBuilder builder;
    builder.SetColor(engine::Color{0.6f, 0.64f, 0.72f});
    builder.Ball(Vec3(0.0f), Vec3(0.26f, 0.2f, 0.24f), 2, 5);
    return std::make_shared<const engine::Mesh>(builder.Build());
}

MeshPtr Banknote() {
    engine::MeshBuilder builder;
    builder.SetColor(engine::Color{0.42f, 0.72f, 0.38f});
    builder.Box(Vec3(0.0f), Vec3(0.5f, 0.03f, 0.26f));
    builder.SetColor(engine::Color{0.95f, 0.85f, 0.35f});
    // The gold patch tops out at 0.03, above the note's surface at 0.015, so it shows from above
    // only.
    builder.Box(Vec3(0.0f, 0.02f, 0.0f), Vec3(0.14f, 0.02f, 0.14f));
    return std::make_shared<const engine::Mesh>(builder.Build());
}

MeshPtr Sparkle() {
    engine::MeshBuilder builder;
    builder.SetColor(engine::Color{1.0f, 0.9f, 0.45f});
    builder.Box(Vec3(0.0f), Vec3(1.0f));
    return std::make_shared<const engine::Mesh>(builder.Build());
}

// A banknote flying home to the money counter, a trail of sparkles behind it on the way.
engine::Template Note() {
    // The meshes are made once, with the template, and captured as shared pointers, so the notes
    // built from it share them.
    return engine::Template("Bill", [mesh = Banknote(), sparkle = Sparkle()](engine::GameObject& root) {
        root.AddComponent<engine::MeshRenderer>(mesh, engine::Color{});
        auto& item = root.AddComponent<game::ItemObject>();
        engine::GameObject& trail = root.scene().CreateGameObject("Trail", &root.transform());
        engine::ParticleSettings look;
        // No burst, only a steady stream: 40 a second living 0.35 seconds keeps about 14 sparkles
        // in the air.
        look.burstCount = 0;
        look.ratePerSecond = 40.0f;
        look.lifetime = 0.35f;
        look.speed = 0.4f;
        look.gravity = 0.0f;
        look.size = 0.07f;
        look.emission = 0.8f;
        trail.AddComponent<engine::ParticleEmitter>(sparkle, look, 0xB111u);
        // Off at first; the note's ItemObject gets the handle to switch it on with.
        trail.SetActive(false);
        item.trail = engine::Handle<engine::GameObject>(trail);
    });
}

// Logs and stones differ only in mesh and in the type written to their ResourceUnit, so a further
// resource needs just another call.
engine::Template Piece(const char* name, game::ResourceTypeEnum type, MeshPtr mesh) {
    return engine::Template(name, [type, mesh](engine::GameObject& root) {
        root.AddComponent<engine::MeshRenderer>(mesh, engine::Color{});
        root.AddComponent<game::ResourceUnit>().myResourceType = type;
    });
}

// "+3" beside an icon, on a world-space canvas: the gain label (the resource's icon) and the tool
// label (the tool's). The label itself keeps scale 1 (its bounce is a punch of that); the canvas
// under it carries the units-to-metres scale.
template <class Label>
engine::Template IconLabel(const char* name) {
    // Works for any component with canvasGroup, iconImage and valueText fields. The text and icon
    // are left unset here, for the component to fill through its handles.
    return engine::Template(name, [](engine::GameObject& root) {
        auto& label = root.AddComponent<Label>();
        engine::GameObject& board = UiChild(root, "Canvas", engine::Vec2(0.0f), engine::Vec2(160.0f, 64.0f));
        board.transform().SetLocalScale(Vec3(kLabelScale));
        board.AddComponent<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
        auto& group = board.AddComponent<engine::CanvasGroup>();
        group.interactable = false;
        label.canvasGroup = engine::Handle<engine::CanvasGroup>(group);
        auto& icon = UiChild(board, "Icon", engine::Vec2(-44.0f, 0.0f), engine::Vec2(56.0f))
                         .AddComponent<engine::Image>();
        icon.raycastTarget = false;
        label.iconImage = engine::Handle<engine::Image>(icon);
        auto& text = UiChild(board, "Value", engine::Vec2(28.0f, 0.0f), engine::Vec2(96.0f, 56.0f))
                         .AddComponent<engine::Text>();
        label.valueText = engine::Handle<engine::Text>(text);
    });
}

}  // namespace

// Moves the templates into the pool holder, so the local set must not be used afterwards.
void BuildFeedback(engine::Scene& scene) {
    engine::GameObject& holder = scene.CreateGameObject("Feedback");
    game::PoolReference::Templates templates{
        .bills = Note(),
        .resourceItem = IconLabel<game::ResourceItemGainFeedbackSetter>("GainLabel"),
        .woodUnit = Piece("WoodUnit", game::ResourceTypeEnum::Wood, LogPiece()),
        .stoneUnit = Piece("StoneUnit", game::ResourceTypeEnum::Stone, StonePiece()),
        .toolFeedback = IconLabel<game::ToolCollectFeedbackSetter>("ToolLabel"),
    };
    holder.AddComponent<game::PoolReference>(std::move(templates));
    holder.AddComponent<game::FeedbackManager>();
}

// Does nothing when no FeedbackManager exists, and skips the harvest link when there is no map.
// Only collectors already under the root are linked, so one added later has to be given its
// offloading target separately.
void ConnectWorldFeedback(engine::GameObject& worldRoot, game::MapManager* map) {
    game::FeedbackManager* feedback = game::FeedbackManager::Instance;
    if (!feedback)
        return;
    if (map)
        map->harvestFeedback = feedback;
    for (game::ResourceCollector* collector :
         worldRoot.GetComponentsInChildren<game::ResourceCollector>(true))
        collector->offloading = feedback;
}

}  // namespace content
