#include "content/ForestLook.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderRegistry.h"
#include "game/map/HarvestableObject.h"

namespace content {
namespace {

using engine::Mat4;
using engine::Quat;
using engine::Vec3;

constexpr float kTreeShadow = 1.9f;  ///< blob shadow radii at size 1
constexpr float kStumpShadow = 0.5f;
constexpr float kStoneShadow = 1.1f;
constexpr float kShadowReach = kTreeShadow * 1.6f;  ///< a shadow slides up to 0.6 of its radius away
constexpr float kTuftDistance = 1.1f;               ///< farthest a tuft of grass stands from the foot

// A stable pseudo-random number per place, so a tree keeps its shape from one launch to the next.
std::uint32_t PlaceHash(const Vec3& at) {
    const auto x = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(at.x * 10.0f)));
    const auto z = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(at.z * 10.0f)));
    std::uint32_t h = x * 73856093u ^ z * 19349663u;
    h ^= h >> 13;
    return h * 0x5bd1e995u;
}

// A child's matrix from its local values, worked out as a Transform works out its own, so that a
// copy lands exactly where an object with these values would.
Mat4 Local(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    const Mat4 local = glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation);
    return glm::scale(local, scale);
}

float Reach(const ForestLook::MeshPtr& mesh) {
    float reach = 0.0f;
    if (mesh) {
        for (const engine::Vertex& vertex : mesh->vertices)
            reach = std::max(reach, glm::length(vertex.position));
    }
    return reach;
}

}  // namespace

void ForestLook::OnEnable() {
    scene().renderables().Add(*this);
}

void ForestLook::OnDisable() {
    scene().renderables().Remove(*this);
}

void ForestLook::UseMeshes(Meshes meshes) {
    meshes_ = std::move(meshes);
    reach_ = kShadowReach;
    for (const MeshPtr& mesh : {meshes_.stump, meshes_.treeSnow, meshes_.stoneSnow})
        reach_ = std::max(reach_, Reach(mesh));
    for (const auto* kinds : {&meshes_.trees, &meshes_.stones, &meshes_.tufts}) {
        for (const MeshPtr& mesh : *kinds)
            reach_ = std::max(reach_, Reach(mesh));
    }
}

void ForestLook::Dress(game::HarvestableObject& harvestable) {
    const std::uint32_t hash = PlaceHash(harvestable.transform().position());
    const bool tree = harvestable.harvestableObjectType == game::HarvestableObjectTypeEnum::Tree;
    // Trees stand as close as 1.3 units apart: kept slim so that neighbours stay apart.
    const float size = (tree ? 0.62f : 0.85f) + 0.25f * static_cast<float>((hash >> 9) % 100u) / 100.0f;
    entries_.push_back({engine::Handle<game::HarvestableObject>(harvestable), hash, size,
                        static_cast<float>(hash % 360u), tree});
}

void ForestLook::Forget() {
    std::erase_if(entries_, [](const Entry& entry) { return !entry.harvestable; });
}

void ForestLook::CollectInstances(engine::MeshInstanceSink& sink) const {
    if (meshes_.trees.empty() || meshes_.stones.empty() || meshes_.tufts.empty())
        return;
    for (const Entry& entry : entries_) {
        if (const game::HarvestableObject* harvestable = entry.harvestable.get())
            Draw(entry, *harvestable, sink);
    }
}

void ForestLook::Draw(const Entry& entry, const game::HarvestableObject& harvestable,
                      engine::MeshInstanceSink& sink) const {
    const engine::Transform& transform = harvestable.transform();
    const Mat4& root = transform.localToWorld();
    // Whatever it wears lies within this of its foot, turned or squashed as it may be.
    if (!sink.Sees(Vec3(root[3]), std::max(entry.size, 1.0f) * reach_ + kTuftDistance))
        return;
    const Quat turn = glm::normalize(engine::EulerDegrees(Vec3(0.0f, entry.turn, 0.0f)));

    const game::VisualStages& stages = harvestable.visualStages;
    if (stages.shown >= 0) {
        // Stage 0 has the least left: a tree's is its stump; fuller stages grow to full size.
        const float grown =
            0.55f + 0.45f * static_cast<float>(stages.shown + 1) / static_cast<float>(stages.count);
        MeshPtr mesh = meshes_.stones[(entry.hash >> 3) % meshes_.stones.size()];
        float scale = grown * entry.size;
        float shadow = kStoneShadow;
        if (entry.tree && stages.shown == 0 && stages.count > 1) {
            mesh = meshes_.stump;
            scale = entry.size;
            shadow = kStumpShadow;
        } else if (entry.tree) {
            mesh = meshes_.trees[(entry.hash >> 3) % meshes_.trees.size()];
            shadow = kTreeShadow;
        }
        const game::ModelPose& pose = harvestable.modelParent();
        const Mat4 model = root * Local(Vec3(0.0f), pose.localRotation, pose.localScale);
        sink.Add(mesh, model * Local(Vec3(0.0f), turn, Vec3(scale)),
                 shadow * (transform.lossyScale().x * pose.localScale.x * scale), harvestable.rimStrength());
    }
    // Out in the cold a harvestable wears snow; in the firelight, grass grows at its foot.
    const game::DynamicMapElementLook& snow = harvestable.snowMapElementSetter;
    if (meshes_.snowOutside && snow.shown()) {
        const Mat4 visual = root * Local(Vec3(0.0f), engine::kIdentityRotation, Vec3(snow.scale()));
        sink.Add(entry.tree ? meshes_.treeSnow : meshes_.stoneSnow,
                 visual * Local(Vec3(0.0f), turn, Vec3(entry.size)), 0.0f, harvestable.rimStrength());
    }
    const game::DynamicMapElementLook& ground = harvestable.groundMapElementSetter;
    if (ground.shown()) {
        const float angle = glm::radians(entry.turn);
        const Vec3 at = Vec3(std::cos(angle), 0.0f, std::sin(angle)) * (entry.tree ? 0.95f : kTuftDistance);
        const Mat4 visual = root * Local(Vec3(0.0f), engine::kIdentityRotation, Vec3(ground.scale()));
        sink.Add(meshes_.tufts[entry.hash % meshes_.tufts.size()], visual * Local(at, turn, Vec3(1.0f)), 0.0f,
                 harvestable.rimStrength());
    }
}

}  // namespace content
