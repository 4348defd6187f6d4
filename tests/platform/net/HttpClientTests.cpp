/*
 * Exercises one HTTP client over loopback connections and another with canned answers. Get starts
 * a request and its callback delivers the result: from a later Poll for an accepted link, inside
 * Get itself for a refused one. In the response, ok says that an HTTP answer arrived, whatever its
 * status; without one, status stays 0 and error holds the reason. Fetch wraps Get and the polling
 * loop for the network tests, while the canned client is polled by hand so that each step can be
 * counted.
 */
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/net/CurlHttpClient.h"
#include "platform/net/LocalHttpServer.h"
#include "platform/net/RecordingHttpClient.h"

namespace fl::test {
namespace {

using namespace std::chrono_literals;

// Carries one header name twice in different case, to test both the folding of names and the
// joining of values. Content-Length has to match the four bytes of the body.
const std::string REPLY =
    "HTTP/1.1 200 OK\r\n"
    "Date: Tue, 15 Nov 1994 08:12:31 GMT\r\n"
    "Content-Type: text/plain\r\n"
    "X-Route: dock\r\n"
    "x-route: pier\r\n"
    "Content-Length: 4\r\n"
    "Connection: close\r\n"
    "\r\n"
    "pong";

class CurlHttpClientTest : public ::testing::Test {
protected:
    // A proxy set in the environment must not take loopback traffic elsewhere.
    static void SetUpTestSuite() {
        ::setenv("NO_PROXY", "127.0.0.1", 1);
        ::setenv("no_proxy", "127.0.0.1", 1);
    }

    // Polls the way the frame does until the request completes; bounded so a hang fails instead.
    std::optional<HttpResponse> Fetch(const std::string& url) {
        std::optional<HttpResponse> result;
        client.Get(url, [&result](HttpResponse response) { result = std::move(response); });
        EXPECT_FALSE(result) << "a network request completed inside Get";
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!result && std::chrono::steady_clock::now() < deadline) {
            client.Poll();
            // Skips the pause once the answer is in; otherwise 2 ms keeps the loop from spinning
            // at full load.
            if (!result)
                std::this_thread::sleep_for(2ms);
        }
        // Checked on every Fetch, so a request that ended in an error must be released just like
        // one that succeeded.
        EXPECT_EQ(client.PendingCount(), 0u);
        return result;
    }

    // GoogleTest builds a new fixture object for each test, so a timeout or pending request set in
    // one does not carry over to the next.
    CurlHttpClient client;
};

TEST_F(CurlHttpClientTest, DeliversStatusLowerCasedHeadersAndBody) {
    LocalHttpServer server(REPLY);
    auto response = Fetch(server.Url("/ping?from=ferry"));
    ASSERT_TRUE(response);
    EXPECT_TRUE(response->ok) << response->error;
    EXPECT_EQ(response->status, 200);
    EXPECT_EQ(response->body, "pong");
    EXPECT_EQ(response->headers["date"], "Tue, 15 Nov 1994 08:12:31 GMT");
    EXPECT_EQ(response->headers["content-type"], "text/plain");
    // Both spellings fold to one key, and the values are joined in the order they arrived.
    EXPECT_EQ(response->headers["x-route"], "dock, pier");
    // Uses count because operator[] would insert the missing key and hide the difference.
    EXPECT_EQ(response->headers.count("Date"), 0u);
    EXPECT_TRUE(response->error.empty());

    const std::string request = server.Request();
    // Searching backwards from position 0 can only match at the start, so this is a prefix test;
    // it also shows that the query string reaches the server unchanged.
    EXPECT_EQ(request.rfind("GET /ping?from=ferry HTTP/1.1\r\n", 0), 0u) << request;
    EXPECT_NE(request.find("Host: 127.0.0.1:" + std::to_string(server.Port())), std::string::npos) << request;
}

TEST_F(CurlHttpClientTest, AnErrorStatusIsStillAnAnswer) {
    LocalHttpServer server(
        "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 4\r\nConnection: close\r\n\r\nbusy");
    auto response = Fetch(server.Url("/"));
    ASSERT_TRUE(response);
    // A 503 keeps ok true, so callers have to look at status to tell success from a server error.
    EXPECT_TRUE(response->ok) << response->error;
    EXPECT_EQ(response->status, 503);
    EXPECT_EQ(response->body, "busy");
}

TEST_F(CurlHttpClientTest, RefusedConnectionIsNoAnswer) {
    // Nothing listens on this port, so the connection fails at once and no status line is ever
    // read.
    auto response = Fetch("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/");
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->ok);
    EXPECT_EQ(response->status, 0);
    EXPECT_FALSE(response->error.empty());
}

// Most runs never send a request, so they never load libcurl and the libraries it pulls in.
TEST_F(CurlHttpClientTest, TheHttpLibraryLoadsWithTheFirstRequest) {
    // The loaded state belongs to the whole process, so the first half of this test has meaning
    // only if no earlier test sent a request.
    if (CurlHttpClient::IsLibraryLoaded()) GTEST_SKIP() << "an earlier test in this process loaded it";
    // Constructing a client must not trigger the load either.
    CurlHttpClient unused;
    client.Get("file:///etc/hostname", {});  // refused before any transfer
    EXPECT_FALSE(CurlHttpClient::IsLibraryLoaded());
    auto response = Fetch("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/");
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->ok);
    EXPECT_TRUE(CurlHttpClient::IsLibraryLoaded());
}

TEST_F(CurlHttpClientTest, SilentServerTimesOut) {
    LocalHttpServer server("", true);
    // Far below the 10 s limit in Fetch, so it is the client's own timeout that ends the wait and
    // supplies the error text.
    client.SetTimeout(200ms);
    auto response = Fetch(server.Url("/"));
    ASSERT_TRUE(response);
    EXPECT_FALSE(response->ok);
    EXPECT_EQ(response->status, 0);
    EXPECT_NE(response->error.find("timed out"), std::string::npos) << response->error;
}

TEST_F(CurlHttpClientTest, OnlyWebLinksAreRequested) {
    for (const char* url :
         {"ftp://127.0.0.1/file", "file:///etc/passwd", "gopher://127.0.0.1/", "127.0.0.1:80", ""}) {
        // Declared inside the loop so that each link must bring its own answer. There is no Poll
        // here: a refusal has to arrive before Get returns and leave nothing pending.
        std::optional<HttpResponse> result;
        client.Get(url, [&result](HttpResponse response) { result = std::move(response); });
        ASSERT_TRUE(result) << url << " should complete at once";
        EXPECT_FALSE(result->ok) << url;
        EXPECT_FALSE(result->error.empty()) << url;
        EXPECT_EQ(client.PendingCount(), 0u);
    }
}

TEST_F(CurlHttpClientTest, DroppedClientNeverCallsBack) {
    LocalHttpServer server("", true);
    bool called = false;
    {
        // The inner scope destroys the client with its request still open, after one Poll has had
        // the chance to start it. The flag lives outside, so a callback made during destruction
        // would be noticed too.
        CurlHttpClient shortLived;
        shortLived.Get(server.Url("/"), [&called](HttpResponse) { called = true; });
        shortLived.Poll();
    }
    EXPECT_FALSE(called);
}

TEST(RecordingHttpClient, AnswersCannedResponsesInOrderOnTheNextPoll) {
    RecordingHttpClient client;
    HttpResponse first;
    first.ok = true;
    first.status = 200;
    first.headers["date"] = "Wed, 21 Oct 2015 07:28:00 GMT";
    // Only one answer is queued for the requests that follow, so the second accepted one finds the
    // queue empty and gets NO_RESPONSE_ERROR.
    client.QueueResponse(first);

    std::vector<HttpResponse> answers;
    auto keep = [&answers](HttpResponse response) { answers.push_back(std::move(response)); };
    client.Get("https://ferryline.example/ping", keep);
    client.Get("https://ferryline.example/again", [&](HttpResponse response) {
        keep(std::move(response));
        // A request made while answering waits for the next Poll, as on the network.
        client.Get("https://ferryline.example/third", keep);
    });
    client.Get("mailto:crew@ferryline.example", keep);
    ASSERT_EQ(answers.size(), 1u);  // the refused link, at once
    EXPECT_FALSE(answers[0].ok);

    client.Poll();
    // One Poll answers both waiting requests in the order they were made, which adds two to the
    // refused link. The request made inside the second callback is the one still pending.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_TRUE(answers[1].ok);
    EXPECT_EQ(answers[1].headers["date"], "Wed, 21 Oct 2015 07:28:00 GMT");
    EXPECT_FALSE(answers[2].ok);
    EXPECT_EQ(answers[2].error, RecordingHttpClient::NO_RESPONSE_ERROR);
    EXPECT_EQ(client.PendingCount(), 1u);

    client.Poll();
    EXPECT_EQ(answers.size(), 4u);
    // Links are recorded in the order of the Get calls, refused ones included, so the mailto link
    // stands before the third request, which was made only during Poll.
    EXPECT_EQ(client.RequestedUrls(),
              (std::vector<std::string>{"https://ferryline.example/ping", "https://ferryline.example/again",
                                        "mailto:crew@ferryline.example", "https://ferryline.example/third"}));
}

}  // namespace
}  // namespace fl::test
