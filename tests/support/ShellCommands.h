#pragma once

// Shell helpers of the tests that drive a real X server (Xvfb) with its command-line tools.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

/// What a shell command printed; empty when it failed.
inline std::string commandOutput(const std::string& command)
{
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return text;
    char chunk[256];
    while (size_t n = fread(chunk, 1, sizeof(chunk), pipe))
        text.append(chunk, n);
    return pclose(pipe) == 0 ? text : std::string();
}

inline bool onPath(const char* program)
{
    return std::system(("command -v " + std::string(program) + " > /dev/null 2>&1").c_str()) == 0;
}

/// Still running: a process that ended but was not reaped (a zombie) counts as gone, unless its other threads still
/// run (the leader shows as a zombie while they finish writing).
inline bool processRunning(const std::string& pid)
{
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string field, state;
    if (!(stat >> field >> field >> state))
        return false;
    // fields 4 to 19, then the thread count
    long threads = 0;
    for (int i = 4; i < 20; ++i)
        stat >> field;
    stat >> threads;
    return state != "Z" || threads > 1;
}

/// Polls the condition every 50 ms for at most the wall-clock seconds: a bound on a hung program, not a pace.
inline bool waitFor(const std::function<bool()>& condition, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}
