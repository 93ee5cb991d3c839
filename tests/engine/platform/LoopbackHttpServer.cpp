/*
 * Serves one HTTP connection at a time from a background thread, using plain POSIX sockets. The
 * constructor binds and listens, so the port is known before the thread starts; the thread then
 * accepts a client, reads the whole request, asks the handler for a reply, and sends, drops or
 * holds it. Each wait is a poll of 20 ms that rechecks the stop flag, which lets the destructor
 * join promptly even while a client is being held.
 */
#include "engine/platform/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace engine::test {

LoopbackHttpServer::LoopbackHttpServer(Handler handler, bool start) : handler_(std::move(handler)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the kernel for a free port; getsockname below reads back the one it chose.
    addr.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener_, 16) != 0) {
        throw std::runtime_error("loopback server: cannot listen");
    }
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    if (start) Start();
}

void LoopbackHttpServer::Start() {
    // A second call does nothing while the thread exists, since assigning over a joinable
    // std::thread would terminate the process.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // The order matters: the flag ends the loop, the join waits for the thread, and then the
    // listener is closed, because Run still polls it until it returns.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::Run() {
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        Serve(client);
        ::close(client);
    }
}

void LoopbackHttpServer::Serve(int client) {
    std::string data;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    size_t contentLength = 0;
    // Appends whatever has arrived to data. Returns false when the client closes, on an error,
    // after about 2 seconds of silence (100 polls of 20 ms) or when the server is stopping.
    auto readMore = [&] {
        pollfd p{client, POLLIN, 0};
        for (int waited = 0; waited < 2000 && !stop_; waited += 20) {
            if (::poll(&p, 1, 20) > 0) {
                ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) return false;
                data.append(buffer, static_cast<size_t>(n));
                return true;
            }
        }
        return false;
    };
    // The headers may arrive in several pieces, and the last piece may already hold the start of
    // the body.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        if (!readMore()) return;
    }
    LoopbackRequest request;
    {
        size_t lineEnd = data.find("\r\n");
        std::string first = data.substr(0, lineEnd);
        size_t s1 = first.find(' ');
        size_t s2 = first.find(' ', s1 + 1);
        request.method = first.substr(0, s1);
        request.path = first.substr(s1 + 1, s2 - s1 - 1);
        size_t pos = lineEnd + 2;
        // Walks the header lines. The last line ends at headerEnd itself, so pos then becomes
        // headerEnd + 2 and the loop stops before the blank line.
        while (pos < headerEnd) {
            size_t end = data.find("\r\n", pos);
            std::string line = data.substr(pos, end - pos);
            size_t colon = line.find(':');
            if (colon != std::string::npos) {
                std::string name = line.substr(0, colon);
                std::transform(name.begin(), name.end(), name.begin(),
                               [](unsigned char c) { return std::tolower(c); });
                // Skips the spaces after the colon; a header with nothing behind them is stored as
                // an empty string.
                size_t v = line.find_first_not_of(' ', colon + 1);
                request.headers[name] = v == std::string::npos ? "" : line.substr(v);
            }
            pos = end + 2;
        }
        if (auto it = request.headers.find("content-length"); it != request.headers.end()) {
            contentLength = std::stoul(it->second);
        }
    }
    // The 4 is the length of the blank-line marker. Without a Content-Length header the body
    // length stays 0 and nothing more is read.
    while (data.size() < headerEnd + 4 + contentLength) {
        if (!readMore()) return;
    }
    request.body = data.substr(headerEnd + 4, contentLength);
    // Counted before the handler runs, so dropped and held requests are included.
    ++requests_;
    LoopbackReply reply = handler_(request);
    if (reply.drop) return;
    if (reply.hang) {
        pollfd p{client, POLLIN, 0};
        while (!stop_) {
            // Anything the client still sends is read and discarded; a result of 0 or less means
            // it has closed or failed.
            if (::poll(&p, 1, 20) > 0 && ::recv(client, buffer, sizeof buffer, 0) <= 0)
                return;  // client gave up
        }
        return;
    }
    std::string out =
        "HTTP/1.1 " + std::to_string(reply.status) + " Status\r\nContent-Type: application/json\r\n" +
        "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
    size_t sent = 0;
    while (sent < out.size()) {
        // send may take just part of the data, hence the loop. MSG_NOSIGNAL makes a client that
        // has gone away show up as an error here instead of a SIGPIPE that would kill the test
        // process.
        ssize_t n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

}  // namespace engine::test
