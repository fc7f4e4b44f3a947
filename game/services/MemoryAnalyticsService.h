#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/services/AnalyticsService.h"

namespace game {

// Keeps every design event in memory, in the order sent (tests, balancing tools).
class MemoryAnalyticsService : public AnalyticsService {
public:
    struct DesignEventRecord {
        std::string name;
        float value = 0.0f;

        friend bool operator==(const DesignEventRecord&, const DesignEventRecord&) = default;
    };

    void DesignEvent(std::string_view name, float value) override;

    const std::vector<DesignEventRecord>& events() const { return events_; }
    // The names alone, in order.
    std::vector<std::string> names() const;
    // The names that begin with `prefix`, in order.
    std::vector<std::string> NamesStartingWith(std::string_view prefix) const;
    void Clear() { events_.clear(); }

private:
    std::vector<DesignEventRecord> events_;
};

}  // namespace game
