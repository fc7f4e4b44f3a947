#include "engine/physics/TriggerContacts.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {
namespace {

bool Before(const ContactPair& a, const ContactPair& b) {
    return a.firstRank != b.firstRank ? a.firstRank < b.firstRank : a.secondRank < b.secondRank;
}

enum class Touch : bool { kEnter, kExit };

// Calls the hook on every live component of the side's object. Components added by a callback
// wait for the next contact.
void Notify(const Collider& side, Collider& other, Touch touch) {
    const GameObject& object = side.gameObject();
    const std::size_t count = object.components().size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *object.components()[i];
        if (!component.isActiveAndEnabled())
            continue;
        if (touch == Touch::kEnter) {
            component.OnTriggerEnter(other);
        } else {
            component.OnTriggerExit(other);
        }
    }
}

}  // namespace

void TriggerContacts::Update(std::vector<ContactPair>& touching) {
    std::sort(touching.begin(), touching.end(), Before);
    ended_.clear();
    begun_.clear();
    std::set_difference(contacts_.begin(), contacts_.end(), touching.begin(), touching.end(),
                        std::back_inserter(ended_), Before);
    std::set_difference(touching.begin(), touching.end(), contacts_.begin(), contacts_.end(),
                        std::back_inserter(begun_), Before);
    // Pairs that go on keep what their sides have heard; new ones start unheard.
    auto previous = contacts_.begin();
    for (ContactPair& pair : touching) {
        while (previous != contacts_.end() && Before(*previous, pair))
            ++previous;
        if (previous == contacts_.end() || Before(pair, *previous))
            continue;
        pair.firstEntered = previous->firstEntered;
        pair.secondEntered = previous->secondEntered;
    }
    contacts_.swap(touching);

    for (const ContactPair& pair : ended_) {
        if (pair.firstEntered && pair.first->registered())
            Notify(*pair.first, *pair.second, Touch::kExit);
        if (pair.secondEntered && pair.second->registered())
            Notify(*pair.second, *pair.first, Touch::kExit);
    }
    // Each side is marked before it is called: its callback may break the pair, and then the exit
    // it is owed must already know it heard the enter.
    for (const ContactPair& pair : begun_) {
        if (ContactPair* live = Find(pair); live && pair.first->registered()) {
            live->firstEntered = true;
            Notify(*pair.first, *pair.second, Touch::kEnter);
        }
        if (ContactPair* live = Find(pair); live && pair.second->registered()) {
            live->secondEntered = true;
            Notify(*pair.second, *pair.first, Touch::kEnter);
        }
    }
}

void TriggerContacts::Forget(Collider& leaving) {
    std::vector<Collider*> owed;
    std::erase_if(contacts_, [&](const ContactPair& pair) {
        if (pair.first == &leaving && pair.secondEntered)
            owed.push_back(pair.second);
        if (pair.second == &leaving && pair.firstEntered)
            owed.push_back(pair.first);
        return pair.first == &leaving || pair.second == &leaving;
    });
    for (Collider* other : owed) {
        if (other->registered())
            Notify(*other, leaving, Touch::kExit);
    }
}

ContactPair* TriggerContacts::Find(const ContactPair& pair) {
    const auto it = std::lower_bound(contacts_.begin(), contacts_.end(), pair, Before);
    return it != contacts_.end() && !Before(pair, *it) ? &*it : nullptr;
}

}  // namespace engine
