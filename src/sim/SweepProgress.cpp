/*
 * Draws one status line and rewrites it in place while a sweep runs. Update puts the text from
 * Line over the previous one, and Finish closes it with a newline if anything was drawn.
 */
#include "sim/SweepProgress.h"

#include <algorithm>
#include <cstdio>
#include <ostream>

namespace landmark {

SweepProgress::SweepProgress(std::ostream& out, bool enabled, int columns)
    : out_(out), enabled_(enabled), columns_(columns) {}

std::string SweepProgress::Line(const SweepRunnerProgress& p, int width) {
    const double share =
        p.totalHours > 0 ? std::clamp(p.simulatedHours / p.totalHours, 0.0, 1.0) : 0;
    // Simulated hours per real second: 50 of 200 hours in 10 s gives 5, and so 30 s left.
    const double rate = p.elapsedSeconds > 0 ? p.simulatedHours / p.elapsedSeconds : 0;
    char left[48];
    if (p.done == p.total)
        std::snprintf(left, sizeof left, "done in %.0f s", p.elapsedSeconds);
    else if (rate > 0)
        std::snprintf(left, sizeof left, "%.0f s left", (p.totalHours - p.simulatedHours) / rate);
    else
        std::snprintf(left, sizeof left, "starting");
    char failed[32] = "";
    if (p.failed > 0) std::snprintf(failed, sizeof failed, ", %zu failed", p.failed);
    char tail[160];
    std::snprintf(tail, sizeof tail, " %zu/%zu runs%s  %.0f simulated h/s  %s", p.done, p.total,
                  failed, rate, left);
    // With width 79 and a tail of 46 characters the bar gets 30.
    const int barWidth = std::clamp(width - 3 - static_cast<int>(std::string(tail).size()), 10, 50);
    // Rounds to the nearest cell; share is at most 1, so the subtraction below cannot go negative.
    const int filled = static_cast<int>(share * barWidth + 0.5);
    return "[" + std::string(static_cast<size_t>(filled), '#') +
           std::string(static_cast<size_t>(barWidth - filled), '.') + "]" + tail;
}

void SweepProgress::Update(const SweepRunnerProgress& p) {
    if (!enabled_) return;
    // The escape sequence erases what a longer earlier line left behind.
    out_ << '\r' << Line(p, columns_ - 1) << "\x1b[K" << std::flush;
    drawn_ = true;
}

void SweepProgress::Finish() {
    if (enabled_ && drawn_) out_ << '\n' << std::flush;
    drawn_ = false;
}

}  // namespace landmark
