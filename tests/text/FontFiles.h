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

} // namespace TextTest
