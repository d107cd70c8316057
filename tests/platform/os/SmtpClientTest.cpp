#include "platform/os/SmtpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "support/SmtpTestServer.h"
#include "support/TempDir.h"

namespace {

using testing_support::SmtpTestServer;
using testing_support::TestCertificate;

constexpr const char* kUser = "sender@quillet.test";
constexpr const char* kPassword = "s3cret-Pa55";

std::string DecodeBase64(const std::string& text) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const size_t value = alphabet.find(c);
        if (value == std::string::npos) {
            continue;  // line ends and padding
        }
        bits = (bits << 6) | static_cast<uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xff);
        }
    }
    return out;
}

// The decoded body of a mail as the server received it.
std::string BodyOf(const std::string& data) {
    const size_t split = data.find("\r\n\r\n");
    return split == std::string::npos ? "" : DecodeBase64(data.substr(split + 4));
}

std::string Header(const std::string& data, const std::string& name) {
    const size_t at = data.find("\r\n" + name + ": ");
    if (at == std::string::npos) {
        return data.rfind(name + ": ", 0) == 0 ? data.substr(name.size() + 2, data.find("\r\n") - name.size() - 2) : "";
    }
    const size_t start = at + 2 + name.size() + 2;
    return data.substr(start, data.find("\r\n", start) - start);
}

class SmtpClientTest : public ::testing::Test {
protected:
    SmtpClient::Server ServerAt(int port, const std::string& caFile) const {
        SmtpClient::Server server;
        server.host = "localhost";
        server.port = port;
        server.user = kUser;
        server.password = kPassword;
        server.caFile = caFile;
        server.connectTimeoutSeconds = 10.0;
        server.totalTimeoutSeconds = 30.0;
        return server;
    }
    static SmtpClient::Message Mail() {
        return {kUser, {"support@quillet.test", "team@quillet.test"}, "Quillet Feedback", "Message:Hi\n\nVersion:1.2.3"};
    }

    testing_support::TempDir dir;
    std::atomic<bool> cancel{false};
};

TEST_F(SmtpClientTest, SendsThroughStartTlsToAServerItTrusts) {
    const TestCertificate certificate(dir.Path(), "localhost");
    ASSERT_TRUE(certificate.ok) << "the openssl program is needed";
    SmtpTestServer server(certificate, kUser, kPassword);
    ASSERT_TRUE(server.Running()) << "the test server needs Debian's python3-aiosmtpd (scripts/install-deps)";

    const SmtpClient::Result result = SmtpClient::Send(ServerAt(server.Port(), certificate.cert), Mail(), cancel);
    ASSERT_TRUE(result.ok) << result.error;
    const auto mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0]["from"], kUser);
    EXPECT_EQ(mails[0]["to"], (nlohmann::json{"support@quillet.test", "team@quillet.test"}));
    const std::string data = mails[0]["data"];
    EXPECT_EQ(Header(data, "Subject"), "Quillet Feedback");
    EXPECT_EQ(Header(data, "From"), kUser);
    EXPECT_EQ(BodyOf(data), "Message:Hi\r\n\r\nVersion:1.2.3");
}

TEST_F(SmtpClientTest, RefusesAServerWhoseCertificateIsNotTrusted) {
    const TestCertificate certificate(dir.Path(), "localhost");
    ASSERT_TRUE(certificate.ok);
    SmtpTestServer server(certificate, kUser, kPassword);
    ASSERT_TRUE(server.Running());

    const SmtpClient::Result result = SmtpClient::Send(ServerAt(server.Port(), ""), Mail(), cancel);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(server.Mails().empty());
    EXPECT_EQ(result.error.find(kPassword), std::string::npos);
}

TEST_F(SmtpClientTest, RefusesATrustedCertificateMadeForAnotherHost) {
    const TestCertificate certificate(dir.Path(), "mail.example.org");
    ASSERT_TRUE(certificate.ok);
    SmtpTestServer server(certificate, kUser, kPassword);
    ASSERT_TRUE(server.Running());

    const SmtpClient::Result result = SmtpClient::Send(ServerAt(server.Port(), certificate.cert), Mail(), cancel);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(server.Mails().empty());
}

TEST_F(SmtpClientTest, NeverSendsWithoutTls) {
    const TestCertificate certificate(dir.Path(), "localhost");
    ASSERT_TRUE(certificate.ok);
    SmtpTestServer server(certificate, kUser, kPassword, /*tls=*/false);
    ASSERT_TRUE(server.Running());

    const SmtpClient::Result result = SmtpClient::Send(ServerAt(server.Port(), certificate.cert), Mail(), cancel);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(server.Mails().empty());
}

TEST_F(SmtpClientTest, ARefusedLoginEndsWithAnErrorThatHoldsNoSecret) {
    const TestCertificate certificate(dir.Path(), "localhost");
    ASSERT_TRUE(certificate.ok);
    SmtpTestServer server(certificate, kUser, "another-password");
    ASSERT_TRUE(server.Running());

    const SmtpClient::Result result = SmtpClient::Send(ServerAt(server.Port(), certificate.cert), Mail(), cancel);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("Login denied"), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find(kPassword), std::string::npos);
    EXPECT_TRUE(server.Mails().empty());
}

TEST_F(SmtpClientTest, AServerThatIsDownEndsWithAnError) {
    const SmtpClient::Result result = SmtpClient::Send(ServerAt(1, ""), Mail(), cancel);  // nothing listens on port 1
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
}

TEST_F(SmtpClientTest, OutsideTextCannotAddHeadersOrChangeTheServerAddress) {
    SmtpClient::Message mail = Mail();
    mail.subject = "Hi\r\nBcc: someone@else.test";
    const std::string text = SmtpClient::Compose(mail, "Wed, 23 Dec 2026 00:00:00 +0000");
    EXPECT_EQ(text.find("\r\nBcc:"), std::string::npos);
    EXPECT_EQ(Header(text, "Subject"), "Hi  Bcc: someone@else.test");

    mail.subject = "Rückmeldung";
    EXPECT_EQ(Header(SmtpClient::Compose(mail, "d"), "Subject"), "=?UTF-8?B?UsO8Y2ttZWxkdW5n?=");

    struct Case {
        const char* host;
        bool valid;
    };
    for (const Case& c : {Case{"smtp.example.com", true}, Case{"127.0.0.1", true}, Case{"[::1]", true},
                          Case{"", false}, Case{"evil.test/x", false}, Case{"user@host", false},
                          Case{"host:25", false}, Case{"-oProxy", false}, Case{"a b", false}}) {
        EXPECT_EQ(SmtpClient::IsValidHost(c.host), c.valid) << c.host;
    }
    for (const Case& c : {Case{"a@b.c", true}, Case{"a@b@c", false}, Case{"<a@b.c>", false},
                          Case{"a@b.c\r\nRCPT TO:<x@y>", false}, Case{"@b.c", false}, Case{"a@", false}}) {
        EXPECT_EQ(SmtpClient::IsValidAddress(c.host), c.valid) << c.host;
    }
    SmtpClient::Server bad = ServerAt(25, "");
    bad.host = "evil.test/x";
    EXPECT_FALSE(SmtpClient::Send(bad, Mail(), cancel).ok);
}

}  // namespace
