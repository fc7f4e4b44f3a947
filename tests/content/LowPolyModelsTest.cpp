/*
 * Builds the low-poly models and the blob shadow and checks their vertex data directly, with
 * nothing drawn. One table gives a name, a maker and a triangle limit per model, and both tests
 * walk it, so a model added there gets both sets of checks. The first test takes the vertices
 * three at a time as triangles and compares winding, normals and count; the second looks for the
 * lowest point of the mesh.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/LowPolyModels.h"
#include "engine/render/BlobShadow.h"

namespace content {
namespace {

using engine::Mesh;
using engine::Vec3;
using engine::Vertex;

// The name goes into the failure messages, since a loop over many models would not otherwise say
// which one failed.
struct Model {
    std::string name;
    std::function<Mesh()> make;
    std::size_t maxTriangles;  ///< a tree is drawn hundreds of times: its share of the frame's budget
};

// The table is built on the first call and kept for later ones; it holds makers, not meshes, so
// each test builds its own fresh mesh.
const std::vector<Model>& Models() {
    static const std::vector<Model> models = {
        {"ground", [] { return models::GroundDisc(100.0f); }, 1000},
        {"tree", [] { return models::Tree(3); }, 80},
        {"stump", [] { return models::Stump(); }, 60},
        {"stone", [] { return models::Stone(2); }, 80},
        {"house",
         [] {
             return models::House({1, 0, 0});
         },
         200},
        {"storehouse",
         [] {
             return models::Storehouse({1, 0, 0});
         },
         200},
        {"workshop", [] { return models::Workshop(); }, 200},
        {"fence", [] { return models::Fence(); }, 400},
        {"flowers", [] { return models::FlowerBed(); }, 400},
        {"monument", [] { return models::Monument(); }, 200},
        {"site", [] { return models::ConstructionSite(); }, 200},
        {"fire pit", [] { return models::FirePit(); }, 200},
        {"fire", [] { return models::Fire(); }, 80},
        {"villager",
         [] {
             return models::Villager({0, 0, 1});
         },
         200},
        {"shadow", [] { return engine::BlobShadow(); }, 60},
    };
    return models;
}

// Culling draws a face only if its corners run the way its normal says; a face wound the other
// way vanishes from the screen, so every face's normal must agree with its corner order.
TEST(LowPolyModels, EveryFaceIsFlatAndWoundTheWayItsNormalFaces) {
    for (const Model& model : Models()) {
        const Mesh mesh = model.make();
        ASSERT_GT(mesh.triangleCount(), 0u) << model.name;
        // Vertices are not shared between faces: three in a row make one triangle, which the steps
        // of 3 below rely on.
        EXPECT_EQ(mesh.vertices.size() % 3, 0u) << model.name;
        EXPECT_LE(mesh.triangleCount(), model.maxTriangles) << model.name;
        for (std::size_t i = 0; i < mesh.vertices.size(); i += 3) {
            const Vertex& a = mesh.vertices[i];
            const Vertex& b = mesh.vertices[i + 1];
            const Vertex& c = mesh.vertices[i + 2];
            // A triangle with no area has a zero cross product, which normalizes to NaN; the
            // comparison with 0.999 then fails, so collapsed faces are caught too.
            const Vec3 wound = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
            EXPECT_NEAR(glm::length(a.normal), 1.0f, 1e-4f) << model.name;
            // Both vectors have length 1, so the dot product is the cosine of the angle between
            // them: 0.999 allows about 2.5 degrees, and a reversed face gives -1.
            EXPECT_GT(glm::dot(wound, a.normal), 0.999f) << model.name << " triangle " << i / 3;
            EXPECT_EQ(a.normal, b.normal) << model.name;
            EXPECT_EQ(a.normal, c.normal) << model.name;
        }
    }
}

TEST(LowPolyModels, ModelsStandOnTheGround) {
    for (const Model& model : Models()) {
        // Starts far above any model, so a mesh with no vertices fails the check below instead of
        // passing.
        float lowest = 1e9f;
        for (const Vertex& v : model.make().vertices)
            lowest = std::min(lowest, v.position.y);
        EXPECT_NEAR(lowest, 0.0f, 0.05f) << model.name;
    }
}

}  // namespace
}  // namespace content
