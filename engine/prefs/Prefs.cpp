// Placeholder until the store lands: keeps values in memory.
#include "engine/prefs/Prefs.h"

namespace engine {

class PrefsBackend {
public:
    virtual ~PrefsBackend() = default;
};

struct Prefs::State {};

Prefs::Prefs(std::unique_ptr<PrefsBackend>) : state_(std::make_unique<State>()) {}
Prefs::~Prefs() = default;
void Prefs::Commit() {}

}  // namespace engine
