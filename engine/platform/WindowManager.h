#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {

class WindowManager;

// A single window replaces every open window of its layer; an overlay opens above them.
enum class WindowMode : std::uint8_t { Single, Overlay };

// Named values a window is opened with: callbacks, states, amounts.
class WindowParameters {
public:
    template <class T>
    WindowParameters& Set(std::string name, T value) {
        values_.insert_or_assign(std::move(name), std::any(std::move(value)));
        return *this;
    }
    bool Has(std::string_view name) const { return values_.find(name) != values_.end(); }
    // Null when the value is missing or of another type.
    template <class T>
    const T* Get(std::string_view name) const {
        const auto found = values_.find(name);
        return found == values_.end() ? nullptr : std::any_cast<T>(&found->second);
    }
    std::size_t size() const { return values_.size(); }

private:
    std::map<std::string, std::any, std::less<>> values_;
};

// A window's object is active exactly while the window is open (or playing its closing motion).
class Window : public Component {
public:
    const std::string& id() const { return id_; }
    const std::string& layer() const { return layer_; }
    WindowMode mode() const { return mode_; }
    bool isOpen() const { return open_; }
    const WindowParameters& parameters() const { return parameters_; }

    // Takes what the window needs from the parameters it is opened with; false refuses the opening.
    virtual bool Initialize(const WindowParameters&) { return true; }
    virtual void OnOpened() {}
    virtual void OnClosed() {}

    // Through the manager that opened it; by default the player's close from a close button.
    void Close(bool userControlled = true, bool animated = true);

    // Raised after the window closed; true when the player closed it.
    Event<Window&, bool> onClosed;

private:
    friend class WindowManager;
    WindowManager* manager_ = nullptr;
    std::string id_;
    std::string layer_;
    WindowMode mode_ = WindowMode::Single;
    WindowParameters parameters_;
    bool open_ = false;
};

// Knows the game's windows by id and opens them in named layers. Opening and closing can play a
// short pop (in unscaled time: windows open while the game is paused) or happen at once.
class WindowManager : public Component {
public:
    static constexpr double kPopTime = 0.2;       ///< seconds of the opening and closing motion
    static constexpr float kPopFromScale = 0.8f;  ///< a popping window grows from this scale
    static constexpr int kSortOrderBase = 100;    ///< windows' canvases sit above the HUD

    // The window starts closed.
    void Register(std::string id, Window& window);
    Window* Find(std::string_view id) const;

    // Null when no window has the id or its initialisation refused the parameters (it then stays
    // as it was). An open window opened again is initialised again and stays open.
    Window* Open(std::string_view id, std::string layer, WindowMode mode, WindowParameters parameters = {},
                 bool animated = true);
    // Does nothing for a window that is not open.
    void Close(Window& window, bool userControlled, bool animated);
    bool IsOpen(std::string_view id) const;
    // The open windows of a layer, in the order they opened.
    std::vector<Window*> OpenWindows(std::string_view layer) const;

private:
    std::map<std::string, Handle<Window>, std::less<>> windows_;
    std::vector<Handle<Window>> openOrder_;
};

}  // namespace engine
