#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

/// An environment variable set while it lives; its value before (or its absence) comes back afterwards. `reread`
/// runs after each change, for a library that reads the variable once (tzset for TZ).
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value, void (*reread)() = nullptr) : name(name), reread(reread)
    {
        if (const char* before = std::getenv(name))
            previous = before;
        setenv(name, value, 1);
        if (reread)
            reread();
    }
    ~ScopedVariable()
    {
        if (previous)
            setenv(name.c_str(), previous->c_str(), 1);
        else
            unsetenv(name.c_str());
        if (reread)
            reread();
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name;
    void (*reread)();
    std::optional<std::string> previous;
};

/// The process's time zone while it lives. A POSIX rule ("NZST-12NZDT,...") needs no zone files, so it reads the
/// same on every machine.
inline ScopedVariable scopedTimeZone(const char* zone)
{
    return ScopedVariable("TZ", zone, tzset);
}
