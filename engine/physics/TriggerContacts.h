#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Collider;

// Two colliders touching, at least one of them a trigger. `first` went live before `second`, so
// sorting by the ranks orders pairs by registration.
struct ContactPair {
    Collider* first = nullptr;
    Collider* second = nullptr;
    std::uint64_t firstRank = 0;  ///< [< secondRank]
    std::uint64_t secondRank = 0;
    bool firstEntered = false;  ///< `first` has heard the enter, so it is owed an exit
    bool secondEntered = false;
};

// The trigger contacts of the last step and the enter / exit calls that keep them. Both objects of
// a pair hear each call, the first-registered side first; within a step, exits (in pair order)
// come before enters (in pair order). A callback may enable, disable or destroy colliders: a pair
// broken by then is not entered, a side that has left the world hears nothing more, and only a
// side that heard the enter hears the exit.
class TriggerContacts {
public:
    // `touching` holds this step's pairs, each once, in any order; it is left holding scratch.
    void Update(std::vector<ContactPair>& touching);

    // A collider leaves the world (disabled, deactivated or destroyed): its contacts end at once and
    // the other side of each hears OnTriggerExit now, while the leaving collider is still in memory.
    // The leaving side hears nothing: it is on its way out, and its object may be half torn down.
    void Forget(Collider& leaving);

    std::size_t size() const { return contacts_.size(); }

private:
    // The live contact with the same colliders, or null once it has been broken.
    ContactPair* Find(const ContactPair& pair);

    std::vector<ContactPair> contacts_;  ///< sorted by (firstRank, secondRank)
    std::vector<ContactPair> ended_;     ///< scratch of Update
    std::vector<ContactPair> begun_;     ///< scratch of Update
};

}  // namespace engine
