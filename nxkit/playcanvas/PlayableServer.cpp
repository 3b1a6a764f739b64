/*
 * Serves one folder's files over loopback HTTP, with all the work done in asio handlers on the
 * thread that calls run. The accept loop makes a Connection for each client, which then cycles
 * through readHead, onHead, an answer, write and sendFile, and back to readHead while kept alive.
 * Each pending handler holds a shared pointer to its connection, so a connection lives exactly as
 * long as something is still waiting on it. One timer per connection limits first the wait for a
 * head and then the whole answer.
 */
#include "nxkit/playcanvas/PlayableServer.h"

#include "nxkit/core/FileSystemHelpers.h"
#include "nxkit/core/IFileSystem.h"
#include "nxkit/core/Log.h"
#include "nxkit/playcanvas/ByteRange.h"
#include "nxkit/playcanvas/PlayableRequest.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace NX3::PlayCanvas {

namespace {

    const char kPlayableServerTag[] = "Playcanvas";
    // Upper limit of m_input, and so of a request head together with its closing blank line.
    constexpr size_t kMaxHeadSize = 16 * 1024;
    // The most that one sendfile call is asked to move; the socket's send buffer is requested at
    // four times this, 1 MiB.
    constexpr uint64_t kChunkSize = 256 * 1024;

    const char* reasonPhrase(int status)
    {
        switch (status) {
        case 200:
            return "OK";
        case 206:
            return "Partial Content";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 416:
            return "Range Not Satisfiable";
        }
        return "";
    }

    // The headers must each end in CRLF already; the last CRLF here adds the blank line that ends
    // the head.
    std::string responseHead(int status, const std::string& headers)
    {
        return "HTTP/1.1 " + std::to_string(status) + " " + reasonPhrase(status) + "\r\n" + headers + "\r\n";
    }

} // namespace

/// One client connection: reads a request head, answers it, and starts over while kept alive.
class PlayableServer::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(const PlayableServerDef& def, asio::ip::tcp::socket socket)
        : m_def(def)
        , m_socket(std::move(socket))
        , m_timer(m_socket.get_executor())
    {
    }

    // Needs a shared_ptr owner already in place, since shared_from_this throws without one. Bytes
    // left in m_input from a client that sent several requests at once are searched before the
    // socket is read again.
    void readHead()
    {
        armTimer(m_def.requestTimeout);
        asio::async_read_until(m_socket, asio::dynamic_buffer(m_input, kMaxHeadSize), "\r\n\r\n",
            [self = shared_from_this()](const asio::error_code& error, size_t size) { self->onHead(error, size); });
    }

private:
    /// An open file's descriptor, closed with it.
    class FileDescriptor {
    public:
        FileDescriptor() = default;
        explicit FileDescriptor(int fd)
            : m_fd(fd)
        {
        }
        FileDescriptor(const FileDescriptor&) = delete;
        FileDescriptor& operator=(const FileDescriptor&) = delete;
        // The source is left at -1, so its destructor closes nothing.
        FileDescriptor(FileDescriptor&& other) noexcept
            : m_fd(std::exchange(other.m_fd, -1))
        {
        }
        // Swapping hands the old descriptor to the source. In "m_file = FileDescriptor()" the
        // temporary therefore closes the old file at the end of the statement.
        FileDescriptor& operator=(FileDescriptor&& other) noexcept
        {
            std::swap(m_fd, other.m_fd);
            return *this;
        }
        ~FileDescriptor()
        {
            if (m_fd >= 0) {
                ::close(m_fd);
            }
        }

        explicit operator bool() const { return m_fd >= 0; }
        int get() const { return m_fd; }

    private:
        int m_fd = -1;
    };

    void armTimer(std::chrono::milliseconds timeout)
    {
        // Setting a new expiry cancels the wait in progress, whose handler then gets an error and
        // does nothing. That is how each phase replaces the limit of the one before.
        m_timer.expires_after(timeout);
        m_timer.async_wait([self = shared_from_this()](const asio::error_code& error) {
            if (!error) {
                self->close();
            }
        });
    }

    // May run more than once: closing ends the pending operations with an error, and their
    // handlers call it again. Errors are ignored for that reason.
    void close()
    {
        asio::error_code ignored;
        m_timer.cancel();
        m_socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        m_socket.close(ignored);
    }

    void onHead(const asio::error_code& error, size_t size)
    {
        // This is how async_read_until reports that the buffer is full and the delimiter has not
        // been found.
        if (error == asio::error::not_found) {
            // the head outgrew its limit
            answerEmpty(400, "", false);
            return;
        }
        if (error) {
            close();
            return;
        }
        const std::string head = m_input.substr(0, size);
        // Only this head is removed, because the read may have brought in the start of the next
        // request as well.
        m_input.erase(0, size);
        PlayableRequest request;
        if (!PlayableRequest::parse(head, request)) {
            answerEmpty(400, "", false);
        } else if (request.method != "GET") {
            // a body we never read may follow, so the connection ends here
            answerEmpty(405, "Allow: GET\r\n", false);
        } else if (request.header("transfer-encoding") || (request.header("content-length") && *request.header("content-length") != "0")) {
            // Body bytes would stay in the input and be taken for the next request head, so the
            // connection is not reused.
            answerEmpty(400, "", false);
        } else {
            answerFile(request);
        }
    }

    void answerFile(const PlayableRequest& request)
    {
        const bool keepAlive = request.keepAlive();
        const std::string path = FileSystemHelpers::appendPath(m_def.directory, request.path);
        uint64_t size = 0;
        m_file = openFile(request, path, size);
        if (!m_file) {
            log(LogLevel::Error, kPlayableServerTag, "Can't open file (%1:%2)", m_def.location, path);
            answerEmpty(404, "", keepAlive);
            return;
        }
        const std::string* rangeHeader = request.header("range");
        const ByteRange range = rangeHeader ? ByteRange::fromHeader(*rangeHeader, size) : ByteRange {ByteRange::Kind::Whole, 0, size};
        if (range.kind == ByteRange::Kind::Unsatisfiable) {
            answerEmpty(416, "Content-Range: bytes */" + std::to_string(size) + "\r\n", keepAlive);
            return;
        }
        // the first byte is read before the head goes out, so an unreadable file still gets its 404
        char first = 0;
        // An empty file asked for whole has no first byte to test; it passes on to a 200 with a
        // length of 0.
        if (range.length != 0 && ::pread(m_file.get(), &first, 1, static_cast<off_t>(range.start)) != 1) {
            log(LogLevel::Error, kPlayableServerTag, "Can't read file (%1:%2)", m_def.location, path);
            answerEmpty(404, "", keepAlive);
            return;
        }
        m_path = path;
        m_offset = static_cast<off_t>(range.start);
        m_remaining = range.length;
        std::string headers = "Content-Length: " + std::to_string(range.length) + "\r\n";
        int status = 200;
        if (range.kind == ByteRange::Kind::Partial) {
            status = 206;
            // The last position in Content-Range is inclusive: 100 bytes from 200 in a file of
            // 1000 give "bytes 200-299/1000".
            headers += "Accept-Ranges: bytes\r\nContent-Type: " + contentTypeForPath(path) + "\r\nContent-Range: bytes "
                + std::to_string(range.start) + "-" + std::to_string(range.start + range.length - 1) + "/" + std::to_string(size) + "\r\n";
        }
        if (!keepAlive) {
            headers += "Connection: close\r\n";
        }
        m_keepAlive = keepAlive;
        m_output = responseHead(status, headers);
        // Armed once for head and content together; sendFile does not renew it, so a slow but
        // steady client is cut off too.
        armTimer(m_def.contentTimeout);
        write();
    }

    /// The regular file at the path, with its size; none for anything else. It does not wait on opening: a FIFO
    /// put in the folder would otherwise hold the server.
    FileDescriptor openFile(const PlayableRequest& request, const std::string& path, uint64_t& size)
    {
        if (request.leavesRoot || !m_def.fileSystem || !FileSystemHelpers::isSafeRelativePath(path)) {
            return {};
        }
        const std::string fullPath = m_def.fileSystem->getFullPath(m_def.location, path);
        FileDescriptor file(::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        // The type and size are asked of the open descriptor, not the path, so they belong to the
        // file that will be sent even if the path is replaced meanwhile.
        struct stat status {};
        if (!file || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
            return {};
        }
        size = static_cast<uint64_t>(status.st_size);
        return file;
    }

    void write()
    {
        // The buffer only refers to m_output, which must stay unchanged until the handler runs.
        asio::async_write(m_socket, asio::buffer(m_output), [self = shared_from_this()](const asio::error_code& error, size_t) {
            if (error) {
                self->close();
                return;
            }
            self->sendFile();
        });
    }

    /// The answer's bytes go from the file to the socket in the kernel, as far as the socket takes them; then
    /// it waits until the socket takes more.
    void sendFile()
    {
        // With 600 KiB left, the calls ask for 256, 256 and 88 KiB if each is taken in full. After
        // a shorter send only the bytes taken are subtracted, while sendfile itself moves m_offset
        // on. An interrupted call falls through and is tried again.
        while (m_remaining > 0) {
            const auto wanted = static_cast<size_t>(std::min(m_remaining, kChunkSize));
            const ssize_t sent = ::sendfile(m_socket.native_handle(), m_file.get(), &m_offset, wanted);
            if (sent > 0) {
                m_remaining -= static_cast<uint64_t>(sent);
            } else if (sent < 0 && errno == EAGAIN) {
                // The handler enters sendFile afresh, and m_offset and m_remaining carry the
                // position across the wait.
                m_socket.async_wait(asio::socket_base::wait_write, [self = shared_from_this()](const asio::error_code& error) {
                    if (error) {
                        self->close();
                        return;
                    }
                    self->sendFile();
                });
                return;
            } else if (sent == 0 || errno != EINTR) {
                // the file came up short (it shrank meanwhile) or failed to read, or the client went away
                if (sent == 0) {
                    log(LogLevel::Error, kPlayableServerTag, "Can't read file (%1:%2)", m_def.location, m_path);
                }
                close();
                return;
            }
        }
        m_file = FileDescriptor();
        if (!m_keepAlive) {
            close();
            return;
        }
        readHead();
    }

    // Takes the same way out as a file answer: with m_remaining at 0, sendFile skips its loop and
    // goes straight to closing or reading the next head.
    void answerEmpty(int status, const std::string& headers, bool keepAlive)
    {
        m_file = FileDescriptor();
        m_remaining = 0;
        m_keepAlive = keepAlive;
        m_output = responseHead(status, headers + "Content-Length: 0\r\n" + (keepAlive ? "" : "Connection: close\r\n"));
        armTimer(m_def.contentTimeout);
        write();
    }

    // Refers to the server's own definition. It is declared before m_io there, so it outlives the
    // handlers, and with them the connections, that m_io destroys.
    const PlayableServerDef& m_def;
    asio::ip::tcp::socket m_socket;
    asio::steady_timer m_timer;
    std::string m_input;
    std::string m_output;
    FileDescriptor m_file;
    std::string m_path;
    off_t m_offset = 0;
    uint64_t m_remaining = 0;
    bool m_keepAlive = true;
};

// Does not throw when the port is taken: the first failing step skips the others, the error is
// logged and m_listening stays false. The work guard keeps run from returning merely because
// nothing is pending.
PlayableServer::PlayableServer(PlayableServerDef def)
    : m_def(std::move(def))
    , m_work(asio::make_work_guard(m_io))
    , m_acceptor(m_io)
{
    const asio::ip::tcp::endpoint endpoint(asio::ip::address_v4::loopback(), m_def.port);
    asio::error_code error;
    m_acceptor.open(endpoint.protocol(), error);
    if (!error) {
        // Has to come before bind to take effect; it lets the port be bound again while old
        // connections on it are still winding down.
        m_acceptor.set_option(asio::socket_base::reuse_address(true), error);
    }
    if (!error) {
        m_acceptor.bind(endpoint, error);
    }
    if (!error) {
        m_acceptor.listen(128, error);
    }
    if (error) {
        log(LogLevel::Error, kPlayableServerTag, "Can't listen on port %1: %2", static_cast<int32_t>(m_def.port), error.message());
        asio::error_code ignored;
        m_acceptor.close(ignored);
        return;
    }
    // Asked of the socket because a requested port of 0 is replaced by the one the system picked.
    m_port = m_acceptor.local_endpoint(error).port();
    m_listening = !error;
}

PlayableServer::~PlayableServer() = default;

void PlayableServer::run()
{
    if (!m_listening) {
        return;
    }
    accept();
    m_io.run();
}

void PlayableServer::stop()
{
    // Pending handlers are not run any more; they are destroyed with m_io. The stopped state
    // lasts, so a later run returns without serving.
    m_io.stop();
}

void PlayableServer::accept()
{
    m_acceptor.async_accept([this](const asio::error_code& error, asio::ip::tcp::socket socket) {
        if (!error) {
            // answers end in a short segment that must not wait for the client's acknowledgement
            asio::error_code ignored;
            socket.set_option(asio::ip::tcp::no_delay(true), ignored);
            socket.set_option(asio::socket_base::send_buffer_size(static_cast<int>(kChunkSize) * 4), ignored);
            // sendfile answers as far as the socket takes, never waiting on it
            socket.native_non_blocking(true, ignored);
            std::make_shared<Connection>(m_def, std::move(socket))->readHead();
        }
        if (m_acceptor.is_open()) {
            // Each async_accept takes a single client, so the handler has to start the next one,
            // after a failed accept as well.
            accept();
        }
    });
}

} // namespace NX3::PlayCanvas
