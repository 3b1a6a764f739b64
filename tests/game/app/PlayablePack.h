#pragma once

#include "tests/core/StoreTestFolder.h"
#include "tests/core/TestZip.h"

#include <gtest/gtest.h>

#include <string>

/// The bytes of a playable's pack as the fake feeder serves it: the page, its script (which would post
/// "readyToShow") and a large media file.
inline std::string playableTestPack()
{
    const std::string path = (freshTestFolder() / "pack.zip").string();
    EXPECT_TRUE(writeTestZip(path, {{"index.html", "<html><script src=\"js/game.js\"></script></html>"},
                                       {"js/game.js", "window.webkit.messageHandlers.readyToShow.postMessage(0);"},
                                       {"media/clip.mp4", std::string(1024 * 1024, 'v'), false}}));
    return readFileBytes(path);
}
