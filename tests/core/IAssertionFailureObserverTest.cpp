/*
 * Checks both outcomes of a failed assertion: with an observer installed it reports the expression
 * and place and execution continues, without one it logs a fatal message and ends the process. The
 * observer is global, so each fixture test installs its own and removes it afterwards.
 */
#include "nxkit/core/IAssertionFailureObserver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class RecordingAssertionObserver : public NX3::IAssertionFailureObserver {
public:
    void onAssertionFailed(const char* file, int line, const char* expression) override
    {
        // Copied into strings, so the recorded text does not depend on how long the passed
        // pointers stay valid.
        this->file = file;
        this->line = line;
        this->expression = expression;
        ++calls;
    }
    std::string file;
    int line = 0;
    std::string expression;
    int calls = 0;
};

// Installs the observer for one test and always takes it out again.
class AssertionObserverTest : public ::testing::Test {
protected:
    // The global keeps the address of a fixture member, so it has to be cleared before the fixture
    // is destroyed.
    void SetUp() override { NX3::setAssertionFailureObserver(&observer); }
    void TearDown() override { NX3::setAssertionFailureObserver(nullptr); }
    RecordingAssertionObserver observer;
};

TEST_F(AssertionObserverTest, FailedCheckReachesObserverWithPlace)
{
    // The assertion must stay on the line directly below, or the expected number no longer
    // matches.
    const int expectedLine = __LINE__ + 1;
    NX3_ASSERT(1 + 1 == 3);
    EXPECT_EQ(1, observer.calls);
    EXPECT_EQ("1 + 1 == 3", observer.expression);
    EXPECT_EQ(expectedLine, observer.line);
    EXPECT_NE(std::string::npos, observer.file.find("IAssertionFailureObserverTest.cpp"));
}

TEST_F(AssertionObserverTest, PassingCheckIsSilentAndEvaluatesOnce)
{
    int evaluations = 0;
    // A second evaluation would raise the counter to 2, which the check after it would notice.
    NX3_ASSERT(++evaluations == 1);
    EXPECT_EQ(1, evaluations);
    EXPECT_EQ(0, observer.calls);
}

TEST(AssertionObserverDeathTest, WithoutObserverLogsFatalAssertionAndStops)
{
    NX3::setAssertionFailureObserver(nullptr);
    // The statement runs in a child process, so the test program survives it. TestBody is the
    // function GoogleTest generates around the test's code.
    EXPECT_DEATH(NX3_ASSERT(2 < 1), "Fatal assertion: 2 < 1 in file .*IAssertionFailureObserverTest\\.cpp \\(line [0-9]+, function TestBody\\)");
}

} // namespace
