#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

class GameObject;

// A recipe for a scene object: the builder adds its components and children. Instantiate runs it
// and only then creates the components, so that OnCreate sees the whole object.
class Template {
public:
    using Builder = std::function<void(GameObject&)>;

    Template() = default;
    Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& name() const { return name_; }
    bool empty() const { return !builder_; }
    void Build(GameObject& object) const {
        if (builder_)
            builder_(object);
    }

private:
    std::string name_;
    Builder builder_;
};

}  // namespace engine
