#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace game {

class UIBehaviourBase;

// The tutorial's message panel: a main line ("HARVEST THE TREE") and a small one under it ("DRAG
// THE CARD TO MOVE").
class MessageHub : public engine::Component {
public:
    static MessageHub* Instance;

    void OnCreate() override;
    void OnDestroy() override;

    void Show();
    // Closes the panel and empties both lines.
    void Hide();
    void SetMainText(const std::string& text);
    void SetSmallText(const std::string& text);
    bool IsShown() const;
    // Out of the way while a card is dragged: the message may lie over where the card is going.
    void SetHeldAside(bool aside);
    bool heldAside() const { return heldAside_; }

    engine::Handle<UIBehaviourBase> myUIBehaviourBase;
    engine::Handle<engine::Text> mainText;
    engine::Handle<engine::Text> smallText;

private:
    bool heldAside_ = false;
};

}  // namespace game
