// The playable server serving a 50 MB file whole and in 1 MB ranges over one
// kept-alive loopback connection, next to Debian's nginx serving the same file
// (when /usr/sbin/nginx exists). Prints the time ratio; the goal is at most 2.0 (half nginx's
// throughput or more).
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/playcanvas/PlayableServer.h"

#include "bench/RatioReporter.h"
#include "tests/playcanvas/HttpTestClient.h"

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Times two HTTP servers on the same file through one shared client routine per access pattern.
// main writes the file into a temporary folder, runs the own server on a thread and nginx as a
// child process, and leaves their ports in g_ports for the benchmarks to read. A port of 0 marks a
// server that is not running. Both servers stay up until the benchmarks have finished, and the
// folder goes after they have stopped.
constexpr size_t kFileSize = 50 * 1024 * 1024;
constexpr size_t kRangeSize = 1024 * 1024;

std::filesystem::path g_home;
uint16_t g_ports[2] = {0, 0}; // ours, nginx

void fetchWhole(benchmark::State& state, uint16_t port)
{
    // Skipping with an error lets the remaining benchmarks run when nginx is absent.
    if (port == 0) {
        state.SkipWithError("server not running");
        return;
    }
    HttpTestClient client(port);
    for (auto _ : state) {
        const auto response = client.get("/big.bin");
        // A truncated body would otherwise count as a fast download.
        if (response.body.size() != kFileSize) {
            state.SkipWithError("short answer");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

void fetchRanges(benchmark::State& state, uint16_t port)
{
    if (port == 0) {
        state.SkipWithError("server not running");
        return;
    }
    HttpTestClient client(port);
    for (auto _ : state) {
        // Fifty requests make one iteration. The end of a byte range is inclusive, hence the -1:
        // the first asks for bytes 0-1048575 and the second starts at 1048576. The file size is an
        // exact multiple of the range size, so the last range is full as well.
        for (size_t start = 0; start < kFileSize; start += kRangeSize) {
            const auto response
                = client.get("/big.bin", "Range: bytes=" + std::to_string(start) + "-" + std::to_string(start + kRangeSize - 1) + "\r\n");
            // A server that ignores the Range header answers 200 with the whole file, so the
            // status is checked along with the length.
            if (response.status != 206 || response.body.size() != kRangeSize) {
                state.SkipWithError("bad range answer");
                return;
            }
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kFileSize));
}

// BENCHMARK registers these before main runs, when both ports are still 0, so the port is looked
// up when the benchmark is called.
void BM_PlayableServerWhole(benchmark::State& state) { fetchWhole(state, g_ports[0]); }
void BM_NginxWhole(benchmark::State& state) { fetchWhole(state, g_ports[1]); }
void BM_PlayableServerRanges(benchmark::State& state) { fetchRanges(state, g_ports[0]); }
void BM_NginxRanges(benchmark::State& state) { fetchRanges(state, g_ports[1]); }
BENCHMARK(BM_PlayableServerWhole)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_NginxWhole)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlayableServerRanges)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_NginxRanges)->Unit(benchmark::kMillisecond)->MinTime(2.0);

uint16_t freePort()
{
    asio::io_context io;
    // Binding to port 0 makes the system choose an unused port. The acceptor closes on return,
    // which frees the port for nginx to bind.
    asio::ip::tcp::acceptor acceptor(io, asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    return acceptor.local_endpoint().port();
}

/// nginx in the foreground on a free port, serving the folder; its process id, or 0.
pid_t startNginx(const std::filesystem::path& root, uint16_t port)
{
    const char* nginx = "/usr/sbin/nginx";
    if (access(nginx, X_OK) != 0)
        return 0;
    const std::filesystem::path conf = g_home / "nginx.conf";
    // Without a daemon or master process, the forked pid is the serving process itself, so one
    // signal and one waitpid end it. The high keepalive_requests keeps nginx from closing the
    // connection mid-run: at 50 ranges an iteration it lasts 2000 iterations. The temporary stream
    // closes at the end of the statement, so the file is complete before the fork.
    std::ofstream(conf) << "daemon off; master_process off; worker_processes 1; pid " << (g_home / "nginx.pid").string() << ";\n"
                        << "error_log " << (g_home / "nginx-error.log").string() << ";\n"
                        << "events { worker_connections 64; }\n"
                        << "http { access_log off; sendfile on; keepalive_requests 100000;\n"
                        << "  client_body_temp_path " << g_home.string() << "; proxy_temp_path " << g_home.string() << ";\n"
                        << "  server { listen 127.0.0.1:" << port << "; root " << root.string() << "; } }\n";
    const pid_t pid = fork();
    if (pid == 0) {
        execl(nginx, nginx, "-p", g_home.c_str(), "-e", (g_home / "nginx-error.log").c_str(), "-c", conf.c_str(), nullptr);
        // Reached when execl fails. _exit skips the exit handlers and stdio buffers copied from
        // the parent.
        _exit(127);
    }
    // a bench, not a test: wait for the listener with a bounded number of tries
    for (int attempt = 0; attempt < 200; ++attempt) {
        // A failed connection throws and is retried after 10 ms, giving nginx about two seconds in
        // total before it is stopped and reported as 0.
        try {
            HttpTestClient probe(port);
            return pid;
        } catch (const std::exception&) {
            usleep(10000);
        }
    }
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    g_home = std::filesystem::temp_directory_path() / ("nxkit-playable-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(g_home);
    setenv("NXKIT_HOME", g_home.c_str(), 1);
    auto fileSystem = std::make_shared<NX3::LinuxFileSystem>();
    // nginx gets this path as its root while the own server gets the file system and "pack", so
    // the two must keep naming the same folder.
    const std::filesystem::path root = fileSystem->getLocationPath(NX3::FileSystemLocation::Caches) + "/pack";
    std::filesystem::create_directories(root);
    {
        // The inner block frees the 50 MB string and closes the file before either server starts.
        std::string bytes(kFileSize, 'p');
        std::ofstream(root / "big.bin", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    NX3::PlayCanvas::PlayableServerDef def;
    def.port = 0;
    def.fileSystem = fileSystem;
    def.directory = "pack";
    NX3::PlayCanvas::PlayableServer server(def);
    // The lambda holds server by reference, so the thread must be joined before server goes out of
    // scope.
    std::thread serving([&] { server.run(); });
    g_ports[0] = server.port();
    const uint16_t nginxPort = freePort();
    const pid_t nginx = startNginx(root, nginxPort);
    g_ports[1] = nginx ? nginxPort : 0;

    RatioReporter reporter;
    const bool ok = runBenchmarks(argc, argv, reporter);

    // stop comes before join, since the thread ends when run returns.
    server.stop();
    serving.join();
    if (nginx) {
        kill(nginx, SIGTERM);
        waitpid(nginx, nullptr, 0);
    }
    std::filesystem::remove_all(g_home);
    // Checked after the cleanup, so a failed run also leaves no child process or folder behind.
    if (!ok)
        return 1;
    for (const char* kind : {"Whole", "Ranges"}) {
        // The names are assembled from kind and must match the registered functions, such as
        // BM_PlayableServerRanges and BM_NginxRanges.
        printGoal(std::string("playable server, ") + kind,
                  timeRatio(reporter, std::string("BM_PlayableServer") + kind, std::string("BM_Nginx") + kind), "nginx",
                  2.0);
    }
    return 0;
}
