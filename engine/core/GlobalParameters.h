#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Math.h"

namespace engine {

// Named values that every shader can read (the fog's tint, centre, radius and the like). The game
// sets them by name; the renderer reads them each frame.
class GlobalParameters {
public:
    using Value = std::variant<float, Vec4, Color, std::string>;  ///< string: a texture's name

    void SetFloat(std::string_view name, float value) { Set(name, value); }
    void SetVector(std::string_view name, const Vec4& value) { Set(name, value); }
    void SetColor(std::string_view name, const Color& value) { Set(name, value); }
    void SetTexture(std::string_view name, std::string texture) { Set(name, std::move(texture)); }

    std::optional<float> GetFloat(std::string_view name) const { return Get<float>(name); }
    std::optional<Vec4> GetVector(std::string_view name) const { return Get<Vec4>(name); }
    std::optional<Color> GetColor(std::string_view name) const { return Get<Color>(name); }
    std::optional<std::string> GetTexture(std::string_view name) const { return Get<std::string>(name); }

    const std::map<std::string, Value, std::less<>>& all() const { return values_; }
    // Bumped on every change, so a renderer uploads only when something moved.
    unsigned version() const { return version_; }

private:
    void Set(std::string_view name, Value value) {
        auto it = values_.find(name);
        if (it == values_.end()) {
            values_.emplace(std::string(name), std::move(value));
        } else {
            it->second = std::move(value);
        }
        ++version_;
    }
    template <class T>
    std::optional<T> Get(std::string_view name) const {
        const auto it = values_.find(name);
        if (it == values_.end())
            return std::nullopt;
        if (const T* value = std::get_if<T>(&it->second))
            return *value;
        return std::nullopt;
    }

    std::map<std::string, Value, std::less<>> values_;
    unsigned version_ = 0;
};

}  // namespace engine
