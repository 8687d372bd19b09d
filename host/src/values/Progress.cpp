#include "host/Progress.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <utility>

namespace host {

Progress::Progress(std::string label, double total)
    : Progress(std::move(label), total, &std::cerr, isatty(STDERR_FILENO) != 0) {}

Progress::Progress(std::string label, double total, std::ostream* out, bool terminal)
    : label_(std::move(label)), total_(total), out_(terminal ? out : nullptr) {}

Progress::~Progress() {
    if (!out_ || shownPercent_ < 0) return;
    // Blank the line so that what is printed next starts clean.
    *out_ << '\r' << std::string(label_.size() + 6, ' ') << '\r' << std::flush;
}

void Progress::set(double done) {
    done_ = done;
    if (!out_ || !(total_ > 0.0)) return;
    const int percent = static_cast<int>(std::clamp(100.0 * done_ / total_, 0.0, 100.0));
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    *out_ << '\r' << label_ << ' ' << percent << '%' << std::flush;
}

}  // namespace host
