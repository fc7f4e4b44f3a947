/*
 * Keeps a list of pointers per kind of drawable, each item storing its own index, so removal needs
 * no search. The registry owns none of them: an item must be removed before it is destroyed.
 */
#include "engine/render/RenderRegistry.h"

#include <cstddef>

#include "engine/render/MeshInstanceSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"

namespace engine {

template <class T>
void RenderRegistry::Insert(std::vector<T*>& list, T& item) {
    if (item.registrySlot_ >= 0)
        return;
    item.registrySlot_ = static_cast<int>(list.size());
    list.push_back(&item);
}

template <class T>
void RenderRegistry::Erase(std::vector<T*>& list, T& item) {
    const auto slot = static_cast<std::size_t>(item.registrySlot_);
    // An item whose slot here holds another pointer is not in this list and is left alone.
    if (item.registrySlot_ < 0 || slot >= list.size() || list[slot] != &item)
        return;
    T* last = list.back();
    list[slot] = last;
    last->registrySlot_ = item.registrySlot_;
    list.pop_back();
    // Comes last: when the item is itself the last one, its old slot has just been written back
    // through `last`.
    item.registrySlot_ = -1;
}

void RenderRegistry::Add(MeshRenderer& renderer) {
    Insert(renderers_, renderer);
}
void RenderRegistry::Remove(MeshRenderer& renderer) {
    Erase(renderers_, renderer);
}
void RenderRegistry::Add(ParticleEmitter& emitter) {
    Insert(emitters_, emitter);
}
void RenderRegistry::Remove(ParticleEmitter& emitter) {
    Erase(emitters_, emitter);
}
void RenderRegistry::Add(MeshInstanceSource& source) {
    Insert(sources_, source);
}
void RenderRegistry::Remove(MeshInstanceSource& source) {
    Erase(sources_, source);
}

}  // namespace engine
