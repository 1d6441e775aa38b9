// Requests over real HTTP against a small server of the test: bodies, errors, the reply and
// download bounds, and the proxy taken from the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry.h"
#include "test_web_server.h"
#include "transport/http/http_gateway.h"
#include "transport/http/http_get.h"

using namespace ondapost::platform;
using namespace ondapost::transport;

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    // The old value is copied into old_ because a later setenv may invalidate the pointer getenv
    // returns. A null value unsets the variable for the test.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Restores the state from before: the saved value if there was one, otherwise no variable at
    // all.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Returns a port that a server held a moment ago; requests sent there find nothing listening and
// fail to connect.
int ClosedPort() {
    // Bind a server, note its port, and let it go: nothing listens there afterwards.
    TestWebServer gone;
    return gone.port();
}

// opened is true for the 200 answers, even with an empty body, and false for the 404, the closed
// port and the ftp scheme. When it is false the buffer is left empty.
TEST(HttpGet, ReadsTheBodyAndRefusesErrorsAndSilence) {
    TestWebServer server;
    server.AnswerAll(200, "hello");
    char buffer[32];
    HttpBody body = HttpGet((server.root() + "/x?y=1").c_str(), buffer, sizeof buffer);
    EXPECT_TRUE(body.opened);
    EXPECT_TRUE(body.complete);
    EXPECT_EQ(body.length, 5u);
    EXPECT_STREQ(buffer, "hello");
    // The server records the target with its query string, so the path and arguments reach it
    // unchanged.
    EXPECT_EQ(server.targets(), std::vector<std::string>{"/x?y=1"});

    server.AnswerAll(200, "");
    body = HttpGet(server.root().c_str(), buffer, sizeof buffer);
    EXPECT_TRUE(body.opened) << "an empty body still counts";
    EXPECT_STREQ(buffer, "");

    server.AnswerAll(404, "<html>Not found</html>");
    body = HttpGet(server.root().c_str(), buffer, sizeof buffer);
    EXPECT_FALSE(body.opened);
    EXPECT_STREQ(buffer, "");

    const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/";
    EXPECT_FALSE(HttpGet(closed.c_str(), buffer, sizeof buffer).opened);
    EXPECT_FALSE(HttpGet("ftp://127.0.0.1/file", buffer, sizeof buffer).opened);
}

// A redirect leads to the same host only (the answer must come from the site asked), and only
// a few times over.
TEST(HttpGet, FollowsRedirectsToTheSameHostOnly) {
    TestWebServer target;
    target.AnswerAll(200, "moved here");
    TestWebServer first;
    char buffer[32];

    // The first server answers 302 towards the second, on another port of 127.0.0.1. The redirect
    // is taken and the body read is the target's.
    first.SetResponder([&](const httplib::Request&) {
        return TestWebServer::Reply{302, "see there", target.root() + "/there"};
    });
    HttpBody body = HttpGet((first.root() + "/here").c_str(), buffer, sizeof buffer);
    EXPECT_TRUE(body.opened) << "same host, another port";
    EXPECT_STREQ(buffer, "moved here");
    EXPECT_EQ(target.targets(), std::vector<std::string>{"/there"});

    // "localhost" names the same machine, but not the same host as the site asked.
    const std::string elsewhere = "http://localhost:" + std::to_string(target.port()) + "/x";
    // The same redirect named with localhost is refused before any request is made, so the
    // target's count stays at the 1 from the hop above.
    first.SetResponder([&](const httplib::Request&) {
        return TestWebServer::Reply{302, "see there", elsewhere};
    });
    body = HttpGet((first.root() + "/here").c_str(), buffer, sizeof buffer);
    EXPECT_FALSE(body.opened) << "another host";
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(target.requestCount(), 1u) << "nothing was asked of the other host";

    // A site that redirects to itself forever is left after a few hops.
    first.SetResponder([&](const httplib::Request&) {
        // Every answer redirects to itself. Counting from before, there are 1 + kMaxRedirects
        // requests: the first and one per followed hop, after which HttpGet gives up without
        // opening.
        return TestWebServer::Reply{301, "", first.root() + "/again"};
    });
    const std::size_t before = first.requestCount();
    EXPECT_FALSE(HttpGet(first.root().c_str(), buffer, sizeof buffer).opened);
    EXPECT_EQ(first.requestCount() - before, static_cast<std::size_t>(1 + kMaxRedirects));
}

TEST(HttpGet, RedirectPolicy) {
    const struct {
        const char* from;
        const char* to;
        bool allowed;
    } cases[] = {
        {"http://www.example.fr/a", "http://www.example.fr/b", true},
        {"http://www.example.fr/a", "https://WWW.Example.FR:8443/b", true},
        {"https://www.example.fr/a", "https://www.example.fr/b", true},
        {"https://www.example.fr/a", "http://www.example.fr/b", false},
        {"http://www.example.fr/a", "http://www.example.com/b", false},
        {"http://www.example.fr/a", "http://example.fr/b", false},
        {"http://www.example.fr/a", "ftp://www.example.fr/b", false},
        {"http://www.example.fr/a", "file:///etc/passwd", false},
        {"http://www.example.fr/a", "not a url", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MayFollowRedirect(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
    }
}

// The 11-octet buffer takes 10 characters and the NUL. The rest of the 20-octet body is dropped,
// and complete goes false while opened stays true.
TEST(HttpGet, StopsAtAFullBuffer) {
    TestWebServer server;
    server.AnswerAll(200, "0123456789ABCDEFGHIJ");
    char buffer[11];
    const HttpBody body = HttpGet(server.root().c_str(), buffer, sizeof buffer);
    EXPECT_TRUE(body.opened);
    EXPECT_FALSE(body.complete);
    EXPECT_EQ(body.length, 10u);
    EXPECT_STREQ(buffer, "0123456789");
}

// reply_ is declared before gateway_, so the buffer exists when the gateway is built around it.
// SetUp points the sites at this fixture's server.
class HttpGatewayTest : public ::testing::Test {
  protected:
    void SetUp() override { PointWebSitesAt(server_.root()); }

    TestWebServer server_;
    char reply_[kReplyBufferSize] = {};
    HttpGateway gateway_{reply_};
};

TEST_F(HttpGatewayTest, CommandAnswersAreCutToTheReplyBuffer) {
    // The result comes first and survives the cut; the filler past 2999 octets is dropped.
    server_.AnswerAll(
        200, "<HTML><BODY><SMSRESULT>6</SMSRESULT>" + std::string(5000, ' ') + "</BODY></HTML>");
    EXPECT_EQ(gateway_.Probe(), 1);
    // The reply buffer ends up full: its text is kReplyBufferSize - 1 octets, the last place
    // holding the NUL.
    EXPECT_EQ(std::string(reply_).size(), kReplyBufferSize - 1);
}

TEST_F(HttpGatewayTest, LoginKeepsTheSessionForTheNextRequests) {
    // Login hands back the script's result (3) untouched, fills credits and keeps the session for
    // the requests after it.
    server_.AnswerAll(200, ScriptAnswer("<SMSRESULT>3</SMSRESULT><SESSIONID>K7</SESSIONID>"
                                        "<CREDITS>12</CREDITS>"));
    AccountIdentity login;
    login.companyId = "ETUJFAOJBCL";
    login.companyPassword = "Kq4mR2x";
    login.userId = "demo";
    login.userPassword = "demo";
    login.programVersion = 130;
    int credits = -1;
    EXPECT_EQ(gateway_.Login(login, &credits), 3);
    EXPECT_EQ(credits, 12);
    EXPECT_STREQ(gateway_.sessionId(), "K7");

    server_.AnswerAll(200, ScriptAnswer("<SMSRESULT>1</SMSRESULT>"));
    EXPECT_EQ(gateway_.Logout(), 1);
    const auto targets = server_.targets();
    ASSERT_EQ(targets.size(), 2u);
    // The login target is compared except for its last nine characters, the random argument, which
    // changes with each request. The master file version goes as 0 here.
    EXPECT_EQ(targets[0],
              std::string("/cgi-bin/sendsms.cgi?command=Login&Version=1.0&ProgramId=RORED130"
                          "&CompanyId=ETUJFAOJBCL&CompanyPwd=Kq4mR2x&UserId=demo&UserPwd=demo"
                          "&MasterFileVersion=0&RandomArg=") +
                  targets[0].substr(targets[0].size() - 9));
    // Logout sends the kept session and the gateway's latest random argument, which the next check
    // shows differs from the login's.
    EXPECT_EQ(targets[1],
              "/cgi-bin/sendsms.cgi?command=Logout&Version=1.0&SessionId=K7"
              "&RandomArg=" +
                  std::string(gateway_.randomArg()));
    EXPECT_NE(targets[0].substr(targets[0].size() - 9), std::string(gateway_.randomArg()));

    // A failed login forgets the old session.
    server_.AnswerAll(200, ScriptAnswer("<SMSRESULT>16</SMSRESULT>"));
    EXPECT_EQ(gateway_.Login(login, &credits), 16);
    EXPECT_STREQ(gateway_.sessionId(), "");
}

TEST_F(HttpGatewayTest, WebSiteFollowsTheLanguage) {
    // Only the international site is served here; the French one points nowhere.
    WriteRegistryString(HKEY_CURRENT_USER, kProgramKey, "WebSiteFR",
                        ("http://127.0.0.1:" + std::to_string(ClosedPort())).c_str());
    // The WebSiteFR registry entry points at a closed port. Language 12 uses it and the probe gets
    // 10, while language 9 reaches the test server and gets 1.
    server_.AnswerAll(200, ScriptAnswer("<SMSRESULT>6</SMSRESULT>"));
    gateway_.SetLanguage(12);
    EXPECT_EQ(gateway_.Probe(), 10);
    gateway_.SetLanguage(9);
    EXPECT_EQ(gateway_.Probe(), 1);
}

TEST_F(HttpGatewayTest, DownloadsAreWholeOrRefused) {
    // The buffer starts full of 'x' and length at 99, so both outputs are seen to be written.
    std::vector<char> buffer(16, 'x');
    std::size_t length = 99;
    server_.AnswerAll(200, "<MASTERFILE/>12");  // 15 octets: fits with its NUL
    EXPECT_EQ(gateway_.Download(0, buffer.data(), buffer.size(), &length), 1);
    EXPECT_EQ(length, 15u);
    EXPECT_STREQ(buffer.data(), "<MASTERFILE/>12");

    server_.AnswerAll(200, "<MASTERFILE/>123");  // one octet too many
    // Sixteen octets leave no room for the NUL in the 16-octet buffer. The download is refused
    // whole (2), with length 0 and the buffer emptied rather than cut.
    EXPECT_EQ(gateway_.Download(12, buffer.data(), buffer.size(), &length), 2);
    EXPECT_EQ(length, 0u);
    EXPECT_STREQ(buffer.data(), "");

    server_.AnswerAll(404, "no such file");
    EXPECT_EQ(gateway_.Download(2, buffer.data(), buffer.size(), &length), 2);
    EXPECT_EQ(length, 0u);

    // The number asked picks the file: 0 gives masterfile.sms, 12 gives 12.sms and 2 gives
    // operators.sms, each under /download.
    EXPECT_EQ(server_.targets(),
              (std::vector<std::string>{"/download/masterfile.sms", "/download/12.sms",
                                        "/download/operators.sms"}));
}

// A failed download says whether asking again later may help: not when the site answered
// about the file (4xx, a redirect elsewhere) or sent more than the buffer holds.
TEST_F(HttpGatewayTest, DownloadFailuresThatLastAndThoseThatMayPass) {
    // failure starts at Passing before each call, so None on success and Lasting on refusals are
    // proven written. The 40 octets overflow the 32-octet buffer.
    const struct {
        const char* name;
        TestWebServer::Reply reply;
        int result;
        DownloadFailure failure;
    } cases[] = {
        {"the file", {200, "<NETWORKFILE/>"}, 1, DownloadFailure::None},
        {"larger than the buffer", {200, std::string(40, 'x')}, 2, DownloadFailure::Lasting},
        {"not found", {404, "no such file"}, 2, DownloadFailure::Lasting},
        {"gone", {410, ""}, 2, DownloadFailure::Lasting},
        {"forbidden", {403, ""}, 2, DownloadFailure::Lasting},
        {"redirected elsewhere",
         {302, "", "http://elsewhere.invalid/x.sms"},
         2,
         DownloadFailure::Lasting},
        {"a server error", {500, ""}, 2, DownloadFailure::Passing},
        {"unavailable", {503, ""}, 2, DownloadFailure::Passing},
    };
    std::vector<char> buffer(32);
    for (const auto& c : cases) {
        server_.SetResponder([&](const httplib::Request&) { return c.reply; });
        std::size_t length = 0;
        DownloadFailure failure = DownloadFailure::Passing;
        EXPECT_EQ(gateway_.Download(7, buffer.data(), buffer.size(), &length, &failure), c.result)
            << c.name;
        EXPECT_EQ(failure, c.failure) << c.name;
    }

    // With no server at all the failure is Passing; starting it at None shows it was set.
    PointWebSitesAt("http://127.0.0.1:" + std::to_string(ClosedPort()));
    DownloadFailure failure = DownloadFailure::None;
    std::size_t length = 0;
    EXPECT_EQ(gateway_.Download(7, buffer.data(), buffer.size(), &length, &failure), 2);
    EXPECT_EQ(failure, DownloadFailure::Passing) << "no server";
}

TEST_F(HttpGatewayTest, ALargeRuntimeFileArrivesWhole) {
    // Built past 200000 octets in lines, the file must arrive whole, octet for octet, in a buffer
    // of kDownloadBufferSize.
    std::string file = "<NETWORKFILE>";
    while (file.size() < 200000)
        file += "<LINE>0123456789</LINE>\n";
    file += "</NETWORKFILE>";
    server_.AnswerAll(200, file);
    std::vector<char> buffer(kDownloadBufferSize);
    std::size_t length = 0;
    EXPECT_EQ(gateway_.Download(2, buffer.data(), buffer.size(), &length), 1);
    ASSERT_EQ(length, file.size());
    EXPECT_EQ(std::string(buffer.data(), length), file);
}

TEST(HttpProxy, TheEnvironmentsProxyIsHonoured) {
    // The "proxy" answers every request itself; the site's name does not resolve, so only a
    // request sent through the proxy can succeed.
    TestWebServer proxy;
    proxy.AnswerAll(200, ScriptAnswer("<SMSRESULT>6</SMSRESULT>"));
    PointWebSitesAt("http://www.orvel.invalid");
    ScopedEnv httpProxy("http_proxy", proxy.root().c_str());
    ScopedEnv noProxy("no_proxy", nullptr);
    ScopedEnv noProxyUpper("NO_PROXY", nullptr);

    char reply[kReplyBufferSize];
    HttpGateway gateway(reply);
    EXPECT_EQ(gateway.Probe(), 1);
    ASSERT_EQ(proxy.requestCount(), 1u);
    // A request through a proxy names the whole URL, so the target the proxy sees starts with the
    // site's name. no_proxy and NO_PROXY are cleared above so nothing bypasses it.
    EXPECT_EQ(proxy.targets()[0], "http://www.orvel.invalid/cgi-bin/sendsms.cgi?RandomArg=" +
                                      std::string(gateway.randomArg()));
}

TEST(HttpProxy, LoopbackBypassesTheProxyListedInNoProxy) {
    TestWebServer proxy;
    TestWebServer site;
    proxy.AnswerAll(200, ScriptAnswer("<SMSRESULT>1</SMSRESULT>"));
    site.AnswerAll(200, ScriptAnswer("<SMSRESULT>6</SMSRESULT>"));
    PointWebSitesAt(site.root());
    ScopedEnv httpProxy("http_proxy", proxy.root().c_str());
    ScopedEnv noProxy("no_proxy", "localhost,127.0.0.1");

    char reply[kReplyBufferSize];
    HttpGateway gateway(reply);
    EXPECT_EQ(gateway.Probe(), 1);
    EXPECT_EQ(site.requestCount(), 1u);
    EXPECT_EQ(proxy.requestCount(), 0u);
}

}  // namespace
