#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <thread>

namespace engine::test {

struct LoopbackRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;  // names lower-cased
    std::string body;
};

struct LoopbackReply {
    int status = 200;
    std::string body;
    bool hang = false;  // never answer; wait until the client gives up or the server stops
    bool drop = false;  // close the connection without answering
};

// A small HTTP/1.1 server on 127.0.0.1 (an ephemeral port) for tests: one connection at a time
// on its own thread, "Connection: close" replies. The handler runs on the server thread.
class LoopbackHttpServer {
public:
    using Handler = std::function<LoopbackReply(const LoopbackRequest&)>;

    // Listens at once; with `start` false the serving thread waits for Start(), so a test can
    // fork while the process still has a single thread.
    explicit LoopbackHttpServer(Handler handler, bool start = true);
    void Start();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string Url(const std::string& path = "/") const;
    int Port() const { return port_; }
    int Requests() const { return requests_; }

private:
    void Run();
    void Serve(int client);

    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

}  // namespace engine::test
