#pragma once

#include <string_view>

namespace game {

// The publisher's analytics service as the game sees it: one design event, a colon-separated name
// and a value. Batching, sending and consent are the service's business.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void DesignEvent(std::string_view name, float value) = 0;
};

}  // namespace game
