#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"

namespace game {

// A press on an interface control, as the interface analytics hear it.
struct UiButtonClick {
    std::string button;   ///< "SoundToggle", ...
    std::string window;   ///< the id of the window it sits in
    std::string element;  ///< the control's object name
};

// The root of the game's interface: plays the interface's sounds and reports its presses, so the
// audio and analytics sides listen in one place.
class SkeletonGameUI : public engine::Component, public engine::InstanceSlot<SkeletonGameUI> {
public:
    void OnCreate() override;
    void OnDestroy() override;

    // The menu's own shop and options buttons; the game opens its windows from its HUD instead.
    void OnShopButtonClicked() {}
    void OnOptionsButtonClicked() {}

    void PlaySound(std::string_view sound);
    void ReportButtonClick(std::string_view button, std::string_view window, std::string_view element);

    engine::Event<const std::string&> onPlaySound;
    engine::Event<const UiButtonClick&> onButtonClick;
};

}  // namespace game
