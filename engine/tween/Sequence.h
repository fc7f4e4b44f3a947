#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Tweens and callbacks laid out on one time line and driven by it. Its own ease bends the whole
// time line: the sequence's time is eased first, and every child is then placed at that eased time.
//
// In a forward loop, every child that the play head reaches or passes is placed, in the order the
// children act (the one that ends first first; on a tie the one that starts first, then the one
// added first), a child that reaches its end completes (once a loop), and every callback passed
// runs (once a loop). A backward loop (Yoyo) only places the children it passes, and so does a
// play head moving back (an ease that overshoots): nothing runs. A child whose target is gone
// drops out silently.
class Sequence final : public Tween {
public:
    explicit Sequence(const TweenTarget& target);
    ~Sequence() override;

    // Adding a tween takes it over from the manager; add tweens before they have run. A tween that
    // has started, sits in a sequence already, is finished, or holds this sequence, is refused.
    void Append(const std::shared_ptr<Tween>& tween);
    void Join(const std::shared_ptr<Tween>& tween);  ///< starts with the last appended or joined one
    void Insert(double time, const std::shared_ptr<Tween>& tween);
    void AppendInterval(double seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(double time, std::function<void()> callback);

protected:
    void Begin() override;
    void Render(int loop, double fraction) override;
    void OnEnded(bool silent) override;

private:
    struct Item {
        double start = 0.0;            ///< seconds into the time line [>= 0]
        std::shared_ptr<Tween> tween;  ///< null for a callback
        std::function<void()> callback;
        bool done = false;  ///< completed, or called, in the current loop
        double end() const { return tween ? start + tween->Length() : start; }
    };

    bool Adopt(const std::shared_ptr<Tween>& tween);
    void Add(Item item);
    void Measure();
    void StartLoop(int loop);
    void PlayTo(double time);
    void PlayForward(double from, double to, bool events);
    void PlayBackward(double from, double to);
    void Place(std::size_t index, double time, bool events);

    std::vector<Item> items_;
    std::vector<std::size_t> order_;  ///< scratch: the items one move touches, in the order they act
    double lineLength_ = 0.0;         ///< seconds of one loop of the time line [>= 0]
    double lastStart_ = 0.0;          ///< where the last appended or joined tween starts, for Join
    double playHead_ = 0.0;           ///< eased time-line position last played to
    int loop_ = 0;                    ///< loop of the play head
};

}  // namespace engine
