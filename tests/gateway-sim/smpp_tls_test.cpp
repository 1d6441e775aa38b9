// The provider side under TLS, with a self-signed certificate made for the test: a client
// speaking TLS binds, submits and gets its receipt; certificate files that do not load stop
// the start.
#include <openssl/ssl.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "smpp_fixture.h"
#include "support/temporary_folder.h"

namespace gateway_sim::testing {
namespace {

class SmppTlsTest : public SmppProviderTest {
  protected:
    // SIGPIPE is ignored before anything else so that any later write on a socket the server has
    // closed returns an error instead of ending the process; the ASSERT lines below stop SetUp,
    // and with it the test, if no folder or no certificate can be made.
    void SetUp() override {
        // The test's own TLS client writes with plain write(): a link the gateway has just closed
        // must fail that write, not end the test program.
        std::signal(SIGPIPE, SIG_IGN);
        folder_ = MakeTemporaryFolder("smpp-tls");
        // An empty path would leave the certificate and key paths below relative to the working
        // directory.
        ASSERT_FALSE(folder_.empty());
        certificate_ = (folder_ / "cert.pem").string();
        key_ = (folder_ / "key.pem").string();
        // The paths are single-quoted so that a folder name with spaces stays one argument; -nodes
        // writes the key unencrypted so the server can load it without a passphrase, and stderr is
        // discarded so only the exit status is checked.
        const std::string command =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost -keyout '" +
            key_ + "' -out '" + certificate_ + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << "openssl could not make a certificate";
    }
    // The server is destroyed before the folder holding its certificate and key is removed.
    void TearDown() override {
        server_.reset();
        std::filesystem::remove_all(folder_);
    }

    // Each call replaces server_ and destroys any earlier server. Port 0 lets the server choose
    // its port, which the test then reads back through server_->port(); the result is Start's,
    // with the reason in error when it fails.
    bool StartTls(const std::string& certificate, const std::string& key, std::string* error) {
        smpp::SmppServerOptions options;
        options.accounts = {{"acme", "secret1", false}};
        options.clock = &clock_;
        options.tls_certificate_file = certificate;
        options.tls_key_file = key;
        server_ = std::make_unique<smpp::SmppServer>(options);
        return server_->Start(0, error);
    }

    std::filesystem::path folder_;
    std::string certificate_;
    std::string key_;
};

// A TLS client over the fixture's socket: the test's own OpenSSL session, certificate unchecked
// (it is the test's own).
class TlsClient {
  public:
    // socket_ is built first, so the SSL object can be bound to its descriptor; connected_ is true
    // only if SSL_connect returns 1, meaning the handshake completed.
    explicit TlsClient(uint16_t port) : socket_(port) {
        context_ = SSL_CTX_new(TLS_client_method());
        ssl_ = SSL_new(context_);
        SSL_set_fd(ssl_, socket_.fd());
        connected_ = SSL_connect(ssl_) == 1;
    }
    // The SSL object is freed before the context it was made from; socket_ is destroyed after the
    // body runs.
    ~TlsClient() {
        SSL_free(ssl_);
        SSL_CTX_free(context_);
    }
    bool connected() const { return connected_; }
    // An ASSERT inside this void helper returns only from Write; the failure is still recorded
    // against the test.
    void Write(const std::string& bytes) {
        ASSERT_EQ(SSL_write(ssl_, bytes.data(), static_cast<int>(bytes.size())),
                  static_cast<int>(bytes.size()));
    }
    // SSL_read may return fewer octets than asked, so it is called until count arrive; a return of
    // 0 or less, on close or error, ends the loop, and the result is shortened to what arrived so
    // callers detect a short read by its size.
    std::string ReadExact(size_t count) {
        std::string out(count, '\0');
        size_t done = 0;
        while (done < count) {
            const int got = SSL_read(ssl_, out.data() + done, static_cast<int>(count - done));
            if (got <= 0)
                break;
            done += static_cast<size_t>(got);
        }
        out.resize(done);
        return out;
    }
    // One PDU: its whole octets.
    std::string Read() {
        // A header shorter than 16 octets is returned as it is.
        std::string header = ReadExact(16);
        if (header.size() < 16)
            return header;
        // The command length is the first four octets, big-endian; each octet goes through uint8_t
        // so a char of 0x80 or more is not sign-extended.
        const uint32_t length = static_cast<uint32_t>(static_cast<uint8_t>(header[0])) << 24 |
                                static_cast<uint32_t>(static_cast<uint8_t>(header[1])) << 16 |
                                static_cast<uint32_t>(static_cast<uint8_t>(header[2])) << 8 |
                                static_cast<uint8_t>(header[3]);
        // With a length of 0x19 (25), nine body octets are read. A length of 16 or less, or of
        // 4096 or more, reads no body, and only the header is returned.
        return header + (length > 16 && length < 4096 ? ReadExact(length - 16) : "");
    }

  private:
    Client socket_;
    SSL_CTX* context_ = nullptr;
    SSL* ssl_ = nullptr;
    bool connected_ = false;
};

TEST_F(SmppTlsTest, ABindASubmitAndItsReceiptOverTls) {
    std::string error;
    ASSERT_TRUE(StartTls(certificate_, key_, &error)) << error;
    TlsClient client(server_->port());
    ASSERT_TRUE(client.connected());
    client.Write(Pdu(kBindTransceiver, 1, BindBody("acme", "secret1")));
    // The expected body is the system identifier as a C-string followed by a one-octet 0x0210
    // optional parameter.
    const std::string bound = C("ondapost-sim") + Tlv(0x0210, O({0x34}));
    // Command length (16 plus the body), bind_transceiver_resp, status 0 and the bind's sequence
    // 1.
    EXPECT_EQ(client.Read(), Be32(static_cast<uint32_t>(16 + bound.size())) + Be32(0x80000009) +
                                 Be32(0) + Be32(1) + bound);
    client.Write(Pdu(kSubmitSm, 2, SubmitBody(0, 1, 0, "Secure")));
    const std::string resp = client.Read();
    // More than 17 octets guarantees at least one identifier character besides the terminating
    // NUL.
    ASSERT_GT(resp.size(), 17u);
    // Octets 4 to 15 hold command id, status and sequence; the length is not compared.
    EXPECT_EQ(resp.substr(4, 12), Be32(0x80000004) + Be32(0) + Be32(2));
    // The identifier runs from octet 16 and stops before the final NUL: a 22-octet reply yields a
    // 5-character identifier.
    const std::string id = resp.substr(16, resp.size() - 17);
    const std::string receipt = client.Read();
    ASSERT_GT(receipt.size(), 16u);
    // Only command id and status are compared; the server chooses the deliver_sm sequence.
    EXPECT_EQ(receipt.substr(4, 8), Be32(kDeliverSm) + Be32(0));
    EXPECT_EQ(receipt.substr(16), ReceiptBody(id, "DELIVRD", "000", "Secure", 2));
    ASSERT_EQ(server_->store().Messages().size(), 1u);
    EXPECT_EQ(server_->store().Messages()[0].utf8, "Secure");
}

TEST_F(SmppTlsTest, CertificateFilesThatDoNotLoadStopTheStart) {
    std::string error;
    // A certificate path that does not exist must make Start fail with an error that mentions the
    // certificate.
    EXPECT_FALSE(StartTls((folder_ / "missing.pem").string(), key_, &error));
    EXPECT_NE(error.find("certificate"), std::string::npos) << error;
    // The key of another certificate.
    const std::string other_key = (folder_ / "other.pem").string();
    // genrsa makes a fresh key that does not belong to the test certificate, so loading the pair
    // must fail with a mismatch.
    const std::string command = "openssl genrsa -out '" + other_key + "' 2048 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_FALSE(StartTls(certificate_, other_key, &error));
    EXPECT_NE(error.find("mismatch"), std::string::npos) << error;
}

}  // namespace
}  // namespace gateway_sim::testing
