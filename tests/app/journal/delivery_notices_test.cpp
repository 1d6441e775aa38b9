// The desktop notice after a status refresh: which answers count, its text in both languages,
// when it is held back (a window of the program active, the switch off), and the notice that
// reaches a notification service on a private session bus after a refresh against the local
// gateway.
#include "app/journal/delivery_notices.h"

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "app/journal/dbus_notifier.h"
#include "app/language.h"
#include "app/send/send_flow_fixture.h"
#include "app/strings.h"
#include "support/spawned_program.h"

namespace ondapost::app {
namespace {

struct Notice {
    QString summary;
    QString body;
};

class RecordingNotifier : public DesktopNotifier {
  public:
    void Notify(const QString& summary, const QString& body) override {
        notices.push_back({summary, body});
    }
    std::vector<Notice> notices;
};

FinishedMessage Delivered(const char* number) {
    return {number, true};
}
FinishedMessage Failed(const char* number) {
    return {number, false};
}

class EnglishModule {
  public:
    EnglishModule() {
        SetLanguageModuleFolder(QStringLiteral(LANGUAGE_MODULE_DIR));
        switched_ = SwitchLanguage(kLanguageEnglish);
    }
    ~EnglishModule() {
        ResetLanguageForTesting();
        SetLanguageModuleFolder(QString());
    }
    bool switched() const { return switched_; }

  private:
    bool switched_ = false;
};

struct BodyCase {
    const char* what;
    std::vector<FinishedMessage> finished;
    QStringList names;
    const char* french;
    const char* english;
};

TEST(DeliveryNoticeBody, SaysHowManyAndForWhomInBothLanguages) {
    const std::vector<BodyCase> cases = {
        {"one delivered",
         {Delivered("+33611111111")},
         {"Dupont Jean"},
         "Message reçu : Dupont Jean",
         "Message delivered: Dupont Jean"},
        {"two delivered",
         {Delivered("+33611111111"), Delivered("+33655555555")},
         {"Dupont Jean", "+33655555555"},
         "2 messages reçus : Dupont Jean, +33655555555",
         "2 messages delivered: Dupont Jean, +33655555555"},
        {"one name for two messages",
         {Delivered("+33611111111"), Delivered("+33611111111")},
         {"Dupont Jean", "Dupont Jean"},
         "2 messages reçus : Dupont Jean",
         "2 messages delivered: Dupont Jean"},
        {"four names",
         {Delivered("1"), Delivered("2"), Delivered("3"), Delivered("4")},
         {"A", "B", "C", "D"},
         "4 messages reçus : A, B, C et 1 autre",
         "4 messages delivered: A, B, C and 1 other"},
        {"six names, a placeholder in one",
         {Delivered("1"), Delivered("2"), Delivered("3"), Delivered("4"), Delivered("5"),
          Delivered("6")},
         {"A %2", "B", "C", "D", "E", "F"},
         "6 messages reçus : A %2, B, C et 3 autres",
         "6 messages delivered: A %2, B, C and 3 others"},
        {"delivered and failed",
         {Failed("+33612340000"), Delivered("+33611111111"), Failed("+33622222222")},
         {"+33612340000", "Dupont Jean", "Durand Marie"},
         "Message reçu : Dupont Jean\n2 messages en échec : +33612340000, Durand Marie",
         "Message delivered: Dupont Jean\n2 messages failed: +33612340000, Durand Marie"},
        {"one failed",
         {Failed("+33612340000")},
         {"+33612340000"},
         "Message en échec : +33612340000",
         "Message failed: +33612340000"},
        {"nothing", {}, {}, "", ""},
    };
    for (const BodyCase& c : cases) {
        EXPECT_EQ(DeliveryNoticeBody(c.finished, c.names), QString::fromUtf8(c.french)) << c.what;
    }
    EnglishModule english;
    ASSERT_TRUE(english.switched());
    for (const BodyCase& c : cases) {
        EXPECT_EQ(DeliveryNoticeBody(c.finished, c.names), QString::fromUtf8(c.english)) << c.what;
    }
}

// The rule against a real journal and directory, the gateway answering the refresh.
class DeliveryNoticesTest : public SendFlowTest {
  protected:
    void SetUp() override {
        SendFlowTest::SetUp();
        program_->Notices().SetNotifier(&notifier_);
        program_->Notices().SetWindowActive([this] { return windowActive_; });
        UseAccount("demo", "demo", 1);
        AddPerson("Dupont", "Jean", "+33611111111");
    }

    // Sends to the numbers while the person looks at the program, then makes the entries
    // pending again as the run's own refresh may have seen them end already.
    void SendWhileActive(const char* numbers, std::int32_t entries) {
        windowActive_ = true;
        person_.Expect(ids::kGroupSendDone);
        ASSERT_EQ(Send(numbers, "Bonjour", true), std::nullopt);
        ASSERT_TRUE(notifier_.notices.empty()) << "the window was active";
        SendReportFile file;
        ASSERT_TRUE(file.OpenSendReport(kSendReportFileName));
        for (std::int32_t n = 1; n <= entries; ++n)
            StillPending(file, n);
    }

    RecordingNotifier notifier_;
    bool windowActive_ = false;
};

TEST_F(DeliveryNoticesTest, ARefreshTellsWhatEndedWhileTheWindowWasInactive) {
    // Jean (in the directory) and a number that is not; 0612340000 fails for good.
    SendWhileActive("0611111111 ; 0655555555 ; 0612340000", 3);
    windowActive_ = false;
    RefreshLater();
    ASSERT_EQ(notifier_.notices.size(), 1U);
    EXPECT_EQ(notifier_.notices[0].summary, QString::fromUtf8("État des messages transmis"));
    EXPECT_EQ(notifier_.notices[0].body,
              QString::fromUtf8("2 messages reçus : Dupont Jean, +33655555555\n"
                                "Message en échec : +33612340000"));

    // Final entries are not asked again: a second refresh has nothing to tell.
    RefreshLater();
    EXPECT_EQ(notifier_.notices.size(), 1U);
}

TEST_F(DeliveryNoticesTest, NothingWhileTheWindowIsActiveOrTheSwitchIsOff) {
    SendWhileActive("0611111111", 1);
    RefreshLater();
    EXPECT_TRUE(notifier_.notices.empty()) << "the window was active";

    ASSERT_TRUE(SetDesktopNotificationsOn(false));
    EXPECT_FALSE(DesktopNotificationsOn());
    SendWhileActive("0611111111 ; 0655555555", 2);
    windowActive_ = false;
    RefreshLater();
    EXPECT_TRUE(notifier_.notices.empty()) << "notices turned off";

    ASSERT_TRUE(SetDesktopNotificationsOn(true));
    EXPECT_TRUE(DesktopNotificationsOn());
    program_->Notices().Tell({Delivered("+33611111111")});
    EXPECT_EQ(notifier_.notices.size(), 1U);
}

TEST_F(DeliveryNoticesTest, PendingAnswersAndEmptyRefreshesTellNothing) {
    windowActive_ = false;
    program_->Notices().Tell({});
    EXPECT_TRUE(notifier_.notices.empty());

    // Still pending at the gateway: a deferred message is not final.
    options_ = FreshSendOptions(std::time(nullptr) + 3600);
    options_.deferred = true;
    windowActive_ = true;
    person_.Expect(ids::kGroupSendDone);
    ASSERT_EQ(Send("0611111111", "Plus tard", true), std::nullopt);
    windowActive_ = false;
    RefreshLater();
    ASSERT_EQ(Journal().size(), 1U);
    EXPECT_EQ(Journal()[0].flags & data::kReportFinal, 0);
    EXPECT_TRUE(notifier_.notices.empty());
}

TEST(DesktopNotifications, OnUnlessTurnedOff) {
    EXPECT_TRUE(DesktopNotificationsOn()) << "nothing stored: on";
    ASSERT_TRUE(SetDesktopNotificationsOn(false));
    EXPECT_FALSE(DesktopNotificationsOn());
    ASSERT_TRUE(SetDesktopNotificationsOn(true));
    EXPECT_TRUE(DesktopNotificationsOn());
}

// A session bus of the test's own, and the fake notification service on it.
class PrivateSessionBus {
  public:
    PrivateSessionBus()
        : daemon_(DBUS_DAEMON, {"--session", "--nofork", "--nopidfile", "--print-address=1"}) {
        address_ = daemon_.ReadLine();
        while (!address_.empty() && address_.back() == '\n')
            address_.pop_back();
    }
    const std::string& address() const { return address_; }

  private:
    SpawnedProgram daemon_;
    std::string address_;
};

TEST_F(DeliveryNoticesTest, TheNotificationServiceGetsOneNoticeForTwoDeliveries) {
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.address().empty());
    SpawnedProgram service(FAKE_NOTIFICATION_SERVICE, {bus.address()});
    ASSERT_EQ(service.ReadLine(), "ready\n");
    DbusNotifier desktop(QString::fromStdString(bus.address()));
    program_->Notices().SetNotifier(&desktop);

    SendWhileActive("0611111111 ; 0655555555", 2);
    windowActive_ = false;
    RefreshLater();
    // A last notice on the same connection arrives after any other the refresh sent.
    desktop.Notify(QStringLiteral("end"), QString());

    std::vector<std::string> calls;
    for (std::string line = service.ReadLine(); !line.empty(); line = service.ReadLine()) {
        if (line == "Notify|Ondapost-PC|end|\n")
            break;
        calls.push_back(line);
    }
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0],
              "Notify|Ondapost-PC|\xC3\x89tat des messages transmis|2 messages re\xC3\xA7us : "
              "Dupont Jean, +33655555555\n");
}

}  // namespace
}  // namespace ondapost::app
