// Starts the application: a window when a display is present, otherwise a
// headless run of a fixed number of frames that ends with a screenshot.
#include "nxkit/platform/host/HostProgram.h"

int main(int argc, char** argv)
{
    return program_main(argc, argv);
}
