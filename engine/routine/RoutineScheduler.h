#pragma once

#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Clock;
class Component;

// Runs the started routines once a frame, after the components' ticks.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(&clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void StopAll(const Component& owner);
    // Resumes every routine whose wait is over. Routines started meanwhile wait for the next frame.
    void Update();

    const Clock& clock() const { return *clock_; }
    std::size_t runningCount() const;

private:
    void Resume(RoutineState& state);
    bool IsOver(WaitCondition& wait) const;
    void Finish(RoutineState& state);

    const Clock* clock_;
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine
