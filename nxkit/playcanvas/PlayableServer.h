#pragma once

#include "nxkit/core/FileSystemLocation.h"

#include <asio.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace NX3 {
class IFileSystem;
}

namespace NX3::PlayCanvas {

/// How a playable's server is set up.
struct PlayableServerDef {
    /// 0 takes any free port.
    uint16_t port = 5001;
    std::shared_ptr<IFileSystem> fileSystem;
    FileSystemLocation location = FileSystemLocation::Caches;
    /// The pack folder, relative to the location.
    std::string directory;
    /// From a connection's start, or the end of the last answer, to a whole request head.
    std::chrono::milliseconds requestTimeout {5000};
    /// For writing one whole answer.
    std::chrono::milliseconds contentTimeout {300000};
};

/// A small HTTP/1.1 server on 127.0.0.1 that answers GET requests with the
/// files of one folder: whole, or one byte range read straight from the file.
/// Connections are kept alive. It binds and listens when made, so a page
/// can be requested at once; `run` serves on the calling thread until `stop`.
class PlayableServer {
public:
    explicit PlayableServer(PlayableServerDef def);
    PlayableServer(const PlayableServer&) = delete;
    PlayableServer& operator=(const PlayableServer&) = delete;
    ~PlayableServer();

    /// False when the port could not be bound; `run` then returns at once.
    bool isListening() const { return m_listening; }
    /// The port it listens on, also when the definition asked for 0.
    uint16_t port() const { return m_port; }
    /// Serves connections until `stop`.
    void run();
    /// Any thread; `run` returns soon after, or at once when it starts later.
    void stop();

private:
    class Connection;
    void accept();

    PlayableServerDef m_def;
    asio::io_context m_io;
    asio::executor_work_guard<asio::io_context::executor_type> m_work;
    asio::ip::tcp::acceptor m_acceptor;
    uint16_t m_port = 0;
    bool m_listening = false;
};

} // namespace NX3::PlayCanvas
