#pragma once

// The video feeder as tests meet it: an HTTPS TestHttpServer (the test CA) serving
// the playlist reply, single pictures (PNG and JPEG) and one pack, each picture in a
// colour of its own, with switchable failures and request counts.

#include "tests/core/StoreTestFolder.h"
#include "tests/core/TestZip.h"
#include "tests/support/TestHttpServer.h"
#include "tests/ui/TestPng.h"
#include "tests/ui/TestTextures.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct FeederPicture {
    const char* id;
    uint8_t r, g, b;
    bool jpeg;
};

/// Episode pictures img1..img6 (img6 for the sixth video), collection pictures cimg1..cimg3.
inline const std::vector<FeederPicture>& feederPictures()
{
    static const std::vector<FeederPicture> pictures = {
        {"img1", 230, 40, 40, false},
        {"img2", 40, 200, 60, true},
        {"img3", 40, 70, 220, false},
        {"img4", 230, 200, 30, true},
        {"img5", 200, 40, 200, false},
        {"img6", 30, 200, 200, true},
        {"cimg1", 250, 140, 20, false},
        {"cimg2", 120, 60, 20, true},
        {"cimg3", 20, 120, 60, false},
    };
    return pictures;
}

/// The colours of the pack's two pictures.
const FeederPicture kPackPreview = {"preview.png", 255, 255, 255, false};
const FeederPicture kPackBackground = {"background.jpg", 20, 20, 20, true};

inline std::string feederPictureBytes(const FeederPicture& picture, uint32_t size = 8)
{
    std::vector<uint8_t> bytes;
    if (picture.jpeg) {
        std::vector<uint8_t> rgb;
        for (uint32_t i = 0; i < size * size; ++i)
            rgb.insert(rgb.end(), {picture.r, picture.g, picture.b});
        bytes = encodeTestJpeg(size, size, rgb, 95);
    } else {
        TestPng png;
        png.width = size;
        png.height = size;
        for (uint32_t i = 0; i < size * size; ++i)
            png.samples.insert(png.samples.end(), {picture.r, picture.g, picture.b, 255});
        bytes = encodeTestPng(png);
    }
    return std::string(bytes.begin(), bytes.end());
}

inline std::string zipBytes(const std::vector<TestZipEntry>& entries, const std::string& scratchPath)
{
    writeTestZip(scratchPath, entries);
    return readFileBytes(scratchPath);
}

class FakeFeeder {
public:
    enum class Mode { Normal, NotFound, Empty, ErrorPage, Reset };

    /// scratchPath: a file the pack is built in.
    explicit FakeFeeder(const std::string& scratchPath)
    {
        normal["/feeder/vps"] = playlistReply(5);
        for (const FeederPicture& picture : feederPictures())
            normal[std::string("/feeder/images?id=") + picture.id] = feederPictureBytes(picture);
        normal["/feeder/packs?id=pk1"] = zipBytes(
            {{kPackPreview.id, feederPictureBytes(kPackPreview)}, {kPackBackground.id, feederPictureBytes(kPackBackground)}},
            scratchPath);
        setMode(Mode::Normal);
    }

    /// The feeder base address.
    std::string base() const { return "https://127.0.0.1:" + std::to_string(server.port()); }

    /// A featured playlist of `videos` episodes (ep1 sponsored, with pack pk1) and three collections.
    static std::string playlistReply(int videos)
    {
        std::string xml = "<feeder>";
        for (int i = 1; i <= videos; ++i) {
            const std::string n = std::to_string(i);
            xml += "<video id=\"ep" + n + "\" image_id=\"img" + n + "\"" + (i == 1 ? " pack_id=\"pk1\"" : "") + " video_id=\"vid" + n
                + "\"><text><en>Episode " + n + "</en><de>Folge " + n + "</de></text></video>";
        }
        xml += "<playlist id=\"featured\" weight=\"10\" type=\"featured\"><text><en>Featured</en></text><videos>";
        for (int i = 1; i <= videos; ++i)
            xml += "<v weight=\"" + std::to_string(100 - i) + "\"" + (i == 1 ? " sponsored=\"true\"" : "") + ">ep" + std::to_string(i) + "</v>";
        xml += "</videos></playlist>";
        for (int c = 1; c <= 3; ++c) {
            const std::string n = std::to_string(c);
            xml += "<playlist id=\"col" + n + "\" weight=\"" + std::to_string(10 - c) + "\" image_id=\"cimg" + n + "\"><text><en>Collection " + n
                + "</en></text><videos><v>ep" + std::to_string(c + 1) + "</v><v>ep" + std::to_string(c + 2) + "</v></videos></playlist>";
        }
        return xml + "</feeder>";
    }

    /// Replaces a route's normal bytes (and serves them when the mode is Normal).
    void serve(const std::string& target, const std::string& body)
    {
        normal[target] = body;
        setMode(mode);
    }

    void setMode(Mode next)
    {
        mode = next;
        for (const auto& route : normal)
            server.route(route.first, replyIn(next, route.second));
    }

    /// Requests whose target (path and query) begins with the prefix.
    size_t requestCount(const std::string& targetPrefix) const
    {
        size_t count = 0;
        for (const std::string& request : server.requests()) {
            if (request.compare(0, 4 + targetPrefix.size(), "GET " + targetPrefix) == 0)
                ++count;
        }
        return count;
    }

    TestHttpServer server {true};

private:
    static TestHttpServer::Reply replyIn(Mode mode, const std::string& body)
    {
        switch (mode) {
        case Mode::NotFound:
            return {TestHttpServer::response(404, "not here")};
        case Mode::Empty:
            return {TestHttpServer::response(200, "")};
        case Mode::ErrorPage:
            return {TestHttpServer::response(200, "<html><body>The feeder is resting</body></html>", "Content-Type: text/html\r\n")};
        case Mode::Reset:
            return {"", TestHttpServer::Ending::Reset};
        case Mode::Normal:
            break;
        }
        return {TestHttpServer::response(200, body)};
    }

    std::map<std::string, std::string> normal;
    Mode mode = Mode::Normal;
};
