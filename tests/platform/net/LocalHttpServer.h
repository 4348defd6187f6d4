/*
 * Runs a one-shot HTTP peer on its own thread, so a client under test can talk to a real socket.
 * The constructor binds, listens and learns the port before it starts the thread, so a client may
 * connect as soon as the object exists. The thread accepts one connection, stores the request
 * under the mutex, then replies or stays silent. The destructor raises the stop flag, which the
 * thread's waiting loops check, and joins.
 */
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace fl::test {

// Answers one HTTP request on 127.0.0.1 at a port the system picks, with a fixed reply, then
// closes. A silent server reads the request and never answers (for timeouts). Every wait is
// bounded, so a broken client fails the test instead of hanging it.
class LocalHttpServer {
public:
    // Limit for one WaitReadable call, not for the whole exchange: the accept and each further
    // read start a new 5 s period.
    static constexpr int WAIT_MS = 5000;

    explicit LocalHttpServer(std::string reply, bool silent = false)
        : _reply(std::move(reply)), _silent(silent) {
        _listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_listener, 1);
        socklen_t length = sizeof address;
        ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
        // The bind asked for port 0, so the real number is known only after getsockname; it
        // arrives in network byte order.
        _port = ntohs(address.sin_port);
        // Started last, because Serve uses the listener at once.
        _thread = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        // The order matters: the flag lets the thread leave its loops, the join waits until it no
        // longer uses the sockets or members, and the listener is closed after that.
        _stop = true;
        _thread.join();
        ::close(_listener);
    }

    int Port() const { return _port; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    // The request as received (complete once the client has its answer).
    std::string Request() const {
        std::lock_guard lock(_mutex);
        return _request;
    }

    static sockaddr_in Loopback(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    // A loopback port that nothing listens on: bound and released again.
    static int ClosedPort() {
        int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = Loopback(0);
        ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(probe);
        return ntohs(address.sin_port);
    }

private:
    bool WaitReadable(int socket) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WAIT_MS);
        while (!_stop && std::chrono::steady_clock::now() < deadline) {
            pollfd entry{socket, POLLIN, 0};
            // Polls in 20 ms slices so that a stop request is noticed soon. A closed peer also
            // counts as readable; the recv that follows then returns 0 and ends the read loop.
            if (::poll(&entry, 1, 20) > 0)
                return true;
        }
        return false;
    }

    void Serve() {
        if (!WaitReadable(_listener))
            return;
        const int connection = ::accept(_listener, nullptr, nullptr);
        if (connection < 0)
            return;
        char buffer[4096];
        std::string request;
        // Searches the whole text so far, so a blank line split across two reads is still found.
        // Reading stops at the end of the headers; a body is kept just as far as it came with
        // them.
        while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(connection)) {
            const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<size_t>(got));
        }
        {
            // Stored before the reply goes out, so a client that has its answer finds the request
            // complete in Request().
            std::lock_guard lock(_mutex);
            _request = std::move(request);
        }
        // A silent server keeps the connection open until destruction, so the client sees no data
        // and no close. In the other branch MSG_NOSIGNAL turns a write to a client that has gone
        // into an error instead of a SIGPIPE that would end the test process.
        if (_silent) {
            while (!_stop)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } else {
            ::send(connection, _reply.data(), _reply.size(), MSG_NOSIGNAL);
        }
        ::close(connection);
    }

    std::string _reply;
    bool _silent;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    mutable std::mutex _mutex;
    std::string _request;
    std::thread _thread;
};

}  // namespace fl::test
