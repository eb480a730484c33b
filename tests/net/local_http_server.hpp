// Starts tests/net/http_test_server.py on 127.0.0.1 (a free port) for the life of the object.
#pragma once

#include <string>

#include <sys/types.h>

namespace sb::test {

class LocalHttpServer {
  public:
    // Serves the files of `folder` under /files/.
    explicit LocalHttpServer(const std::string& folder);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    pid_t pid_ = -1;
    int port_ = 0;
};

// A port on 127.0.0.1 where nothing listens.
int closedLocalPort();

}  // namespace sb::test
