#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/platform/WindowManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

// An on/off switch: a click flips it and tells its listeners.
class Toggle : public engine::Component, public engine::PointerClickHandler {
public:
    bool interactable = true;
    engine::Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    void OnPointerClick(const engine::PointerEventData& data) override;

private:
    bool isOn_ = true;
};

// Sound and vibration switches, and the size of the interface.
class OptionsWindow : public engine::Window {
public:
    using StateChanged = std::function<void(bool)>;

    // One choice of interface size: its button and the mark shown while it is the one in force.
    struct UiScaleChoice {
        int percent = 100;
        engine::Handle<engine::Button> button;
        engine::Handle<engine::GameObject> selectedMark;
    };

    engine::Handle<Toggle> m_soundToggle;
    engine::Handle<Toggle> vibrationToggle;
    engine::Handle<engine::GameObject> m_soundOnImage;
    engine::Handle<engine::GameObject> m_soundOffImage;
    engine::Handle<engine::GameObject> vibrationOnImage;
    engine::Handle<engine::GameObject> vibrationOffImage;
    std::string m_toggleClickedSound = "ToggleClick";
    std::vector<UiScaleChoice> uiScaleChoices;
    engine::Handle<engine::Button> closeButton;

    // Needs "SoundState", "VibrationState" (booleans) and "SoundChangedCallback",
    // "VibrationChangedCallback" (each called with the new state).
    bool Initialize(const engine::WindowParameters& parameters) override;
    void OnDestroy() override;

private:
    void Listen();
    void Refresh();
    void OnToggleChanged(Toggle& toggle, bool on, const StateChanged& callback, const char* analyticsName);
    void ChooseUiScale(int percent);

    StateChanged m_soundStateChangedCallback;
    StateChanged vibrationStateChangedCallback_;
    bool listening_ = false;
    std::vector<std::pair<engine::Handle<Toggle>, engine::EventToken>> toggleTokens_;
    std::vector<std::pair<engine::Handle<engine::Button>, engine::EventToken>> buttonTokens_;
};

}  // namespace game
