// Progress of long work (a large mesh built or imported, a long scripted stroke) on standard
// error: one line, "label 45%", rewritten in place and cleared at the end. It is shown only when
// standard error is a terminal, so logs and pipes get nothing extra.
#pragma once

#include <ostream>
#include <string>

namespace host {

class Progress {
public:
    // Progress towards `total` units of work on standard error, when that is a terminal.
    Progress(std::string label, double total);
    // The same on `out`, shown when `terminal` is true (for tests).
    Progress(std::string label, double total, std::ostream* out, bool terminal);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // The work done so far, in units of total; the line changes only when the whole percent
    // does.
    void set(double done);
    // Adds to the work done.
    void advance(double amount = 1.0) { set(done_ + amount); }

private:
    std::string label_;
    double total_;
    std::ostream* out_;
    double done_ = 0.0;
    int shownPercent_ = -1;
};

}  // namespace host
