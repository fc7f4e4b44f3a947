/*
 * Keeps a ring of save documents to fall back on. Keep proves a text by parsing it, writes it to
 * the slot after the newest and moves the mark there; NewestGood walks the ring backwards from
 * that mark.
 */
#include "game/persistence/SaveCopies.h"

#include "engine/prefs/Prefs.h"

namespace game {
namespace {

// The newest slot as stored, or 1 when the mark is missing or damaged.
int LatestSlot(const engine::Prefs& prefs) {
    const int latest = prefs.GetInt(SaveCopies::kLatestKey, 0);
    return latest >= 1 && latest <= SaveCopies::kCopies ? latest : 0;
}

}  // namespace

std::string SaveCopies::KeyOf(int slot) {
    return std::string(SaveContainer::kStorageKey) + "." + std::to_string(slot);
}

bool SaveCopies::Keep(engine::Prefs& prefs, const std::string& text, Progression::TimePoint now) {
    const int latest = LatestSlot(prefs);
    // An unchanged document takes no new slot, so repeated saves don't push out older copies.
    if (latest != 0 && prefs.GetString(KeyOf(latest)) == text)
        return true;
    if (!SaveContainer::FromJson(text, now, nullptr))
        return false;
    // No valid mark (0) gives slot 1, 1 gives 2, and 3 wraps to 1.
    const int next = latest % kCopies + 1;
    prefs.SetString(KeyOf(next), text);
    prefs.SetInt(kLatestKey, next);
    return true;
}

std::optional<SaveCopies::Restored> SaveCopies::NewestGood(const engine::Prefs& prefs,
                                                           Progression::TimePoint now) {
    const int latest = LatestSlot(prefs);
    const int first = latest == 0 ? 1 : latest;
    for (int step = 0; step < kCopies; ++step) {
        // Adding kCopies keeps the remainder from going negative: starting at 1, the order is 1,
        // 3, 2.
        const int slot = (first - 1 - step + kCopies) % kCopies + 1;  // newest, then back in time
        const std::string key = KeyOf(slot);
        const std::string text = prefs.GetString(key);
        if (text.empty())
            continue;
        if (auto container = SaveContainer::FromJson(text, now, nullptr))
            return Restored{std::move(container), key};
    }
    return std::nullopt;
}

}  // namespace game
