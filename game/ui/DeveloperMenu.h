#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/input/Key.h"
#include "engine/platform/DebugActions.h"

namespace game {

// The developer's menu: the debug actions the game registers, one button each, on a panel that
// only a developer opens (a key on a keyboard, a long press on the gear on a touch screen) and
// that is never shown otherwise.
class DeveloperMenu : public engine::Component {
public:
    static DeveloperMenu* Instance;

    engine::Key openKey = engine::Key::F9;
    engine::Handle<engine::GameObject> panel;  ///< hidden on creation

    void OnCreate() override;
    void OnDestroy() override;
    void Tick() override;

    void Open();
    void Close();
    void Toggle();
    bool IsOpen() const;

    engine::DebugActions& actions() { return actions_; }
    // Runs the action and closes the menu, as a tap on its button does.
    bool Run(std::string_view action);

private:
    engine::DebugActions actions_;
};

}  // namespace game
