#include "host/Journal.h"

#include <iostream>

namespace host {
namespace {

std::vector<JournalEntry>& entries() {
    static std::vector<JournalEntry> all;
    return all;
}

std::size_t& errorsReported() {
    static std::size_t count = 0;
    return count;
}

std::ostream*& outputStream() {
    static std::ostream* stream = &std::cout;
    return stream;
}

std::string decorated(JournalKind kind, const std::string& text) {
    switch (kind) {
        case JournalKind::Result: return "// Result: " + text + " //";
        case JournalKind::Warning: return "// Warning: " + text + " //";
        case JournalKind::Error: return "// Error: " + text + " //";
        default: return text;
    }
}

bool isPrinted(JournalKind kind) {
    return kind == JournalKind::Result || kind == JournalKind::Warning ||
           kind == JournalKind::Error || kind == JournalKind::Output ||
           kind == JournalKind::HeadsUp;
}

}  // namespace

void record(JournalKind kind, const std::string& text, bool echo, bool undoable) {
    entries().push_back(JournalEntry{kind, text, echo, undoable});
}

void report(JournalKind kind, const std::string& text) {
    record(kind, text);
    if (kind == JournalKind::Error) ++errorsReported();
    if (isPrinted(kind) && outputStream()) {
        *outputStream() << decorated(kind, text) << '\n' << std::flush;
    }
}

const std::vector<JournalEntry>& journal() { return entries(); }

void clearJournal() { entries().clear(); }

std::size_t errorReportCount() { return errorsReported(); }

std::vector<std::string> journalTexts(JournalKind kind) {
    std::vector<std::string> texts;
    for (const JournalEntry& entry : entries()) {
        if (entry.kind == kind) texts.push_back(entry.text);
    }
    return texts;
}

void setOutputStream(std::ostream* stream) { outputStream() = stream; }

}  // namespace host
