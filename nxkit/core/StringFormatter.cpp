#include "nxkit/core/StringFormatter.h"

#include <sstream>

namespace NX3 {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads "{digits}" starting at the "{"; returns the argument number, or 0 when the
// braces are malformed. `end` is set just past the closing brace.
size_t readBracedIndex(const std::string& format, size_t brace, size_t& end)
{
    size_t pos = brace + 1;
    size_t index = 0;
    bool anyDigit = false;
    while (pos < format.size() && isDigit(format[pos])) {
        // saturate instead of wrapping: a huge number simply names no argument
        if (index < 1000000)
            index = index * 10 + static_cast<size_t>(format[pos] - '0');
        anyDigit = true;
        ++pos;
    }
    if (!anyDigit || pos >= format.size() || format[pos] != '}')
        return 0;
    end = pos + 1;
    return index;
}

} // namespace

std::string StringFormatter<char>::expand(const std::string& format, const AbstractArgument* const* args, size_t count)
{
    std::ostringstream out;
    size_t pos = 0;
    while (pos < format.size()) {
        const size_t percent = format.find('%', pos);
        if (percent == std::string::npos) {
            out.write(format.data() + pos, static_cast<std::streamsize>(format.size() - pos));
            break;
        }
        out.write(format.data() + pos, static_cast<std::streamsize>(percent - pos));
        const size_t next = percent + 1;
        const char c = next < format.size() ? format[next] : '\0';
        if (c >= '1' && c <= '9' && static_cast<size_t>(c - '0') <= count) {
            args[c - '1']->write(out);
            pos = next + 1;
            continue;
        }
        if (c == '{') {
            size_t end = 0;
            const size_t index = readBracedIndex(format, next, end);
            if (index >= 1 && index <= count) {
                args[index - 1]->write(out);
                pos = end;
                continue;
            }
        }
        if (c == '%') {
            out << '%';
            pos = next + 1;
            continue;
        }
        out << '%';
        pos = next;
    }
    return out.str();
}

} // namespace NX3
