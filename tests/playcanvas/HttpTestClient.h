#pragma once

#include <asio.hpp>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

// A blocking HTTP/1.1 client for one loopback connection. Every read gives up
// after 10 s, so a server that never answers fails the test instead of hanging it.
class HttpTestClient {
public:
    struct Response {
        int status = 0;
        /// Names lower-cased.
        std::map<std::string, std::string> headers;
        std::string body;
        /// The server ended the connection before a whole answer.
        bool closed = false;
    };

    explicit HttpTestClient(uint16_t port)
        : m_socket(m_io)
    {
        m_socket.connect(asio::ip::tcp::endpoint(asio::ip::address_v4::loopback(), port));
    }

    void send(const std::string& bytes) { asio::write(m_socket, asio::buffer(bytes)); }

    Response get(const std::string& target, const std::string& headers = "")
    {
        send("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + headers + "\r\n");
        return read();
    }

    /// Reads one answer; its body by Content-Length.
    Response read()
    {
        Response response;
        asio::error_code error;
        size_t headEnd = 0;
        error = bounded([&](auto done) { asio::async_read_until(m_socket, asio::dynamic_buffer(m_input), "\r\n\r\n", done); }, &headEnd);
        if (error) {
            response.closed = true;
            return response;
        }
        const std::string head = m_input.substr(0, headEnd);
        m_input.erase(0, headEnd);
        response.status = std::stoi(head.substr(9, 3));
        size_t start = head.find("\r\n") + 2;
        while (start < head.size() - 2) {
            const size_t end = head.find("\r\n", start);
            const std::string line = head.substr(start, end - start);
            const size_t colon = line.find(':');
            std::string name = line.substr(0, colon);
            for (char& c : name) {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            response.headers[name] = line.substr(line.find_first_not_of(' ', colon + 1));
            start = end + 2;
        }
        const size_t length = response.headers.count("content-length") ? std::stoul(response.headers["content-length"]) : 0;
        if (m_input.size() < length) {
            const size_t missing = length - m_input.size();
            error = bounded([&](auto done) { asio::async_read(m_socket, asio::dynamic_buffer(m_input), asio::transfer_exactly(missing), done); });
        }
        if (m_input.size() < length) {
            response.closed = true;
        }
        response.body = m_input.substr(0, length);
        m_input.erase(0, std::min(length, m_input.size()));
        return response;
    }

    /// True when the server has closed the connection (nothing more arrives).
    bool serverClosed()
    {
        char byte;
        const asio::error_code error = bounded([&](auto done) { m_socket.async_read_some(asio::buffer(&byte, 1), done); });
        return error == asio::error::eof || error == asio::error::connection_reset;
    }

private:
    /// Runs one asynchronous read for at most 10 s; timed_out when it did not finish.
    template <class Start>
    asio::error_code bounded(Start start, size_t* transferred = nullptr)
    {
        asio::error_code result = asio::error::timed_out;
        bool finished = false;
        start([&](const asio::error_code& error, size_t size) {
            finished = true;
            result = error;
            if (transferred) {
                *transferred = size;
            }
        });
        m_io.restart();
        m_io.run_for(std::chrono::seconds(10));
        if (!finished) {
            m_socket.cancel();
            m_io.restart();
            m_io.run();
            result = asio::error::timed_out;
        }
        return result;
    }

    asio::io_context m_io;
    asio::ip::tcp::socket m_socket;
    std::string m_input;
};
