#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

// ctest runs the cases of one binary as parallel processes; each gets its own runtime home
// below the binary's, so fixture files written by one never race another's reads.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // no sound card and no display in tests unless a test asks for them
    setenv("ALSOFT_DRIVERS", "null", 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);

    const char* base = std::getenv("NXKIT_HOME");
    std::filesystem::path home = base && *base ? base : std::filesystem::temp_directory_path() / "nxkit-tests";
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
