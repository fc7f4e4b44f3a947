/*
 * Opens and closes registered windows and keeps the open ones in openOrder_, which supplies both
 * the layer listings and the canvas stacking. Open lets the window judge its parameters before the
 * manager changes anything, clears the layer for a single window, then activates the object and
 * starts the pop. Close marks the window shut and notifies at once, while an animated object stays
 * active until its shrink ends.
 */
#include "engine/platform/WindowManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"

namespace engine {

void Window::Close(bool userControlled, bool animated) {
    if (manager_)
        manager_->Close(*this, userControlled, animated);
}

void WindowManager::Register(std::string id, Window& window) {
    window.manager_ = this;
    // Copied here because the id itself is moved into the map below.
    window.id_ = id;
    window.open_ = false;
    window.gameObject().SetActive(false);
    windows_.insert_or_assign(std::move(id), Handle<Window>(window));
}

Window* WindowManager::Find(std::string_view id) const {
    const auto found = windows_.find(id);
    return found == windows_.end() ? nullptr : found->second.get();
}

Window* WindowManager::Open(std::string_view id, std::string layer, WindowMode mode,
                            WindowParameters parameters, bool animated) {
    Window* window = Find(id);
    if (!window || !window->Initialize(parameters))
        return nullptr;
    if (mode == WindowMode::Single) {
        for (Window* other : OpenWindows(layer)) {
            // The window being opened is skipped, so opening it again raises no OnClosed.
            if (other != window)
                Close(*other, false, false);
        }
    }
    window->layer_ = std::move(layer);
    window->mode_ = mode;
    window->parameters_ = std::move(parameters);
    std::erase_if(openOrder_, [window](const Handle<Window>& open) { return open.get() == window; });
    openOrder_.emplace_back(*window);

    GameObject& object = window->gameObject();
    TweenManager& tweens = scene().tweens();
    // A closing motion may still be running on this object, and its completion would deactivate
    // the window just reopened.
    tweens.Kill(object);
    // Counted after the window joined the order: with two others open, it gets 100 + 3 = 103.
    if (Canvas* canvas = object.GetComponent<Canvas>())
        canvas->sortOrder = kSortOrderBase + static_cast<int>(openOrder_.size());
    object.SetActive(true);
    object.transform().SetLocalScale(Vec3(animated ? kPopFromScale : 1.0f));
    if (animated)
        tweens.Scale(object.transform(), 1.0f, kPopTime).SetEase(Ease::OutBack).SetUpdate(true);
    const bool wasOpen = std::exchange(window->open_, true);
    if (!wasOpen)
        window->OnOpened();
    return window;
}

void WindowManager::Close(Window& window, bool userControlled, bool animated) {
    if (!window.open_)
        return;
    // Cleared before the callbacks run, so a Close made from OnClosed or a listener returns at the
    // check above.
    window.open_ = false;
    std::erase_if(openOrder_,
                  [&window](const Handle<Window>& open) { return !open || open.get() == &window; });

    GameObject& object = window.gameObject();
    TweenManager& tweens = scene().tweens();
    tweens.Kill(object);
    if (animated) {
        // The completion runs later, when the object may already be destroyed, so it holds a
        // handle instead of a reference.
        const Handle<GameObject> closing(object);
        tweens.Scale(object.transform(), kPopFromScale, kPopTime)
            .SetEase(Ease::InBack)
            .SetUpdate(true)
            .OnComplete([closing] {
                if (closing)
                    closing->SetActive(false);
            });
    } else {
        object.SetActive(false);
    }
    window.OnClosed();
    window.onClosed.Invoke(window, userControlled);
}

bool WindowManager::IsOpen(std::string_view id) const {
    const Window* window = Find(id);
    return window && window->isOpen();
}

std::vector<Window*> WindowManager::OpenWindows(std::string_view layer) const {
    // A separate list, so Open can close windows while walking it although each Close erases from
    // openOrder_.
    std::vector<Window*> open;
    for (const Handle<Window>& window : openOrder_) {
        if (window && window->layer() == layer)
            open.push_back(window.get());
    }
    return open;
}

}  // namespace engine
