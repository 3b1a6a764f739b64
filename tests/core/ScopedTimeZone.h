#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

/// The process's time zone while it lives, the one before it afterwards. A POSIX rule ("NZST-12NZDT,...") needs no
/// zone files, so it reads the same on every machine.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* value = std::getenv("TZ"))
            saved = value;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (saved)
            setenv("TZ", saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> saved;
};
