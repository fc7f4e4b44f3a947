/*
 * Builds the meshes of the pick-ups in code and hangs them on pick-up objects. PickUpMeshes::Make
 * makes one set of immutable meshes held by shared pointers, so that many pick-ups can draw the
 * same geometry. DressPickUp picks a mesh by the pick-up's runtime type, puts it on a "Look" child
 * that PickUpBob moves, and adds a still "Glow" child beside it. The name "Look" is also the mark
 * by which an already dressed pick-up is recognised.
 */
#include "content/PickUpLook.h"

#include <cmath>

#include "content/LowPolyModels.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/map/Collectible.h"
#include "game/map/ToolCollectible.h"

namespace content {
namespace {

using engine::Color;
using engine::Mesh;
using engine::Vec3;
using MeshPtr = std::shared_ptr<const Mesh>;

constexpr float kToolScale = 2.4f;   ///< a hand tool is small from the camera's height
constexpr float kGlowRadius = 1.5f;  ///< the warm disc on the ground under a pick-up
constexpr float kBobHeight = 0.25f;  ///< how far a pick-up floats up and down
constexpr float kBobSpeed = 2.4f;    ///< radians a second
constexpr float kTurnSpeed = 35.0f;  ///< degrees a second

// Moves the mesh into const storage: once several renderers share it, none of them can change it
// for the others.
MeshPtr Share(Mesh mesh) {
    return std::make_shared<const Mesh>(std::move(mesh));
}

Mesh CoinBag() {
    engine::MeshBuilder builder;
    builder.SetColor(Color{0.78f, 0.6f, 0.36f});
    builder.Ball(Vec3(0.0f, 0.55f, 0.0f), Vec3(0.55f, 0.55f, 0.5f), 3, 8);
    builder.SetColor(Color{0.62f, 0.44f, 0.24f});
    builder.Frustum(Vec3(0.0f, 1.0f, 0.0f), 0.2f, 0.32f, 0.3f, 7, 0.0f);
    builder.SetColor(Color{1.0f, 0.82f, 0.25f});
    builder.Box(Vec3(0.0f, 0.55f, 0.5f), Vec3(0.34f, 0.34f, 0.06f));
    builder.Frustum(Vec3(0.45f, 0.0f, 0.35f), 0.2f, 0.2f, 0.07f, 9, 0.0f);
    builder.Frustum(Vec3(-0.4f, 0.0f, 0.4f), 0.2f, 0.2f, 0.07f, 9, 0.0f);
    return builder.Build();
}

Mesh LogBundle() {
    engine::MeshBuilder builder;
    const Color bark{0.55f, 0.36f, 0.2f};
    const Color cut{0.92f, 0.76f, 0.52f};
    for (int i = 0; i < 3; ++i) {
        // The bottom row lies at x = -0.42, 0 and 0.42; a fourth log then goes on top of the
        // middle one.
        const float x = (static_cast<float>(i) - 1.0f) * 0.42f;
        builder.SetColor(bark);
        builder.Box(Vec3(x, 0.22f, 0.0f), Vec3(0.36f, 0.36f, 1.2f));
        builder.SetColor(cut);
        builder.Box(Vec3(x, 0.22f, 0.61f), Vec3(0.28f, 0.28f, 0.03f));
    }
    builder.SetColor(bark);
    builder.Box(Vec3(0.0f, 0.58f, 0.0f), Vec3(0.36f, 0.36f, 1.2f));
    builder.SetColor(Color{0.85f, 0.25f, 0.2f});
    builder.Box(Vec3(0.0f, 0.4f, 0.0f), Vec3(1.36f, 0.8f, 0.1f));
    return builder.Build();
}

Mesh StoneHeap() {
    engine::MeshBuilder builder;
    builder.SetColor(Color{0.62f, 0.66f, 0.74f});
    builder.Ball(Vec3(-0.3f, 0.25f, 0.1f), Vec3(0.4f, 0.3f, 0.36f), 2, 6);
    builder.Ball(Vec3(0.32f, 0.22f, -0.05f), Vec3(0.36f, 0.26f, 0.34f), 2, 6);
    builder.SetColor(Color{0.72f, 0.76f, 0.84f});
    builder.Ball(Vec3(0.0f, 0.55f, 0.0f), Vec3(0.34f, 0.28f, 0.3f), 2, 6);
    return builder.Build();
}

// The tool's own model stood upright on a small stump, as if just put down for the taking.
Mesh ToolOnStump(Mesh tool) {
    engine::MeshBuilder builder;
    builder.SetColor(Color{0.5f, 0.34f, 0.2f});
    builder.Frustum(Vec3(0.0f), 0.34f, 0.3f, 0.32f, 8, 0.0f);
    Mesh stump = builder.Build();
    for (engine::Vertex vertex : tool.vertices) {
        // Scales first, then lifts by 0.3 + 0.42 * 2.4 = 1.308. A tool point at y = -0.42 becomes
        // -1.008 and ends at 0.3, and it does so for whatever kToolScale is, because the lift
        // grows with the scale.
        vertex.position = vertex.position * kToolScale + Vec3(0.0f, 0.3f + 0.42f * kToolScale, 0.0f);
        stump.vertices.push_back(vertex);
    }
    return stump;
}

}  // namespace

PickUpMeshes PickUpMeshes::Make() {
    return {.axe = Share(ToolOnStump(models::Axe())),
            .pickaxe = Share(ToolOnStump(models::Pickaxe())),
            .bag = Share(CoinBag()),
            .logs = Share(LogBundle()),
            .stones = Share(StoneHeap()),
            .glow = Share(models::LitDisc())};
}

void DressPickUp(game::PickUp& pickUp, const PickUpMeshes& meshes) {
    engine::GameObject& object = pickUp.gameObject();
    // Looks before creating anything, so a second call changes nothing.
    for (const engine::Transform* child : object.transform().children()) {
        if (child->gameObject().name() == "Look")
            return;
    }
    // The bag is the fallback: it stays for a pick-up that is neither a tool nor a resource
    // reward.
    MeshPtr mesh = meshes.bag;
    if (const auto* tool = dynamic_cast<const game::ToolCollectible*>(&pickUp)) {
        mesh = tool->toolType == game::ToolType::Pickaxe ? meshes.pickaxe : meshes.axe;
    } else if (const auto* reward = dynamic_cast<const game::Collectible*>(&pickUp);
               reward && reward->collectibleType == game::Collectible::CollectibleType::Resource) {
        mesh = reward->resourceTypeReward == game::ResourceTypeEnum::Wood ? meshes.logs : meshes.stones;
    }
    engine::Scene& scene = object.scene();
    engine::GameObject& look = scene.CreateGameObject("Look", &object.transform());
    auto& bob = look.AddComponent<PickUpBob>();
    const Vec3 at = object.transform().position();
    // The same place gives the same phase. At x = 10, z = 20 the sum is 15.9, which leaves 3.34
    // after taking out 6.28 twice. std::abs is needed because fmod keeps the sign of its first
    // argument.
    bob.phase = std::fmod(std::abs(at.x * 0.37f + at.z * 0.61f), 6.28f);
    look.AddComponent<engine::MeshRenderer>(mesh, Color{}, 0.8f);

    engine::GameObject& glow = scene.CreateGameObject("Glow", &object.transform());
    // Raised slightly so that the flat disc does not coincide with a ground at the pick-up's own
    // height. As a sibling of "Look" it neither bobs nor turns.
    glow.transform().SetLocalPosition(Vec3(0.0f, 0.04f, 0.0f));
    glow.transform().SetLocalScale(Vec3(kGlowRadius));
    glow.AddComponent<engine::MeshRenderer>(meshes.glow, Color{}).translucent = true;
}

void PickUpBob::LateTick() {
    // The pose is worked out from the clock, not added up frame by frame, so it does not depend on
    // the frame rate.
    const auto t = static_cast<float>(clock().time()) + phase;
    // The sine is mapped from -1..1 to 0..1, so the height runs from 0 to 0.25 and never dips
    // below the pick-up's origin.
    transform().SetLocalPosition(Vec3(0.0f, kBobHeight * (0.5f + 0.5f * std::sin(t * kBobSpeed)), 0.0f));
    transform().SetLocalEulerAngles(Vec3(0.0f, t * kTurnSpeed, 0.0f));
}

}  // namespace content
