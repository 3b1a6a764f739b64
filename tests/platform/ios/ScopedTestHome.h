#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Moves NXKIT_HOME into a folder of the running test while alive, so test
// processes that run side by side never share data or cache files.
class ScopedTestHome {
public:
    ScopedTestHome()
    {
        const char* home = std::getenv("NXKIT_HOME");
        m_previous = home ? home : "";
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string base = m_previous.empty() ? "/tmp/nxkit-tests" : m_previous;
        path = base + "/" + test->test_suite_name() + "." + test->name();
        setenv("NXKIT_HOME", path.c_str(), 1);
    }
    ~ScopedTestHome()
    {
        if (m_previous.empty())
            unsetenv("NXKIT_HOME");
        else
            setenv("NXKIT_HOME", m_previous.c_str(), 1);
    }
    ScopedTestHome(const ScopedTestHome&) = delete;
    ScopedTestHome& operator=(const ScopedTestHome&) = delete;

    std::string path;

private:
    std::string m_previous;
};
