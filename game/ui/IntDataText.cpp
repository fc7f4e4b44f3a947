/*
 * Keeps a text in step with an observable integer. Binding by pointer or by key ends the old
 * subscription, then listens to the new source and shows its value at once. Later changes arrive
 * in OnValueChanged, which either shows them directly or starts a tween whose steps go through
 * UpdateText.
 */
#include "game/ui/IntDataText.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/observable/Observable.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

// Replaces each "{0}" with the number: "{0} of {0}" with 7 gives "7 of 7". A format without the
// mark comes back unchanged.
std::string Formatted(const std::string& format, int value) {
    const std::string number = std::to_string(value);
    std::string text;
    std::size_t from = 0;
    for (std::size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", from)) {
        text.append(format, from, at - from).append(number);
        from = at + 3;
    }
    return text.append(format, from, std::string::npos);
}

}  // namespace

void IntDataText::OnCreate() {
    if (auto* own = GetComponent<engine::Text>()) {
        Text = engine::Handle<engine::Text>(*own);
        // The format must be taken before binding, since the first update overwrites the text's
        // content.
        Format = own->text();
    }
    if (mode == DataMode::Bank && data) {
        SetData(data);
    } else if (mode == DataMode::Accessor && !accessor.key.empty()) {
        // A copy, so the argument doesn't point at the very member SetAccessor assigns to.
        const IntAccessor bound = accessor;
        SetAccessor(&bound);
    }
}

void IntDataText::OnDestroy() {
    StopListenValue();
}

void IntDataText::SetData(engine::ObservableInt* bank) {
    // A count still running for the old source would go on writing its steps over the new value.
    Tw.Kill();
    StopListenValue();
    mode = DataMode::Bank;
    data = bank;
    accessor = {};
    if (bank) {
        Listen(*bank);
    } else {
        CurrentValue = 0;
    }
}

void IntDataText::SetAccessor(const IntAccessor* bound) {
    Tw.Kill();
    StopListenValue();
    mode = DataMode::Accessor;
    data = nullptr;
    accessor = bound ? *bound : IntAccessor{};
    if (bound) {
        Listen(scene().observables().Int(accessor.key));
    } else {
        CurrentValue = 0;
    }
}

void IntDataText::Listen(engine::ObservableInt& source) {
    listened_ = &source;
    listenedLife_ = source.life();
    token_ = source.changed.Subscribe([this](int value) { OnValueChanged(value); });
    UpdateText(source.value());
}

void IntDataText::StopListenValue() {
    // An expired life means the source is gone and its event must not be touched.
    if (listened_ && !listenedLife_.expired())
        listened_->changed.Unsubscribe(token_);
    listened_ = nullptr;
    listenedLife_.reset();
}

void IntDataText::OnValueChanged(int value) {
    Tw.Kill();
    // Changes that arrive before the first tick are shown at once, even with animate set.
    if (!HasStarted || !animate) {
        UpdateText(value);
        return;
    }
    const engine::Handle<IntDataText> self(*this);
    Tw = scene().tweens().To<float>(
        static_cast<float>(CurrentValue), static_cast<float>(value), animateDuration,
        [self](const float& step) {
            // The tween runs in float, so steps are rounded to the nearest integer: 2.6 shows as
            // 3. The handle guards against the component being gone.
            if (self)
                self->UpdateText(static_cast<int>(std::nearbyint(step)));
        },
        this);
    Tw.OnComplete([self] {
        if (self)
            self->Tw = {};
    });
}

void IntDataText::UpdateText(int value) {
    CurrentValue = value + offset;
    // Listeners hear each step of a count, and hear it even when no text is attached.
    onValueChanged.Invoke(CurrentValue);
    if (engine::Text* text = Text.get())
        text->SetText(Formatted(Format, CurrentValue));
}

}  // namespace game
