#pragma once

#include "nxkit/core/PercentEncoding.h"

#include <string>
#include <vector>

using NX3::percentEncode;

/// Builds a request address from a base and "key=value" parameters.
class QueryStringBuilder {
public:
    void setBase(const std::string& address) { base = address; }
    /// Appends "key=value" with the value percent-encoded.
    void add(const std::string& key, const std::string& value);
    /// Like `add`, only when the condition holds.
    void addIf(const std::string& key, const std::string& value, bool condition);
    /// Appends complete parameters as they are: their owners encoded them.
    void append(const std::vector<std::string>& encoded);
    /// Empty without a base; otherwise the base, "?" and the parameters joined with "&".
    std::string build() const;

private:
    std::string base;
    std::vector<std::string> parameters;
};
