// Text through the URL parser and composer; a URL composed from parsed parts
// must stay a URL when it is parsed and composed once more.
#include "nxkit/core/Url.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    NX3::Url url(text);
    if (url.isValid() && !NX3::Url(url.toString()).isValid())
        std::abort();
    url.setQueryParameter(text, text);
    url.setPathSegments({text, "x"});
    url.setScheme("http");
    url.toString();
    url.isValid();
    return 0;
}
