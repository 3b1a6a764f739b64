/*
 * Serves canned replies to HTTP tests, over plain TCP or TLS, from one background thread. Each
 * accepted socket gets a Connection that handles a single request: handshake, head, body, recorded
 * request, reply, and then the ending the route asks for. The handlers hold a shared pointer to
 * their Connection, so it lives exactly as long as an operation is pending. Test threads add
 * routes, read the requests and wait for counts while the server runs; m_lock guards that shared
 * state and m_changed wakes the waiters.
 */
#include "tests/support/TestHttpServer.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// In the source tree, wherever the test runs from.
std::string dataFile(const std::string& name)
{
    return std::string(NX_TEST_SERVER_DATA) + "/" + name;
}

// A plain socket has nothing to negotiate. The overload lets Connection::start() be the same code
// for both stream types.
void handshake(asio::ip::tcp::socket&, std::function<void()> next)
{
    next();
}

void handshake(asio::ssl::stream<asio::ip::tcp::socket>& stream, std::function<void()> next)
{
    // On a failed handshake next is dropped, and with it the last pointer to the connection, which
    // closes the socket. No request is recorded then.
    stream.async_handshake(asio::ssl::stream_base::server, [next](std::error_code error) {
        if (!error)
            next();
    });
}

} // namespace

// One client, from its handshake to its ending. It must be owned by a shared_ptr before start() is
// called, since each step takes another pointer to itself for its handler.
template <class Stream>
class TestHttpServer::Connection : public std::enable_shared_from_this<Connection<Stream>> {
public:
    Connection(TestHttpServer& server, Stream socket)
        : m_server(server)
        , m_socket(std::move(socket))
    {
    }

    void start()
    {
        auto self = this->shared_from_this();
        handshake(m_socket, [self] { self->readHead(); });
    }

private:
    void readHead()
    {
        auto self = this->shared_from_this();
        // The read may bring in bytes past the blank line. headerSize counts only up to and
        // including that line; the rest stays in m_buffer for readBody().
        asio::async_read_until(m_socket, m_buffer, "\r\n\r\n", [self](std::error_code error, size_t headerSize) {
            if (!error)
                self->readBody(headerSize);
        });
    }

    void readBody(size_t headerSize)
    {
        std::string all(asio::buffers_begin(m_buffer.data()), asio::buffers_end(m_buffer.data()));
        const std::string head = all.substr(0, headerSize);
        size_t length = 0;
        const size_t field = head.find("Content-Length:");
        // The 15 skipped characters are "Content-Length:" itself, and strtoul passes over the
        // space after it. Without the field the length stays 0.
        if (field != std::string::npos)
            length = std::strtoul(head.c_str() + field + 15, nullptr, 10);
        const size_t have = all.size() - headerSize;
        auto self = this->shared_from_this();
        // Asks only for what has not arrived yet: with a length of 10 and 4 body bytes already
        // buffered, 6 more. A body that is already complete asks for 0 bytes, so the step does not
        // wait for the client.
        asio::async_read(m_socket, m_buffer, asio::transfer_exactly(length > have ? length - have : 0),
            [self, headerSize, length](std::error_code error, size_t) {
                if (error)
                    return;
                std::string bytes(asio::buffers_begin(self->m_buffer.data()), asio::buffers_end(self->m_buffer.data()));
                // Cuts off whatever the client sent beyond this request.
                self->answer(bytes.substr(0, headerSize + length));
            });
    }

    void answer(const std::string& request)
    {
        // Recorded before the reply goes out, so a test that has its response also finds the
        // request in requests().
        m_server.record(request);
        // Kept as a member because the write below only refers to these bytes, which must live
        // until it completes.
        m_reply = m_server.replyFor(request);
        auto self = this->shared_from_this();
        asio::async_write(m_socket, asio::buffer(m_reply.bytes), [self](std::error_code, size_t) { self->end(); });
    }

    void end()
    {
        std::error_code ignored;
        // The TCP socket itself for both stream types; a TLS connection is thus ended without a
        // TLS closing message.
        auto& socket = m_socket.lowest_layer();
        if (m_reply.ending == Ending::Reset) {
            // Lingering for zero seconds makes close() send a reset instead of an orderly end.
            socket.set_option(asio::socket_base::linger(true, 0), ignored);
            socket.close(ignored);
        } else if (m_reply.ending == Ending::Close) {
            socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
            socket.close(ignored);
        } else {
            waitForClient();
        }
    }

    void waitForClient()
    {
        auto self = this->shared_from_this();
        // Whatever the client still sends is discarded. A read error, which includes the end of
        // the stream, is how its leaving shows.
        m_socket.async_read_some(asio::buffer(m_scratch), [self](std::error_code error, size_t) {
            if (error)
                self->m_server.clientGone();
            else
                self->waitForClient();
        });
    }

    TestHttpServer& m_server;
    Stream m_socket;
    asio::streambuf m_buffer;
    Reply m_reply;
    char m_scratch[256]{};
};

TestHttpServer::TestHttpServer(bool tls)
    : m_tls(tls)
    , m_acceptor(m_io, asio::ip::tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0))
{
    if (tls) {
        m_tlsContext.use_certificate_chain_file(dataFile("test-server.pem"));
        m_tlsContext.use_private_key_file(dataFile("test-server.key"), asio::ssl::context::pem);
    }
    m_port = m_acceptor.local_endpoint().port();
    // The first accept has to be pending before the thread starts, because run() returns as soon
    // as it has no work.
    accept();
    m_thread = std::thread([this] { m_io.run(); });
}

TestHttpServer::~TestHttpServer()
{
    // Makes run() return even while hanging connections still have reads pending. The join then
    // ensures that no handler touches the members as they are destroyed.
    m_io.stop();
    m_thread.join();
}

// May be called while the server runs; a second call for the same path replaces the reply for
// later requests.
void TestHttpServer::route(const std::string& path, Reply reply)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_routes[path] = std::move(reply);
}

std::string TestHttpServer::certificateAuthorityFile()
{
    return dataFile("test-ca.pem");
}

std::string TestHttpServer::url(const std::string& path) const
{
    return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<std::string> TestHttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_requests;
}

size_t TestHttpServer::requestsFor(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return static_cast<size_t>(std::count_if(m_requests.begin(), m_requests.end(), [&path](const std::string& request) {
        const size_t target = request.find(' ');
        // A prefix match on the text after the method: "/a" counts "/a", "/a?x=1" and "/ab" alike.
        return target != std::string::npos && request.compare(target + 1, path.size(), path) == 0;
    }));
}

void TestHttpServer::waitForClientsGone(size_t count)
{
    std::unique_lock<std::mutex> lock(m_lock);
    // The count is a total since the server was made and is never reset. There is no timeout, but
    // a count already reached returns at once.
    m_changed.wait(lock, [&] { return m_clientsGone >= count; });
}

void TestHttpServer::waitForRequests(size_t count)
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_changed.wait(lock, [&] { return m_requests.size() >= count; });
}

// Each extra header has to bring its own "\r\n", as the blank line follows directly. For the body
// "no route" the length is 8.
std::string TestHttpServer::response(int status, const std::string& body, const std::string& extraHeaders)
{
    return "HTTP/1.1 " + std::to_string(status) + " Status\r\nContent-Length: " + std::to_string(body.size())
        + "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

void TestHttpServer::accept()
{
    m_acceptor.async_accept([this](std::error_code error, asio::ip::tcp::socket socket) {
        if (error)
            return;
        if (m_tls) {
            using TlsStream = asio::ssl::stream<asio::ip::tcp::socket>;
            std::make_shared<Connection<TlsStream>>(*this, TlsStream(std::move(socket), m_tlsContext))->start();
        } else {
            std::make_shared<Connection<asio::ip::tcp::socket>>(*this, std::move(socket))->start();
        }
        // Each accept takes one client, so it is renewed here; after an error it is not, and the
        // server takes no more clients.
        accept();
    });
}

TestHttpServer::Reply TestHttpServer::replyFor(const std::string& request) const
{
    // a route of the whole target (path and query) wins; else the path alone picks the route
    const size_t start = request.find(' ') + 1;
    const size_t end = request.find_first_of(" ?#", start);
    // For "GET /a?b=1 HTTP/1.1" the path is "/a" and the target "/a?b=1".
    const std::string path = request.substr(start, end - start);
    const std::string target = request.substr(start, request.find_first_of(" #", start) - start);
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_routes.find(target);
    if (found == m_routes.end())
        found = m_routes.find(path);
    if (found == m_routes.end())
        return {response(404, "no route"), Ending::Close};
    // A copy, so a later route() cannot change a reply that is being written.
    return found->second;
}

void TestHttpServer::record(const std::string& request)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_requests.push_back(request);
    m_changed.notify_all();
}

void TestHttpServer::clientGone()
{
    std::lock_guard<std::mutex> lock(m_lock);
    ++m_clientsGone;
    m_changed.notify_all();
}
