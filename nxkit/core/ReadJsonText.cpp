#include "nxkit/core/ReadJsonText.h"

#include <memory>
#include <sstream>

namespace NX3 {

namespace {

// The reader reports each error over two or three indented lines; a log entry is one line.
std::string oneLine(const std::string& report)
{
    std::istringstream lines(report);
    std::string line;
    std::string joined;
    while (std::getline(lines, line)) {
        const size_t first = line.find_first_not_of(" *\t");
        const size_t last = line.find_last_not_of(" \t\r");
        if (first == std::string::npos)
            continue;
        if (!joined.empty())
            joined += "; ";
        joined.append(line, first, last - first + 1);
    }
    return joined;
}

} // namespace

bool readJsonText(const Json::CharReaderBuilder& builder, const std::string& text, Json::Value& root, std::string& errors)
{
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try {
        const bool parsed = reader->parse(text.data(), text.data() + text.size(), &root, &errors);
        errors = oneLine(errors);
        return parsed;
    } catch (const std::exception& error) {
        errors = error.what();
        return false;
    }
}

} // namespace NX3
