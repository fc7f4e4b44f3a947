#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace game {

class PanelTab;

// A group of tabs of which a click selects one and unselects every other.
class BasePanel : public engine::Component {
public:
    void OnFirstTick() override;
    void OnDisable() override;

    void OnTabClick(PanelTab& clicked);

    std::vector<engine::Handle<PanelTab>> myPanelTabs;

private:
    struct Listening {
        engine::Handle<PanelTab> tab;
        engine::EventToken token = 0;
    };
    std::vector<Listening> listening_;
};

}  // namespace game
