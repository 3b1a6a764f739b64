#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The leak checker guesses the bounds of a thread's dynamically loaded TLS (Mesa's driver) from a header glibc no
// longer writes; a block that starts 16 bytes into a page gives a bogus range and the checker itself faults at exit.
// Without the hook those blocks are plain heap reached from the thread's vector, so they are still scanned.
namespace {
constexpr char kAsanDefaults[] = "intercept_tls_get_addr=0";
} // namespace

extern "C" const char* __asan_default_options()
{
    return kAsanDefaults;
}

// The programs a test starts (the game, the bundle maker) are built with the same sanitizer and fault the same way;
// they get the setting through the environment, ahead of the caller's options, which still win.
static void passAsanDefaultsToChildren()
{
    const char* caller = std::getenv("ASAN_OPTIONS");
    const std::string options = caller && *caller ? std::string(kAsanDefaults) + ":" + caller : kAsanDefaults;
    setenv("ASAN_OPTIONS", options.c_str(), 1);
}
#else
static void passAsanDefaultsToChildren() {}
#endif

// ctest runs the cases of one binary as parallel processes; each gets its own runtime home
// below the binary's, so fixture files written by one never race another's reads.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    passAsanDefaultsToChildren();
    // no sound card and no display in tests unless a test asks for them
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);

    const char* base = std::getenv("NXKIT_HOME");
    // one folder for each user: another's would not be this one's to write in
    std::filesystem::path home =
        base && *base ? base : std::filesystem::temp_directory_path() / ("nxkit-tests-" + std::to_string(getuid()));
    home /= std::to_string(getpid());
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored); // left by an earlier process with the same id
    setenv("NXKIT_HOME", home.c_str(), 1);

    int result = RUN_ALL_TESTS();
    if (result == 0) {
        std::filesystem::remove_all(home, ignored); // kept after a failure, to look at
    }
    return result;
}
