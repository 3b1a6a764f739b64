#include "nxkit/core/ReadJsonText.h"

#include <memory>

namespace NX3 {

bool readJsonText(const Json::CharReaderBuilder& builder, const std::string& text, Json::Value& root, std::string& errors)
{
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try {
        return reader->parse(text.data(), text.data() + text.size(), &root, &errors);
    } catch (const std::exception& error) {
        errors = error.what();
        return false;
    }
}

} // namespace NX3
