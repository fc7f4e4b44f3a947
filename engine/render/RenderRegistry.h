#pragma once

#include <span>
#include <vector>

namespace engine {

class MeshInstanceSource;
class MeshRenderer;
class ParticleEmitter;

// The scene's live drawables, kept as they go live and dormant, so a frame walks what it draws
// instead of every object of the scene. Order is not kept: removal moves the last one into the gap.
class RenderRegistry {
public:
    // Adding twice or removing what is not there does nothing.
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(ParticleEmitter& emitter);
    void Remove(ParticleEmitter& emitter);
    void Add(MeshInstanceSource& source);
    void Remove(MeshInstanceSource& source);

    std::span<MeshRenderer* const> renderers() const { return renderers_; }
    std::span<ParticleEmitter* const> emitters() const { return emitters_; }
    std::span<MeshInstanceSource* const> instanceSources() const { return sources_; }

private:
    template <class T>
    static void Insert(std::vector<T*>& list, T& item);
    template <class T>
    static void Erase(std::vector<T*>& list, T& item);

    std::vector<MeshRenderer*> renderers_;
    std::vector<ParticleEmitter*> emitters_;
    std::vector<MeshInstanceSource*> sources_;
};

}  // namespace engine
