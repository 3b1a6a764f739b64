// Bytes through the legal-page date reader: once as a whole page, and once as
// the datetime of an otherwise valid page so the date reading itself is reached.
#include "nxkit/core/MemoryInputStream.h"
#include "nxkit/platform/ios/LocalizedWebPage.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

std::string escapeAttribute(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

void parse(const std::string& page)
{
    NX3::Legal::parseLastUpdateTimeStamp(std::make_shared<NX3::MemoryInputStream>(page.data(), page.size()), "fuzz.htm");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    parse(text);
    parse("<html><body><time id=\"update-date\" datetime=\"" + escapeAttribute(text) + "\">x</time></body></html>");
    return 0;
}
