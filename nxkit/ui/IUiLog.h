#pragma once

#include <string>

/// Optional service that receives one-line trails of view transitions and
/// popups. Looked up each time; with none registered the lines are dropped.
class IUiLog {
public:
    virtual ~IUiLog() = default;
    virtual void write(const std::string& line) = 0;

    /// Hands the line to the registered service, if any.
    static void post(const std::string& line);
};
