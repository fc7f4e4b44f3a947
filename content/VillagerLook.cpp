/*
 * Builds a jointed villager body from shared meshes and poses it from the animator's state.
 * DressVillagerSkin makes the hierarchy of body, trunk and limbs and stores handles to it in a
 * VillagerBodyAnimation, whose LateTick turns the playing state and its normalised time into a
 * VillagerPose through StrokePose, WalkPose or IdlePose and hands it to Apply. Apply remembers the
 * pose in shown_, where the next walk or idle blend starts. kLooks, the trunks made from it and
 * kSleeves share one index, so they must keep the same order and length.
 */
#include "content/VillagerLook.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include <glm/gtc/constants.hpp>

#include "content/LowPolyModels.h"
#include "engine/anim/Animator.h"
#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/villagers/HarvestAnimHandler.h"

namespace content {
namespace {

using engine::Vec3;
using models::Headwear;

constexpr float kReadyAngle = -40.0f;  ///< both arms between strokes, the tool held before the body
// With a hit time of 0.4 the wind-up ends at 0.4 * 0.7 = 0.28 and the blow fills the remaining
// 0.12.
constexpr float kWindUpShare = 0.7f;   ///< of the time up to the hit spent raising the tool
// Must match the height at which the trunk mesh has its hips, because DressVillagerSkin shifts
// that mesh down by this amount and Apply turns the trunk about this point.
constexpr float kHipHeight = 0.35f;
constexpr float kShoulderHeight = 0.88f;
constexpr float kSmoothing = 18.0f;  ///< per second: how fast walk and idle poses blend in

// Tunics bright enough to pick a villager out of the forest from the camera's height.
const models::VillagerLook kLooks[] = {
    {{0.86f, 0.3f, 0.24f}, {0.42f, 0.26f, 0.14f}, Headwear::Hair},
    {{0.24f, 0.5f, 0.86f}, {0.93f, 0.8f, 0.42f}, Headwear::StrawHat},
    {{0.96f, 0.74f, 0.2f}, {0.3f, 0.55f, 0.3f}, Headwear::Hood},
    {{0.6f, 0.36f, 0.78f}, {0.85f, 0.3f, 0.25f}, Headwear::Cap},
};
const engine::Color kSleeves[] = {
    {0.74f, 0.25f, 0.2f}, {0.2f, 0.42f, 0.74f}, {0.85f, 0.64f, 0.16f}, {0.52f, 0.3f, 0.68f}};
const engine::Color kTrousers{0.38f, 0.3f, 0.24f};

// Dropping the whole cycles first keeps the sine's argument within one turn, so a state that has
// been playing for long loses no precision.
float Wave(double cycle) {
    return static_cast<float>(std::sin(glm::two_pi<double>() * (cycle - std::floor(cycle))));
}

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

VillagerPose Mix(const VillagerPose& a, const VillagerPose& b, float t) {
    return {Mix(a.leftArm, b.leftArm, t), Mix(a.rightArm, b.rightArm, t),
            Mix(a.leftLeg, b.leftLeg, t), Mix(a.rightLeg, b.rightLeg, t),
            Mix(a.lean, b.lean, t),       Mix(a.twist, b.twist, t),
            Mix(a.bob, b.bob, t)};
}

engine::GameObject& Part(engine::GameObject& parent, std::string name, const Vec3& at) {
    engine::GameObject& part = parent.scene().CreateGameObject(std::move(name), &parent.transform());
    part.transform().SetLocalPosition(at);
    return part;
}

void Wear(engine::GameObject& part, const std::shared_ptr<const engine::Mesh>& mesh,
          const engine::Color& tint, float shadow = 0.0f) {
    part.AddComponent<engine::MeshRenderer>(mesh, tint, shadow);
}

engine::GameObject* ChildNamed(const engine::GameObject& parent, std::string_view name) {
    for (const engine::Transform* child : parent.transform().children()) {
        if (child->gameObject().name() == name)
            return &child->gameObject();
    }
    return nullptr;
}

}  // namespace

// Each arm swings against the leg on its own side. At cycle 0.25 and stride 1, s is 1: left arm
// 32, left leg -38, and the right side mirrored.
VillagerPose WalkPose(double cycle, float stride) {
    const float s = Wave(cycle) * std::clamp(stride, 0.0f, 1.0f);
    // The absolute cosine peaks twice per cycle, when the legs pass each other (cycle 0 and 0.5),
    // and is zero at full spread, so the trunk rises once per step.
    const float lift = std::abs(static_cast<float>(std::cos(glm::two_pi<double>() * cycle)));
    const float reach = std::clamp(stride, 0.0f, 1.0f);
    return {.leftArm = 32.0f * s,
            .rightArm = -32.0f * s,
            .leftLeg = -38.0f * s,
            .rightLeg = 38.0f * s,
            .lean = 7.0f * reach,
            .twist = 5.0f * s,
            .bob = 0.07f * reach * lift};
}

// Three phases joined end to end: ready to wind-up, wind-up to strike, strike to ready. Each one
// starts from the angles the previous one ends on, so changing an angle in one phase means
// changing it in its neighbour too.
VillagerPose StrokePose(double time, float hitTime) {
    const float t = static_cast<float>(std::clamp(time, 0.0, 1.0));
    const float hit = std::clamp(hitTime, 0.0f, 1.0f);
    const float windUpEnd = hit * kWindUpShare;
    float arm = kReadyAngle;
    float lean = 0.0f;
    float twist = 0.0f;
    // A hit time of 0 makes windUpEnd 0 as well; neither this branch nor the next is then taken,
    // which keeps their divisions away from zero.
    if (t < windUpEnd) {
        // Raising the tool: quick at first, slowing at the top.
        const float k = t / windUpEnd;
        // Ease-out: halfway through the wind-up eased is already 0.75, which puts the arm at -40 -
        // 160 * 0.75 = -160 degrees.
        const float eased = 1.0f - (1.0f - k) * (1.0f - k);
        arm = Mix(kReadyAngle, VillagerBodyAnimation::kWindUpAngle, eased);
        lean = Mix(0.0f, -8.0f, eased);
        twist = Mix(0.0f, -14.0f, eased);
    } else if (t < hit) {
        // The blow: gathering speed all the way down, so the strike is the fastest moment.
        const float k = (t - windUpEnd) / (hit - windUpEnd);
        // Halfway through the blow eased is just 0.125, so the arm is still near -182 degrees and
        // covers most of its arc in the second half.
        const float eased = k * k * k;
        arm = Mix(VillagerBodyAnimation::kWindUpAngle, VillagerBodyAnimation::kStrikeAngle, eased);
        lean = Mix(-8.0f, 14.0f, eased);
        twist = Mix(-14.0f, 10.0f, eased);
    } else {
        // Recovering for the next stroke, ending where the next one starts.
        const float k = hit < 1.0f ? (t - hit) / (1.0f - hit) : 1.0f;
        const float eased = k * k * (3.0f - 2.0f * k);
        arm = Mix(VillagerBodyAnimation::kStrikeAngle, kReadyAngle, eased);
        lean = Mix(14.0f, 0.0f, eased);
        twist = Mix(10.0f, 0.0f, eased);
    }
    // The left arm makes 85% of the right arm's departure from the ready angle: at the strike the
    // right is at -55 and the left at -52.75.
    return {.leftArm = Mix(kReadyAngle, arm, 0.85f),
            .rightArm = arm,
            .leftLeg = -18.0f,
            .rightLeg = 12.0f,
            .lean = lean,
            .twist = twist,
            .bob = -0.03f};
}

VillagerPose IdlePose(double cycle) {
    const float breath = Wave(cycle);
    return {.leftArm = 3.0f * breath, .rightArm = 3.0f * breath, .bob = 0.012f * breath};
}

void VillagerBodyAnimation::LateTick() {
    // Turning to face a target low on the ground tips the villager forward: only its heading
    // is worn by the body.
    if (engine::GameObject* upright = body.get()) {
        const Vec3 heading = transform().forward();
        // Looking straight up or down leaves no heading to take a yaw from; the body then keeps
        // the rotation it has.
        if (std::abs(heading.x) + std::abs(heading.z) > 1e-4f) {
            const float yaw = glm::degrees(std::atan2(heading.x, heading.z));
            upright->transform().SetRotation(engine::EulerDegrees(Vec3(0.0f, yaw, 0.0f)));
        }
    }
    const engine::Animator* source = animator.get();
    if (!source || !source->controller())
        return;
    const engine::AnimatorStateInfo state = source->currentState();
    if (state.IsName("Harvest")) {
        const auto* handler = source->GetBehaviour<game::HarvestAnimHandler>();
        const double time = state.normalizedTime - std::floor(state.normalizedTime);
        // A stroke that has run its length holds the blow's follow-through until the next begins.
        Apply(StrokePose(state.normalizedTime >= 1.0 ? 1.0 : time,
                         handler ? handler->harvestNormalizedTime : 0.4f));
        // Strokes skip the blend below: smoothing would make the arm lag and the blow would show
        // after the hit time.
        return;
    }
    const VillagerPose target = state.IsName("Walk")
                                    ? WalkPose(state.normalizedTime, source->GetFloat("Velocity"))
                                    : IdlePose(state.normalizedTime);
    // Blend from the pose shown, so leaving a stroke or a stride does not snap.
    const float k = 1.0f - std::exp(-kSmoothing * static_cast<float>(clock().deltaTime()));
    // The exponential factor makes the blend independent of frame rate: one step of 1/30 s gives k
    // = 0.45, the same as two steps of 1/60 s at 0.26 each.
    Apply(Mix(shown_, target, k));
}

// Strokes come through here too, so shown_ holds the last stroke pose when walking or idling takes
// over. Empty part handles are skipped.
void VillagerBodyAnimation::Apply(const VillagerPose& pose) {
    shown_ = pose;
    const auto turn = [](const engine::Handle<engine::GameObject>& part, float degrees) {
        if (engine::GameObject* object = part.get())
            object->transform().SetLocalEulerAngles(Vec3(degrees, 0.0f, 0.0f));
    };
    turn(leftArm, pose.leftArm);
    turn(rightArm, pose.rightArm);
    turn(leftLeg, pose.leftLeg);
    turn(rightLeg, pose.rightLeg);
    if (engine::GameObject* body = trunk.get()) {
        body->transform().SetLocalEulerAngles(Vec3(pose.lean, pose.twist, 0.0f));
        body->transform().SetLocalPosition(Vec3(0.0f, kHipHeight + pose.bob, 0.0f));
    }
}

VillagerMeshes::VillagerMeshes()
    : arm(std::make_shared<const engine::Mesh>(models::VillagerArm())),
      leg(std::make_shared<const engine::Mesh>(models::VillagerLeg())),
      axe(std::make_shared<const engine::Mesh>(models::Axe())),
      pickaxe(std::make_shared<const engine::Mesh>(models::Pickaxe())) {
    for (const models::VillagerLook& look : kLooks)
        trunks.push_back(std::make_shared<const engine::Mesh>(models::VillagerTrunk(look)));
}

void DressVillagerSkin(engine::GameObject& skin, engine::GameObject* tools, std::size_t look,
                       const VillagerMeshes& meshes, float scale) {
    // The Body child marks a skin as dressed, which lets the caller pass the same skin again
    // without adding a second body.
    if (ChildNamed(skin, "Body"))
        return;
    const std::size_t kind = look % meshes.trunks.size();
    engine::GameObject& body = Part(skin, "Body", Vec3(0.0f));
    body.transform().SetLocalScale(Vec3(scale));
    engine::GameObject& trunk = Part(body, "Trunk", Vec3(0.0f, kHipHeight, 0.0f));
    // The trunk mesh stands on the hips at its own y = 0.35: drawn from a child pulled back down.
    Wear(Part(trunk, "TrunkLook", Vec3(0.0f, -kHipHeight, 0.0f)), meshes.trunks[kind], engine::Color{},
         0.45f);

    auto& animation = skin.AddComponent<VillagerBodyAnimation>();
    animation.body = body;
    animation.trunk = trunk;
    // The arms hang from the trunk, whose origin is at the hips, so their height is counted from
    // there: 0.88 - 0.35 = 0.53.
    const float shoulder = kShoulderHeight - kHipHeight;
    engine::GameObject& leftArm = Part(trunk, "LeftArm", Vec3(-0.33f, shoulder, 0.0f));
    engine::GameObject& rightArm = Part(trunk, "RightArm", Vec3(0.33f, shoulder, 0.0f));
    Wear(leftArm, meshes.arm, kSleeves[kind]);
    Wear(rightArm, meshes.arm, kSleeves[kind]);
    // The legs hang from the body and not from the trunk, so lean, twist and bob leave the hip
    // joints where they are.
    engine::GameObject& leftLeg = Part(body, "LeftLeg", Vec3(-0.13f, kHipHeight, 0.0f));
    engine::GameObject& rightLeg = Part(body, "RightLeg", Vec3(0.13f, kHipHeight, 0.0f));
    Wear(leftLeg, meshes.leg, kTrousers);
    Wear(rightLeg, meshes.leg, kTrousers);
    animation.leftArm = leftArm;
    animation.rightArm = rightArm;
    animation.leftLeg = leftLeg;
    animation.rightLeg = rightLeg;
    animation.animator = engine::Handle<engine::Animator>(skin.GetComponent<engine::Animator>());

    // The tools follow the hand through the stroke: the hand point moves onto the arm's end.
    if (engine::GameObject* hand = ChildNamed(skin, "RightHand")) {
        // Once moved, the hand is no longer a direct child of the skin. The old local offset has
        // no meaning under the arm, hence the new position and angles.
        hand->transform().SetParent(&rightArm.transform(), false);
        hand->transform().SetLocalPosition(Vec3(0.0f, -0.42f, 0.0f));
        hand->transform().SetLocalEulerAngles(Vec3(0.0f));
    }
    if (!tools)
        return;
    for (const auto& [name, mesh] : {std::pair{"Axe", meshes.axe}, std::pair{"Pickaxe", meshes.pickaxe}}) {
        engine::GameObject* tool = ChildNamed(*tools, name);
        // The skins of one villager can share these tools, so a tool that already has its Look is
        // left alone.
        if (tool && !ChildNamed(*tool, "Look"))
            Wear(Part(*tool, "Look", Vec3(0.0f)), mesh, engine::Color{});
    }
}

}  // namespace content
