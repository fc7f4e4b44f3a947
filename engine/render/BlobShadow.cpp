#include "engine/render/BlobShadow.h"

#include "engine/render/MeshBuilder.h"

namespace engine {

Mesh BlobShadow() {
    MeshBuilder builder;
    // A solid core with a soft rim: a plain centre-to-rim fade is lost under a tree's crown.
    const Color core{0.08f, 0.12f, 0.1f, 0.5f};
    builder.Disc(Vec3(0.0f), 0.6f, 16, core, core);
    builder.Ring(Vec3(0.0f), 0.6f, 1.0f, 16, core, Color{0.08f, 0.12f, 0.1f, 0.0f});
    return builder.Build();
}

}  // namespace engine
