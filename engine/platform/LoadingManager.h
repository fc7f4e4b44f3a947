#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Scene;

// Something that can be loaded: it builds its scene objects when asked.
class Level {
public:
    explicit Level(std::string name, std::function<void(Scene&)> build = {})
        : name_(std::move(name)), build_(std::move(build)) {}
    virtual ~Level() = default;

    const std::string& name() const { return name_; }
    void Build(Scene& scene) const {
        if (build_)
            build_(scene);
    }

private:
    std::string name_;
    std::function<void(Scene&)> build_;
};

// An ordered list of levels, played one after another.
class LevelCollection {
public:
    void Add(std::shared_ptr<Level> level) { levels_.push_back(std::move(level)); }
    const std::vector<std::shared_ptr<Level>>& levels() const { return levels_; }
    bool empty() const { return levels_.empty(); }
    // -1 when the level is not in the collection.
    int IndexOf(const Level& level) const;
    // Null past the end.
    Level* At(int index) const;

private:
    std::vector<std::shared_ptr<Level>> levels_;
};

// What hides the view while a level is swapped: it covers, the swap happens, it uncovers. Its
// object is kept across loads.
class LoadingScreen : public Component {
public:
    virtual Routine FadeIn() = 0;   ///< covers the view
    virtual Routine FadeOut() = 0;  ///< uncovers it
    // Already covering (the first screen of the game starts that way): no fade in is played.
    virtual bool covering() const { return false; }
};

// How one load runs; everything is optional.
struct LoadingSettings {
    LoadingScreen* loadingScreen = nullptr;
    std::function<Routine()> onLoadingStarted;  ///< runs once the view is covered, before the swap
};

// Swaps levels: covers the view, runs the loading-started step, destroys every object of the
// previous level (all but the objects kept across loads, which include this manager and the
// loading screens it was given), builds the new level on the next frame (so that the old objects
// are really gone), waits a frame and uncovers. Fades run in unscaled time. A load asked for
// while another runs is ignored.
class LoadingManager : public Component, public engine::InstanceSlot<LoadingManager> {
public:
    void OnCreate() override;
    void OnDestroy() override;

    bool LoadLevel(const std::shared_ptr<Level>& level, const LoadingSettings& settings = {});
    // The level last loaded, kept while the next one loads.
    const std::shared_ptr<Level>& currentLevel() const { return current_; }
    bool isLoading() const { return loading_; }

    // Not destroyed by a load.
    void KeepAcrossLoads(GameObject& object);

    // Keeps the view covered after the level is built until every hold is released: work the
    // new level does before it can be seen (catching up on time away) stays behind the cover.
    void HoldCover() { ++coverHolds_; }
    void ReleaseCover() { coverHolds_ = coverHolds_ > 0 ? coverHolds_ - 1 : 0; }
    bool coverHeld() const { return coverHolds_ > 0; }

    Event<Level&> onLevelLoaded;

private:
    Routine LoadSequence(std::shared_ptr<Level> level, LoadingSettings settings);
    void DestroyLevelObjects();
    bool Kept(const GameObject& root) const;

    std::shared_ptr<Level> current_;
    std::vector<Handle<GameObject>> kept_;
    bool loading_ = false;
    int coverHolds_ = 0;  ///< [>= 0]
};

}  // namespace engine
