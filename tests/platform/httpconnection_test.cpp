// The HTTP connection against a scripted server on a domain socket of the
// test's own: the answers the scheduler never gives on its own (chunks with
// extensions, a body to the connection's end, a demand for encryption, a
// cut answer, none at all) and a kept connection the server drops.
#include "platform/httpconnection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::cups::HttpAnswer;
using platform::cups::HttpConnection;
using platform::cups::ServerLocation;

// Serves `script` on a domain socket (or on TCP at the loopback address):
// one list of answers for each connection it accepts, one answer for each
// request, and closes the connection after its last answer (an empty
// answer: reads the request and answers nothing until the client goes).
class ScriptedServer {
  public:
    explicit ScriptedServer(std::vector<std::vector<std::string>> script, bool tcp = false)
        : script_(std::move(script)) {
        if (tcp) {
            listener_ = socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t size = sizeof address;
            bind(listener_, reinterpret_cast<sockaddr*>(&address), size);
            getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
            port_ = ntohs(address.sin_port);
        } else {
            path_ = dir_.path().toStdString() + "/http.sock";
            listener_ = socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
            bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
        listen(listener_, 4);
        thread_ = std::thread([this] { Serve(); });
    }
    ~ScriptedServer() {
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }

    ServerLocation Where() const {
        ServerLocation where;
        where.socketPath = path_;
        if (path_.empty()) {
            where.host = "127.0.0.1";
            where.port = port_;
        }
        return where;
    }
    int Accepted() const { return accepted_; }
    const std::vector<std::string>& Requests() const { return requests_; }

  private:
    // Reads one request, its head and its Content-Length body.
    bool ReadRequest(int fd) {
        std::string request;
        char buffer[4096];
        std::size_t end = std::string::npos;
        std::size_t length = 0;
        for (;;) {
            if (end == std::string::npos && (end = request.find("\r\n\r\n")) != std::string::npos) {
                const std::size_t field = request.find("Content-Length: ");
                length = field < end ? std::stoul(request.substr(field + 16)) : 0;
            }
            if (end != std::string::npos && request.size() >= end + 4 + length)
                break;
            const ssize_t got = recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0)
                return false;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        requests_.push_back(request);
        return true;
    }

    void Serve() {
        for (const std::vector<std::string>& answers : script_) {
            const int fd = accept(listener_, nullptr, nullptr);
            if (fd < 0)
                return;
            ++accepted_;
            for (const std::string& answer : answers) {
                if (!ReadRequest(fd))
                    break;
                if (answer.empty()) {
                    char byte = 0;
                    while (recv(fd, &byte, 1, 0) > 0) {
                    }
                    break;
                }
                send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
            }
            close(fd);
        }
    }

    QTemporaryDir dir_;
    std::string path_;
    int port_ = 0;
    int listener_ = -1;
    std::vector<std::vector<std::string>> script_;
    std::vector<std::string> requests_;
    std::atomic<int> accepted_{0};
    std::thread thread_;
};

const std::string kChunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                             "6;name=value\r\nhello \r\n5\r\nworld\r\n0\r\nTrailer: x\r\n\r\n";
const std::string kLength = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n"
                            "Last-Modified: Fri, 18 Dec 2026 20:40:17 GMT\r\n\r\nabcde";
const std::string kContinued = "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 404 Not Found\r\n"
                               "Content-Length: 0\r\n\r\n";

TEST(HttpConnection, ReadsEveryKindOfBodyOnOneKeptConnection) {
    ScriptedServer server({{kChunked, kLength, kContinued}});
    HttpConnection http(10000);
    EXPECT_EQ(http.Get(server.Where(), "/a", "").body, "hello world");
    const HttpAnswer length = http.Get(server.Where(), "/b", "");
    EXPECT_EQ(length.body, "abcde");
    EXPECT_EQ(length.lastModified, "Fri, 18 Dec 2026 20:40:17 GMT");
    const HttpAnswer missing = http.Get(server.Where(), "/c", "Fri, 18 Dec 2026 20:40:17 GMT");
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.reason, "Not Found");
    EXPECT_EQ(server.Accepted(), 1);
    ASSERT_EQ(server.Requests().size(), 3u);
    EXPECT_NE(server.Requests()[2].find("If-Modified-Since: Fri, 18 Dec 2026 20:40:17 GMT\r\n"),
              std::string::npos);
}

// Over TCP the request names the host and port it went to.
TEST(HttpConnection, TalksTcpToAHostAndPort) {
    ScriptedServer server({{kLength, kChunked}}, true);
    HttpConnection http(10000);
    EXPECT_EQ(http.Get(server.Where(), "/a", "").body, "abcde");
    EXPECT_EQ(http.Get(server.Where(), "/b", "").body, "hello world");
    EXPECT_EQ(server.Accepted(), 1);
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_NE(server.Requests()[0].find(
                  "\r\nHost: 127.0.0.1:" + std::to_string(server.Where().port) + "\r\n"),
              std::string::npos)
        << server.Requests()[0];
}

// The server closes the kept connection after one answer (as the scheduler
// does when it stops or the connection idles); the next request opens
// another. A body that lasts to the connection's end closes it too.
TEST(HttpConnection, OpensAgainWhereTheServerClosed) {
    ScriptedServer server({{kLength}, {"HTTP/1.0 200 OK\r\n\r\nto the end"}, {kLength}});
    HttpConnection http(10000);
    EXPECT_EQ(http.Get(server.Where(), "/a", "").body, "abcde");
    EXPECT_EQ(http.Get(server.Where(), "/b", "").body, "to the end");
    EXPECT_EQ(http.Get(server.Where(), "/c", "").body, "abcde");
    EXPECT_EQ(server.Accepted(), 3);
}

TEST(HttpConnection, SendsTheBodyInPiecesRunningBetweenEach) {
    ScriptedServer server({{kLength}});
    HttpConnection http(10000);
    const std::string body(10, 'x');
    int pieces = 0;
    const HttpAnswer answer = http.Post(
        server.Where(), "/printers/Q", "head", body.data(), body.size(), 4, [&] { ++pieces; },
        false);
    EXPECT_EQ(answer.body, "abcde");
    EXPECT_EQ(pieces, 3);
    ASSERT_EQ(server.Requests().size(), 1u);
    const std::string& request = server.Requests()[0];
    EXPECT_EQ(request.rfind("POST /printers/Q HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(
        request.find("Content-Type: application/ipp\r\nContent-Length: 14\r\n\r\nhead" + body),
        std::string::npos)
        << request;
}

struct FailureCase {
    const char* label;
    std::string answer;
    bool encryption;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.label;
}

class FailedAnswer : public ::testing::TestWithParam<FailureCase> {};

// Each is a failure of its own kind, never a hang: the wait for an answer
// that does not come is bounded.
TEST_P(FailedAnswer, IsAFailure) {
    ScriptedServer server({{GetParam().answer}});
    HttpConnection http(300);
    try {
        http.Get(server.Where(), "/", "");
        ADD_FAILURE() << "no failure";
    } catch (const HttpConnection::Failure& failure) {
        EXPECT_EQ(failure.Encryption(), GetParam().encryption) << failure.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, FailedAnswer,
    ::testing::Values(
        FailureCase{"EncryptionDemanded",
                    "HTTP/1.1 426 Upgrade Required\r\nUpgrade: TLS/1.2,HTTP/1.1\r\n"
                    "Content-Length: 0\r\n\r\n",
                    true},
        FailureCase{"CutBody", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly this", false},
        FailureCase{"CutChunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nff\r\nab",
                    false},
        FailureCase{"NotHttp", "SSH-2.0-OpenSSH\r\n\r\n", false},
        FailureCase{"NoAnswer", "", false}),
    [](const auto& c) { return std::string(c.param.label); });

TEST(HttpConnection, AClientSetUpThatDemandsEncryptionConnectsNowhere) {
    ScriptedServer server({});
    ServerLocation where = server.Where();
    where.encryptionRequired = true;
    HttpConnection http(10000);
    try {
        http.Get(where, "/", "");
        ADD_FAILURE() << "no failure";
    } catch (const HttpConnection::Failure& failure) {
        EXPECT_TRUE(failure.Encryption());
        EXPECT_STREQ(failure.what(), "The printing system demands an encrypted connection, which "
                                     "this program does not make");
    }
    EXPECT_EQ(server.Accepted(), 0);
}

} // namespace
