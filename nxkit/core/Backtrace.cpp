#include "nxkit/core/Backtrace.h"

#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

namespace NX {

namespace {

constexpr int kMaxFrames = 128;

// Where a frame lies when its symbol is not exported: the file and the offset in it, which addr2line reads,
// or the bare address.
std::string unnamedFrame(void* address, const Dl_info& info)
{
    char text[32];
    if (!info.dli_fname || !*info.dli_fname) {
        std::snprintf(text, sizeof text, "%p", address);
        return text;
    }
    std::snprintf(text, sizeof text, "+0x%zx",
                  static_cast<size_t>(static_cast<char*>(address) - static_cast<char*>(info.dli_fbase)));
    return info.dli_fname + std::string(text);
}

// The frame's function name, demangled when it is a C++ name.
std::string frameName(void* address)
{
    Dl_info info{};
    if (!dladdr(address, &info))
        return unnamedFrame(address, Dl_info{});
    if (!info.dli_sname)
        return unnamedFrame(address, info);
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
