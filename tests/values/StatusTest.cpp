#include <gtest/gtest.h>
#include <maya/MStatus.h>
#include <maya/MString.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "host/Journal.h"

namespace {

class StatusReports : public ::testing::Test {
protected:
    void SetUp() override {
        host::clearJournal();
        host::setOutputStream(&printed_);
    }
    void TearDown() override { host::setOutputStream(&std::cout); }

    std::vector<std::string> errors() const { return host::journalTexts(host::JournalKind::Error); }

    std::ostringstream printed_;
};

int calls = 0;

MStatus countedFailure() {
    ++calls;
    return MS::kFailure;
}

// Mirrors how plug-in code uses the macros: report and leave on the first failure.
MStatus runChecked(MStatus first, bool& reachedEnd) {
    reachedEnd = false;
    CHECK_MSTATUS_AND_RETURN_IT(first);
    reachedEnd = true;
    return MS::kSuccess;
}

TEST(MStatusTest, ConvertsAndComparesByCode) {
    MStatus status;
    EXPECT_TRUE(status);
    EXPECT_FALSE(status.error());
    status = MS::kNotFound;
    EXPECT_FALSE(status);
    EXPECT_TRUE(status.error());
    EXPECT_TRUE(MS::kNotFound == status);
    EXPECT_TRUE(status != MStatus::kFailure);
    EXPECT_TRUE(MFAIL(status));
    status.set(false, MStatus::kInvalidParameter, 0);
    EXPECT_EQ(status.statusCode(), MStatus::kInvalidParameter);
    status.set(false, 200, 0);
    EXPECT_EQ(status.statusCode(), MStatus::kFailure);
    status.clear();
    EXPECT_EQ(status, MS::kSuccess);
}

TEST_F(StatusReports, PerrorAddsCodeAndDescription) {
    MStatus(MS::kInvalidParameter).perror("Setting points");
    MStatus(MS::kFailure).perror(MString("Plain"));
    ASSERT_EQ(errors().size(), 2u);
    EXPECT_EQ(errors()[0], "Setting points: (kInvalidParameter): Invalid parameter");
    EXPECT_EQ(errors()[1], "Plain: (kFailure): Unexpected Internal Failure");
    EXPECT_EQ(printed_.str(),
              "// Error: Setting points: (kInvalidParameter): Invalid parameter //\n"
              "// Error: Plain: (kFailure): Unexpected Internal Failure //\n");
}

TEST_F(StatusReports, ApiErrorNamesFileAndLine) {
    MStatus(MS::kNotFound).pAPIerror("brush.cpp", 42);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0],
              "API error detected in brush.cpp at line 42: (kNotFound): Object not found");
}

TEST_F(StatusReports, CheckMacrosReportFailuresOnly) {
    bool reachedEnd = false;
    EXPECT_TRUE(runChecked(MS::kSuccess, reachedEnd));
    EXPECT_TRUE(reachedEnd);
    EXPECT_TRUE(errors().empty());

    EXPECT_EQ(runChecked(MS::kFailure, reachedEnd), MS::kFailure);
    EXPECT_FALSE(reachedEnd);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_EQ(errors()[0].rfind("API error detected in ", 0), 0u);
    EXPECT_NE(errors()[0].find("StatusTest.cpp at line "), std::string::npos);

    calls = 0;
    CHECK_MSTATUS(countedFailure());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(errors().size(), 2u);
}

TEST(MStatusTest, StreamsCodeAndDescription) {
    MStatus status(MS::kNotFound);
    std::ostringstream out;
    out << status;
    EXPECT_EQ(out.str(), "(kNotFound): Object not found");
    EXPECT_STREQ(status.errorString().asChar(), "Object not found");
}

}  // namespace
