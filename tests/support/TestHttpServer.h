#pragma once

#include <asio.hpp>
#include <asio/ssl.hpp>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// An HTTP/1.1 server on 127.0.0.1 with an ephemeral port, answering each path
// (whatever the query, unless a route names the path with its query) with fixed
// bytes and then ending the connection as the route says. With TLS
// it presents data/test-server.pem, issued for 127.0.0.1 by data/test-ca.pem.
class TestHttpServer {
public:
    enum class Ending {
        Close,
        /// Abortive close: the client sees a reset.
        Reset,
        /// Keeps the connection open and silent until the client leaves.
        Hang,
    };
    struct Reply {
        std::string bytes;
        Ending ending = Ending::Close;
    };

    explicit TestHttpServer(bool tls = false);
    /// The authority that issued the TLS server's certificate.
    static std::string certificateAuthorityFile();
    ~TestHttpServer();

    void route(const std::string& path, Reply reply);
    std::string url(const std::string& path) const;
    unsigned short port() const { return m_port; }
    /// The raw bytes of every request received so far.
    std::vector<std::string> requests() const;
    /// How many requests, whatever their method, were for a target starting with `path`.
    size_t requestsFor(const std::string& path) const;
    /// Blocks until that many connections held by Hang have been closed by the client.
    void waitForClientsGone(size_t count);
    /// Blocks until that many requests have been received.
    void waitForRequests(size_t count);

    /// A whole response with Content-Length.
    static std::string response(int status, const std::string& body, const std::string& extraHeaders = "");

private:
    template <class Stream>
    class Connection;
    void accept();
    Reply replyFor(const std::string& request) const;
    void record(const std::string& request);
    void clientGone();

    // the context outlives the io context, whose handlers still hold TLS streams
    bool m_tls;
    asio::ssl::context m_tlsContext {asio::ssl::context::tls_server};
    asio::io_context m_io;
    asio::ip::tcp::acceptor m_acceptor;
    unsigned short m_port = 0;
    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::map<std::string, Reply> m_routes;
    std::vector<std::string> m_requests;
    size_t m_clientsGone = 0;
    std::thread m_thread;
};
