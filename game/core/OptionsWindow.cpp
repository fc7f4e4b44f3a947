/*
 * Runs the options window: two toggles, the interface scale choices and a close button. Initialize
 * takes the opener's states and callbacks, subscribes to the controls and sets the toggles before
 * drawing them. A click on a toggle travels through onValueChanged to OnToggleChanged, which
 * redraws, tells the opener and plays the sound, while a scale button goes through ChooseUiScale
 * to the shared UiScale. Listen keeps the tokens that OnDestroy uses to unsubscribe.
 */
#include "game/core/OptionsWindow.h"

#include "engine/core/GameObject.h"
#include "game/core/SkeletonGameUI.h"
#include "game/core/UiScale.h"

namespace game {
namespace {

// With both images set, exactly one is active; either may be missing.
void ShowState(const engine::Handle<engine::GameObject>& onImage,
               const engine::Handle<engine::GameObject>& offImage, bool on) {
    if (onImage)
        onImage->SetActive(on);
    if (offImage)
        offImage->SetActive(!on);
}

}  // namespace

void Toggle::SetIsOn(bool on) {
    // An unchanged value raises no event, so listeners hear real changes only.
    if (isOn_ == on)
        return;
    isOn_ = on;
    onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const engine::PointerEventData&) {
    // Stops clicks only; SetIsOn called from code still works while the toggle is not
    // interactable.
    if (interactable)
        SetIsOn(!isOn_);
}

bool OptionsWindow::Initialize(const engine::WindowParameters& parameters) {
    const bool* sound = parameters.Get<bool>("SoundState");
    const bool* vibration = parameters.Get<bool>("VibrationState");
    const auto* soundChanged = parameters.Get<StateChanged>("SoundChangedCallback");
    const auto* vibrationChanged = parameters.Get<StateChanged>("VibrationChangedCallback");
    // Checked before anything is changed, so a refused call leaves the subscriptions, callbacks
    // and toggles as they were.
    if (!sound || !vibration || !soundChanged || !vibrationChanged)
        return false;
    Listen();
    m_soundStateChangedCallback = *soundChanged;
    vibrationStateChangedCallback_ = *vibrationChanged;
    // Set without notifying, or the opener would be called back with the states it just passed in;
    // Refresh below then updates the images.
    if (m_soundToggle)
        m_soundToggle->SetIsOnWithoutNotify(*sound);
    if (vibrationToggle)
        vibrationToggle->SetIsOnWithoutNotify(*vibration);
    Refresh();
    return true;
}

// The controls are filled in after the window's object is made, so it starts listening when it
// is first opened rather than when it is created.
void OptionsWindow::Listen() {
    // A second Initialize must not subscribe again, or one click would be handled twice.
    if (listening_)
        return;
    listening_ = true;
    // The callback is passed as a pointer to member and read at each change, so handlers
    // subscribed once use the callbacks from the latest Initialize.
    const auto listen = [this](const engine::Handle<Toggle>& toggle, StateChanged OptionsWindow::*callback,
                               const char* analyticsName) {
        if (!toggle)
            return;
        Toggle& target = *toggle;
        const engine::EventToken token =
            target.onValueChanged.Subscribe([this, &target, callback, analyticsName](bool on) {
                OnToggleChanged(target, on, this->*callback, analyticsName);
            });
        toggleTokens_.emplace_back(toggle, token);
    };
    listen(m_soundToggle, &OptionsWindow::m_soundStateChangedCallback, "SoundToggle");
    listen(vibrationToggle, &OptionsWindow::vibrationStateChangedCallback_, "VibrationToggle");
    for (const UiScaleChoice& choice : uiScaleChoices) {
        // A choice without a button cannot be picked here, but Refresh still updates its mark.
        if (!choice.button)
            continue;
        // Copied so that the lambda does not refer to an element of the list.
        const int percent = choice.percent;
        buttonTokens_.emplace_back(
            choice.button, choice.button->onClick.Subscribe([this, percent] { ChooseUiScale(percent); }));
    }
    if (closeButton)
        buttonTokens_.emplace_back(closeButton, closeButton->onClick.Subscribe([this] { Close(); }));
}

void OptionsWindow::OnDestroy() {
    for (auto& [toggle, token] : toggleTokens_) {
        if (toggle)
            toggle->onValueChanged.Unsubscribe(token);
    }
    for (auto& [button, token] : buttonTokens_) {
        if (button)
            button->onClick.Unsubscribe(token);
    }
}

void OptionsWindow::Refresh() {
    ShowState(m_soundOnImage, m_soundOffImage, m_soundToggle && m_soundToggle->isOn());
    ShowState(vibrationOnImage, vibrationOffImage, vibrationToggle && vibrationToggle->isOn());
    // Without a UiScale instance, the default percentage is the one marked.
    const int current = UiScale::Instance ? UiScale::Instance->percent() : UiScale::kDefaultPercent;
    for (const UiScaleChoice& choice : uiScaleChoices) {
        if (choice.selectedMark)
            choice.selectedMark->SetActive(choice.percent == current);
    }
}

void OptionsWindow::OnToggleChanged(Toggle& toggle, bool on, const StateChanged& callback,
                                    const char* analyticsName) {
    // Redrawn before the callback, so the images already match the new state when the opener is
    // told.
    Refresh();
    if (callback)
        callback(on);
    if (SkeletonGameUI* ui = SkeletonGameUI::Instance) {
        ui->PlaySound(m_toggleClickedSound);
        ui->ReportButtonClick(analyticsName, id(), toggle.gameObject().name());
    }
}

void OptionsWindow::ChooseUiScale(int percent) {
    if (UiScale::Instance)
        UiScale::Instance->SetPercent(percent);
    // Refresh asks UiScale for the percentage again instead of using the argument, so the mark
    // shows the value in force.
    Refresh();
    if (SkeletonGameUI* ui = SkeletonGameUI::Instance)
        ui->PlaySound(m_toggleClickedSound);
}

}  // namespace game
