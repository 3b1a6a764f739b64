#pragma once

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "nxkit/core/Log.h"
#include "nxkit/core/MemoryInputStream.h"

namespace TextTest {

inline const char* const kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

inline std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

inline std::shared_ptr<NX3::IInputStream> fileStream(const std::string& path)
{
    const auto bytes = readFile(path);
    return std::make_shared<NX3::MemoryInputStream>(bytes.data(), bytes.size());
}

/// Collects the log's messages while it lives.
class LogCapture : public NX3::ILogMessagesObserver {
public:
    LogCapture() { NX3::Log::instance().addObserver(this); }
    ~LogCapture() override { NX3::Log::instance().removeObserver(this); }
    void onMessage(NX3::LogLevel, const std::string& tag, const std::string& message) override
    {
        if (tag == "Text") {
            messages.push_back(message);
        }
    }
    int count(const std::string& message) const
    {
        int n = 0;
        for (const auto& m : messages) {
            n += m == message;
        }
        return n;
    }
    std::vector<std::string> messages;
};

/// A bitmap font of one 12-pixel strike (ascent 9, descent 3): "W" is 10 pixels wide, so each of its
/// three rows packs into two bytes, and advances 11; a space advances 4.
inline const char* const kBitmapFont = R"(STARTFONT 2.1
FONT -test-wide-medium-r-normal--12-120-75-75-c-110-iso10646-1
SIZE 12 75 75
FONTBOUNDINGBOX 10 3 0 0
STARTPROPERTIES 4
FONT_ASCENT 9
FONT_DESCENT 3
CHARSET_REGISTRY "ISO10646"
CHARSET_ENCODING "1"
ENDPROPERTIES
CHARS 2
STARTCHAR W
ENCODING 87
SWIDTH 917 0
DWIDTH 11 0
BBX 10 3 0 0
BITMAP
8040
6180
FFC0
ENDCHAR
STARTCHAR space
ENCODING 32
SWIDTH 333 0
DWIDTH 4 0
BBX 1 1 0 0
BITMAP
00
ENDCHAR
ENDFONT
)";

/// The pixels of "W" in kBitmapFont, a row a string.
inline const char* const kBitmapW[] = { "#........#", ".##....##.", "##########" };

inline std::shared_ptr<NX3::IInputStream> textStream(const std::string& text)
{
    return std::make_shared<NX3::MemoryInputStream>(text.data(), text.size());
}

} // namespace TextTest
