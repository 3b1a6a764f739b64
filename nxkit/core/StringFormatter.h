#pragma once

#include <cstddef>
#include <ostream>
#include <string>

namespace NX3 {

template <typename CharT>
class StringFormatter;

/// Positional formatter: "%1".."%9" or "%{n}" name argument n, "%%" writes one "%".
/// Anything else after a "%" (or a missing argument) stays in the text as written.
/// Arguments keep their types and are written with the standard stream insertion,
/// so a type gets its text by defining operator<<.
template <>
class StringFormatter<char> {
public:
    class AbstractArgument {
    public:
        virtual ~AbstractArgument() = default;
        virtual void write(std::ostream& out) const = 0;
    };

    /// Points at the caller's value; valid only for the duration of one format call.
    template <typename T>
    class Argument : public AbstractArgument {
    public:
        explicit Argument(const T* value)
            : m_value(value)
        {
        }
        void write(std::ostream& out) const override { out << *m_value; }

    private:
        const T* m_value = nullptr;
    };

    virtual ~StringFormatter() = default;

    template <typename... Args>
    std::string format(const std::string& format, const Args&... args)
    {
        if constexpr (sizeof...(Args) == 0) {
            return expand(format, nullptr, 0);
        } else {
            return formatWrapped(format, Argument<Args>(&args)...);
        }
    }

private:
    template <typename... Wrapped>
    std::string formatWrapped(const std::string& format, const Wrapped&... wrapped)
    {
        const AbstractArgument* pointers[] = {&wrapped...};
        return expand(format, pointers, sizeof...(Wrapped));
    }

    std::string expand(const std::string& format, const AbstractArgument* const* args, size_t count);
};

/// The positional formatter's text of a C format string and its arguments.
template <typename... Args>
std::string formatString(const char* format, const Args&... args)
{
    StringFormatter<char> formatter;
    return formatter.format(std::string(format), args...);
}

} // namespace NX3
