/*
 * Converts a stored value between the number kinds on reading. Each reader switches on the kind
 * the variant holds, so a value kept as one number kind can be read as another, while null,
 * strings and containers give false or zero instead of an error.
 */
#include "nxkit/core/PropertyValue.h"

#include <cmath>
#include <limits>

namespace NX3 {

const char* PropertyValue::typeName() const
{
    // Indexed by the variant's position, so the names must keep the order of its alternatives.
    static const char* const kNames[] = {"null", "bool", "int64", "double", "string", "array", "dictionary"};
    return kNames[m_value.index()];
}

bool PropertyValue::isNumber() const
{
    const Type t = type();
    return t == Type::Bool || t == Type::Int64 || t == Type::Double;
}

bool PropertyValue::boolValue() const
{
    switch (type()) {
    case Type::Bool:
        return std::get<bool>(m_value);
    case Type::Int64:
        return std::get<int64_t>(m_value) != 0;
    case Type::Double:
        return std::get<double>(m_value) != 0.0;
    default:
        return false;
    }
}

int64_t PropertyValue::int64Value() const
{
    switch (type()) {
    case Type::Bool:
        return std::get<bool>(m_value) ? 1 : 0;
    case Type::Int64:
        return std::get<int64_t>(m_value);
    case Type::Double: {
        // a plain cast of NaN or an out-of-range double is undefined
        const double d = std::get<double>(m_value);
        if (std::isnan(d))
            return 0;
        // The int64 maximum has no exact double; this bound is 2 to the 63rd, the first double
        // past it, so equality must clamp too.
        if (d >= 9223372036854775808.0)
            return std::numeric_limits<int64_t>::max();
        if (d <= -9223372036854775808.0)
            return std::numeric_limits<int64_t>::min();
        // Drops the fraction toward zero: -2.9 gives -2.
        return static_cast<int64_t>(d);
    }
    default:
        return 0;
    }
}

double PropertyValue::doubleValue() const
{
    switch (type()) {
    case Type::Bool:
        return std::get<bool>(m_value) ? 1.0 : 0.0;
    case Type::Int64:
        // Beyond 2 to the 53rd the nearest double may differ from the integer.
        return static_cast<double>(std::get<int64_t>(m_value));
    case Type::Double:
        return std::get<double>(m_value);
    default:
        return 0.0;
    }
}

} // namespace NX3
