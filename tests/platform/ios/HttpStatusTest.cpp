/*
 * Checks how numeric HTTP codes become HttpStatus values and text, and how a data buffer reports
 * its closing. The buffer tests count calls of onClose and look at what can still be read
 * afterwards.
 */
#include "nxkit/platform/ios/HttpStatus.h"

#include "nxkit/core/Log.h"
#include "nxkit/platform/ios/HttpDelegateDataBuffer.h"
#include "tests/core/RecordingLogObserver.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::string textOf(NX3::HttpStatus status)
{
    std::ostringstream out;
    out << status;
    return out.str();
}

struct StatusCase {
    const char* name;
    int32_t code;
    NX3::HttpStatus status;
    bool warns;
};

// Zero is the value of Undefined itself and passes silently. 299 and 416 are codes the conversion
// does not know: they also end as Undefined, but with a warning.
const StatusCase kStatusCases[] = {
    {"zero", 0, NX3::HttpStatus::Undefined, false},
    {"ok", 200, NX3::HttpStatus::Ok, false},
    {"legal reasons", 451, NX3::HttpStatus::UnavailableForLegalReasons, false},
    {"version", 505, NX3::HttpStatus::VersionNotSupported, false},
    {"between 2xx", 299, NX3::HttpStatus::Undefined, true},
    {"range", 416, NX3::HttpStatus::Undefined, true},
    {"negative", -1, NX3::HttpStatus::Undefined, true},
};

TEST(HttpStatus, ConvertsKnownCodesAndWarnsAboutOthers)
{
    for (const StatusCase& c : kStatusCases) {
        SCOPED_TRACE(c.name);
        RecordingLogObserver log;
        EXPECT_EQ(NX3::toHttpStatus(c.code), c.status);
        const std::string warning = "Unknown HTTP status: " + std::to_string(c.code) + ", forced to be HttpStatus::Undefined";
        EXPECT_EQ(log.contains(warning), c.warns);
    }
}

TEST(HttpStatus, TextFormNamesTheEnumeratorAndCode)
{
    EXPECT_EQ(textOf(NX3::HttpStatus::Ok), "HttpStatus::Ok (200)");
    EXPECT_EQ(textOf(NX3::HttpStatus::NotFound), "HttpStatus::NotFound (404)");
    EXPECT_EQ(textOf(NX3::HttpStatus::Undefined), "HttpStatus::Undefined (0)");
    // A value without an enumerator prints nothing at all, not even its number.
    EXPECT_EQ(textOf(static_cast<NX3::HttpStatus>(418)), "");
    EXPECT_EQ(NX3::formatString("got %1", NX3::HttpStatus::Gone), "got HttpStatus::Gone (410)");
}

TEST(HttpDelegateDataBuffer, RunsOnCloseOnceAndKeepsBufferedBytes)
{
    // Declared outside the scope because the buffer's destructor may still call the callback that
    // counts here.
    int closes = 0;
    {
        NX3::HttpDelegateDataBuffer buffer;
        buffer.onClose = [&] { ++closes; };
        EXPECT_TRUE(buffer.write("abc", 3));
        buffer.close();
        buffer.close();
        // Closing refuses new bytes but keeps the three already written, which the next read
        // returns.
        EXPECT_FALSE(buffer.write("d", 1));
        // Zero-filled, so the three bytes read are already a terminated string.
        char bytes[8] = {};
        EXPECT_EQ(buffer.read(bytes, sizeof(bytes)), 3u);
        EXPECT_EQ(std::string(bytes), "abc");
        EXPECT_TRUE(buffer.isEndOfStream());
    }
    // Two calls of close and the destructor together gave one callback.
    EXPECT_EQ(closes, 1);
}

TEST(HttpDelegateDataBuffer, DestructionClosesAnOpenBuffer)
{
    int closes = 0;
    {
        NX3::HttpDelegateDataBuffer buffer;
        buffer.onClose = [&] { ++closes; };
    }
    EXPECT_EQ(closes, 1);
}

} // namespace
