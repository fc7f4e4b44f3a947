/*
 * Puts a standing save warning and a queue of passing notices on one panel. Each tick polls the
 * store, collects new notices, retires or advances the current one, then shows the combined words.
 */
#include "game/ui/NoticeBanner.h"

#include <cstdio>

#include "engine/core/Clock.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Text.h"
#include "game/ui/PlayerNotices.h"

namespace game {

void NoticeBanner::OnCreate() {
    if (panel)
        panel->SetActive(false);
}

void NoticeBanner::Tick() {
    PollStore();
    if (PlayerNotices::Instance) {
        for (std::string& notice : PlayerNotices::Instance->TakePending())
            queue_.push_back(std::move(notice));
    }
    const double now = clock().unscaledTime();
    // Ending the old notice before the queue is looked at lets the next one follow in the same
    // tick, with no blank frame between them.
    if (!notice_.empty() && now >= noticeEndsAt_)
        notice_.clear();
    if (notice_.empty() && !queue_.empty()) {
        notice_ = std::move(queue_.front());
        queue_.pop_front();
        noticeEndsAt_ = now + kNoticeSeconds;
    }
    // The warning takes the first line and a notice goes below it, so neither hides the other.
    Show(warning_.empty() ? notice_ : notice_.empty() ? warning_ : warning_ + "\n" + notice_);
}

// The warning comes and goes with the store's state; stderr hears of each change once.
void NoticeBanner::PollStore() {
    const engine::Prefs* prefs = scene().prefs();
    const std::string problem = prefs ? prefs->saveProblem() : std::string();
    const std::string warning = problem.empty() ? std::string() : kSaveWarningPrefix + problem;
    if (warning == warning_)
        return;
    if (!warning.empty()) {
        // prefs can't be null here: a warning is only built from a problem that prefs reported.
        std::fprintf(stderr, "hearthold: %s (%s); the game goes on and tries again\n", warning.c_str(),
                     prefs->saveProblemDetail().c_str());
    } else {
        std::fprintf(stderr, "hearthold: progress is saved again\n");
    }
    warning_ = warning;
}

void NoticeBanner::Show(const std::string& words) {
    // Tick calls this every frame; the text and panel are touched only when the words change.
    if (words == shown_)
        return;
    shown_ = words;
    if (text)
        text->SetText(words);
    if (panel)
        panel->SetActive(!words.empty());
}

}  // namespace game
