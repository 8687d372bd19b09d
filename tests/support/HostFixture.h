// A clean stand-in host per test, with helpers to run script text, load the plug-in and read
// the journal.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Host.h"
#include "host/Journal.h"
#include "host/Ui.h"

class HostTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::setOutputStream(nullptr);
        host::setScriptPath({});
        host::setPluginPath({});
        host::resetHost();
    }

    void TearDown() override {
        // The host's events end with their handlers: no test may leave a tool that reads one
        // later.
        EXPECT_EQ(host::ui::expiredEventUses(), 0)
            << "an event was used after its handler returned";
        host::resetHost();
        host::setOutputStream(&std::cout);
    }

    // Runs script text that must succeed; returns the last statement's result.
    host::mel::Value run(const std::string& script) {
        const host::mel::Outcome outcome = host::run(script);
        EXPECT_TRUE(outcome.ok) << "failed: " << script << "\n" << lastError();
        return outcome.result;
    }

    // Runs script text and tells whether it succeeded.
    bool succeeds(const std::string& script) { return host::run(script).ok; }

    // A script that must fail, and the error it must report (nullptr: any error).
    struct Failure {
        const char* script;
        const char* error;
    };

    // Runs each script and checks that it fails with its error.
    void expectFailures(const std::vector<Failure>& failures) {
        for (const Failure& each : failures) {
            SCOPED_TRACE(each.script);
            EXPECT_FALSE(succeeds(each.script));
            if (each.error) {
                EXPECT_EQ(lastError(), each.error);
            }
        }
    }

    std::string lastError() const {
        const std::vector<std::string> errors = host::journalTexts(host::JournalKind::Error);
        return errors.empty() ? std::string() : errors.back();
    }

    // Whether any error reported so far mentions the text.
    static bool errorMentions(const std::string& text) {
        for (const std::string& error : host::journalTexts(host::JournalKind::Error)) {
            if (error.find(text) != std::string::npos) return true;
        }
        return false;
    }

    static std::vector<std::string> texts(host::JournalKind kind) {
        return host::journalTexts(kind);
    }
};

#ifdef TORVEL_PLUGIN_PATH
// A host with the TORVEL Brush plug-in loaded.
class BrushTest : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // Until the shipped scripts define the heads-up procedures the plug-in calls by name
        // (TORVELBrushShowInViewMessage, ...), the plug-in tests record those calls instead.
        host::mel::interpreter().setUndefinedProcedures(host::mel::UndefinedProcedures::Record);
        ASSERT_TRUE(host::loadPlugin(TORVEL_PLUGIN_PATH));
        host::clearJournal();
    }
};
#endif
