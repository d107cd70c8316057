#include "services/EmailSender.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/cloud/MainThreadQueue.h"
#include "platform/os/BuildSettings.h"
#include "services/EmailSenderInfo.h"
#include "support/EngineTest.h"
#include "support/SmtpTestServer.h"
#include "support/TempDir.h"

namespace {

using testing_support::SmtpTestServer;
using testing_support::TestCertificate;

constexpr const char* kUser = "sender@quillet.test";
constexpr const char* kPassword = "Pa55-never-logged";

class EmailSenderTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        EmailSender::WaitForSends();
        EmailSender::SetTrustedCaFile("");
        MainThreadQueue::Clear();
        BuildSettings::Reset();
        EngineTest::TearDown();
    }
    static std::string Record(int port, const std::string& password = kPassword) {
        return nlohmann::ordered_json{{"email", kUser}, {"password", password}, {"server", "localhost"}, {"port", port}}
            .dump();
    }
    // Waits for the background send and runs what it handed to the main thread.
    void Finish() {
        EmailSender::WaitForSends();
        MainThreadQueue::Drain();
    }
    bool AnyLogHolds(const std::string& text) const { return Logged(text); }

    testing_support::TempDir dir;
};

TEST_F(EmailSenderTest, MailGoesToTheRecordsServerAndPortOverStartTls) {
    const TestCertificate certificate(dir.Path(), "localhost");
    ASSERT_TRUE(certificate.ok) << "the openssl program is needed";
    SmtpTestServer server(certificate, kUser, kPassword);
    ASSERT_TRUE(server.Running()) << "the test server needs Debian's python3-aiosmtpd (scripts/install-deps)";
    EmailSender::SetTrustedCaFile(certificate.cert);

    EmailSender::SendEmail(Record(server.Port()), {"support@quillet.test"}, "Quillet Feedback", "Message:Hi");
    Finish();
    const auto mails = server.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0]["from"], kUser);
    EXPECT_EQ(mails[0]["to"], nlohmann::json::array({"support@quillet.test"}));
    EXPECT_TRUE(Logged("Feedback mail sent"));
    EXPECT_FALSE(AnyLogHolds(kPassword));
}

TEST_F(EmailSenderTest, AnUntrustedServerOrARefusedLoginEndsOnlyTheSendWithALogLine) {
    const TestCertificate certificate(dir.Path(), "localhost");
    ASSERT_TRUE(certificate.ok);
    SmtpTestServer server(certificate, kUser, kPassword);
    ASSERT_TRUE(server.Running());

    EmailSender::SendEmail(Record(server.Port()), {"support@quillet.test"}, "Quillet Feedback", "untrusted");
    Finish();
    EmailSender::SetTrustedCaFile(certificate.cert);
    EmailSender::SendEmail(Record(server.Port(), "wrong-password"), {"support@quillet.test"}, "Quillet Feedback", "x");
    Finish();
    EXPECT_TRUE(server.Mails().empty());
    int failures = 0;
    for (const auto& line : logLines) {
        failures += line.find("Feedback mail not sent") != std::string::npos;
        EXPECT_EQ(line.find("wrong-password"), std::string::npos) << line;
        EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    }
    EXPECT_EQ(failures, 2);
}

TEST_F(EmailSenderTest, AMalformedRecordFallsBackToTheBuiltInSender) {
    const TestCertificate certificate(dir.Path(), "localhost");
    ASSERT_TRUE(certificate.ok);
    SmtpTestServer server(certificate, kUser, kPassword);
    ASSERT_TRUE(server.Running());
    EmailSender::SetTrustedCaFile(certificate.cert);
    BuildSettings settings;
    settings.senderEmail = {kUser, kPassword, "localhost", server.Port()};
    BuildSettings::Use(settings);

    EmailSender::SendEmail(R"({"email": 5, "password": ")", {"support@quillet.test"}, "Quillet Feedback", "body");
    Finish();
    EXPECT_TRUE(Logged("\"sender_email_info\") is not usable; using the built-in sender"));
    EXPECT_EQ(server.Mails().size(), 1u);
}

TEST_F(EmailSenderTest, NoAccountOrNoRecipientSendsNothing) {
    BuildSettings::Use({});
    EmailSender::SendEmail("", {"support@quillet.test"}, "s", "b");
    EXPECT_EQ(EmailSender::SendsInFlight(), 0u);
    EXPECT_TRUE(Logged("no sender account is configured"));
    EmailSender::SendEmail(Record(2525), {}, "s", "b");
    EXPECT_EQ(EmailSender::SendsInFlight(), 0u);
    EXPECT_TRUE(Logged("there are no support addresses"));
}

TEST(EmailSenderInfoTest, ReadsTheRecordAndRefusesWrongTypes) {
    const auto info = EmailSenderInfo::Parse(R"({"email":"a@b.c","password":"p","server":"smtp.b.c","port":465})");
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->server, "smtp.b.c");
    EXPECT_EQ(info->port, 465);
    EXPECT_EQ(EmailSenderInfo::Parse(R"({"email":"a@b.c"})")->port, 587);
    for (const char* bad : {"", "[]", "not json", R"({"email":1})", R"({"port":"587"})", R"({"port":70000})"}) {
        EXPECT_FALSE(EmailSenderInfo::Parse(bad).has_value()) << bad;
    }
}

}  // namespace
