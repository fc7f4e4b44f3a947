#pragma once

namespace engine {

// Named observable values (integer and float, each with a change event).
class ObservableBank {};

}  // namespace engine
