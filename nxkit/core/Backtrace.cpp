#include "nxkit/core/Backtrace.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

namespace NX {

namespace {

constexpr int kMaxFrames = 128;

// The frame's function name, demangled when it is a C++ name; the address when
// the symbol is not exported.
std::string frameName(void* address)
{
    Dl_info info{};
    if (!dladdr(address, &info) || !info.dli_sname) {
        char text[32];
        std::snprintf(text, sizeof text, "%p", address);
        return text;
    }
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : info.dli_sname;
    std::free(demangled);
    return name;
}

} // namespace

std::string backtraceString()
{
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += frameName(frames[i]);
        out += '\n';
    }
    return out;
}

} // namespace NX
