/*
 * Finds interface nodes by scanning the scene on each call, and turns a press into an event that
 * carries the node.
 */
#include "engine/platform/InterfaceNode.h"

#include "engine/core/Scene.h"

namespace engine {

void InterfaceNode::OnPointerDown(const PointerEventData&) {
    onPointerDown.Invoke(*this);
}

InterfaceNode* InterfaceNode::Find(const Scene& scene, std::string_view id) {
    // True takes in inactive objects; without it Show could not find a node that Hide had switched
    // off.
    for (InterfaceNode* node : scene.FindAll<InterfaceNode>(true)) {
        if (node->id() == id)
            return node;
    }
    return nullptr;
}

void InterfaceNode::Show(const Scene& scene, std::string_view id) {
    if (InterfaceNode* node = Find(scene, id))
        node->gameObject().SetActive(true);
}

void InterfaceNode::Hide(const Scene& scene, std::string_view id) {
    if (InterfaceNode* node = Find(scene, id))
        node->gameObject().SetActive(false);
}

}  // namespace engine
