// ondapost-cli as a person's script runs it: the real program in a process of its own, against
// the local gateway over real sockets and the modem over its pseudo-terminal.
#include <gtest/gtest.h>

#include <QDateTime>
#include <cstring>
#include <fstream>

#include "cli/cli_fixture.h"
#include "data/userdata/file_time.h"
#include "data/userdata/send_report.h"
#include "data/userdata/user_data_path.h"
#include "gateway-sim/smpp/smpp_server.h"
#include "platform/instance_lock.h"
#include "platform/registry.h"

namespace ondapost::cli {
namespace {

// The exit codes as the man page gives them: a script relies on the numbers themselves.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kRefused = 2;
constexpr int kPartly = 3;
// Unreachable means the gateway was never contacted; kFailed covers refusals after contact, such
// as a wrong password.
constexpr int kUnreachable = 4;
constexpr int kNoAccount = 5;
constexpr int kLocked = 6;

// The destinations and texts of the messages the gateway took under these references.
std::vector<std::pair<std::string, std::string>> Taken(gateway_sim::Gateway& gateway,
                                                       const std::string& out) {
    // References the gateway does not know are skipped, so comparing with an expected list also
    // catches missing messages; the order follows the output lines.
    std::vector<std::pair<std::string, std::string>> taken;
    for (const std::uint32_t reference : References(out)) {
        const auto message = gateway.FindMessage(reference);
        if (message.has_value())
            taken.emplace_back(message->destination, message->request.text);
    }
    return taken;
}

using Taken_t = std::vector<std::pair<std::string, std::string>>;

// An account is saved first, so the only thing left to refuse is the arguments themselves. Each
// case must end with 2, explain itself on standard error and print nothing on standard output.
TEST_F(CliTest, ArgumentErrorsAreRefusedBeforeAnything) {
    SaveAccount("demo", "demo", 1);
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"send"},
        {"send", "--to", "0611111111"},
        {"send", "--to", "0611111111", "--text", "a", "--file", "message.txt"},
        {"send", "--to", "0611111111", "--text", "a", "-"},
        {"send", "--to", "0611111111", "--text"},
        {"send", "--to", "0611111111", "--text", "a", "--colour", "bleu"},
        {"send", "--to", "0611111111", "--text", "a", "--flash=oui"},
        {"send", "--to", "0611111111", "--text", "a", "--to", "0622222222"},
        {"send", "--to", "0611111111", "--text", "a", "--deferred", "demain"},
        {"send", "--to", "0611111111", "--text", "a", "extra"},
        {"send", "--to", "0611111111", "--file", "/nowhere/message.txt"},
        {"journal", "--format", "xml"},
        {"journal", "--since", "hier"},
        {"journal", "list"},
        {"refresh", "now"},
        {"account"},
        {"account", "delete"},
        {"directory"},
        {"directory", "frob"},
        {"directory", "remove"},
        {"directory", "list", "--mobile", "0611111111"},
        {"directory", "list", "--format", "csv"},
        {"directory", "export", "a.vcf", "b.vcf"},
        {"directory", "export", "-", "--dry-run"},
        {"groups", "show"},
        {"groups", "add"},
        {"groups", "list", "extra"},
    };
    for (const auto& arguments : cases) {
        // A readable form of the command, used only in failure messages.
        std::string shown;
        for (const std::string& word : arguments)
            shown += word + " ";
        const CliRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, kRefused) << shown << "\n" << run.err;
        EXPECT_FALSE(run.err.empty()) << shown;
        EXPECT_TRUE(run.out.empty()) << shown;
    }
}

TEST_F(CliTest, HelpAndVersionOfEachCommand) {
    for (const char* command : {"send", "journal", "refresh", "account", "directory", "groups"}) {
        const CliRun run = Run({command, "--help"});
        EXPECT_EQ(run.exitCode, kDone) << command;
        EXPECT_NE(run.out.find(std::string("ondapost-cli ") + command), std::string::npos)
            << run.out;
        // Every command's help lists the exit codes, checked here by the line for code 6.
        EXPECT_NE(run.out.find("  6  un autre programme tient les données"), std::string::npos)
            << "the exit codes are listed";
        // The version line is the same whichever command is given.
        EXPECT_EQ(Run({command, "--version"}).out, "ondapost-cli 1.30\n");
    }
    EXPECT_EQ(Run({"--help"}).exitCode, kDone);
    EXPECT_EQ(Run({"--version"}).out, "ondapost-cli 1.30\n");

    // In the program's language.
    ASSERT_TRUE(platform::WriteRegistryString(platform::HKEY_CURRENT_USER, platform::kProgramKey,
                                              "Language", "9"));
    // Once the Language value is rewritten, the same help and error text are expected in English.
    const std::string help = Run({"--help"}).out;
    // rfind with position 0 only matches at the start, so this checks that the help begins with
    // the usage line.
    EXPECT_EQ(help.rfind("Usage: ondapost-cli COMMAND [OPTIONS]\n", 0), 0U) << help;
    EXPECT_NE(help.find("  6  another program holds the data"), std::string::npos);
    EXPECT_NE(Run({"journal", "--format", "xml"}).err.find("Unknown format: xml"),
              std::string::npos);
}

// The mobile given with spaces is stored in international form. The group's members are named once
// by last name and once by number, and "amis" finds "Amis" regardless of case.
TEST_F(CliTest, SendsToANumberANameAndAGroup) {
    SaveAccount("demo", "demo", 1);
    ASSERT_EQ(Run({"directory", "add", "--last-name", "Dupré", "--first-name", "René", "--mobile",
                   "06 22 22 22 22"})
                  .exitCode,
              kDone);
    ASSERT_EQ(Run({"directory", "add", "--last-name", "Martin", "--first-name", "Anne", "--mobile",
                   "0633333333"})
                  .exitCode,
              kDone);
    const CliRun group = Run({"groups", "add", "Amis", "--members", "Martin,+33622222222"});
    ASSERT_EQ(group.exitCode, kDone) << group.err;
    EXPECT_EQ(Run({"groups", "list"}).out, "Amis\n");
    EXPECT_EQ(Run({"groups", "show", "amis"}).out,
              "Dupré René\t+33622222222\nMartin Anne\t+33633333333\n");
    EXPECT_EQ(Run({"directory", "list", "--names"}).out, "Dupré\nMartin\n");

    // Spaces around each comma-separated recipient are dropped. Dupré is reached by name and again
    // through the group, and both messages go, so four are sent in all.
    const CliRun run = Run({"send", "--to", "0611111111, Dupré ,Amis", "--text", "Bonjour à tous"});
    EXPECT_EQ(run.exitCode, kDone) << run.err;
    // The argument is UTF-8, but the gateway receives the Windows-1252 byte \xE0 for "à".
    EXPECT_EQ(Taken(gateway_.state(), run.out), (Taken_t{{"+33611111111", "Bonjour \xE0 tous"},
                                                         {"+33622222222", "Bonjour \xE0 tous"},
                                                         {"+33622222222", "Bonjour \xE0 tous"},
                                                         {"+33633333333", "Bonjour \xE0 tous"}}))
        << "by number, by name, then the group's two members";
    EXPECT_NE(run.err.find("Envoi"), std::string::npos) << "progress on standard error";

    // The journal and the program's counters saw it.
    const CliRun journal = Run({"journal", "--format", "csv"});
    // Five line ends: the CSV header plus one line for each of the four messages.
    EXPECT_EQ(std::count(journal.out.begin(), journal.out.end(), '\n'), 5) << journal.out;
    EXPECT_NE(Run({"account", "show"}).out.find("Messages envoyés              : 4"),
              std::string::npos);
}

TEST_F(CliTest, OptionsReachTheGateway) {
    // Over TCP the request carries no confidential flag: the journal alone hides the text.
    for (const bool http : {false, true}) {
        SaveAccount("demo", "demo", 1, http);
        // Two hours ahead in local time, written to the minute. The gateway's time is compared by
        // minute because the seconds are dropped: 14:23:45 is sent as "14:23", stored as 14:23:00,
        // and both divide to the same minute.
        const QDateTime when = QDateTime::currentDateTime().addSecs(7200);
        const std::string deferred =
            when.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
        const CliRun run = Run({"send", "--to", "0611111111", "--text", "Rendez-vous", "--flash",
                                "--confidential", "--notify-email", "--deferred", deferred});
        ASSERT_EQ(run.exitCode, kDone) << run.err;
        const std::vector<std::uint32_t> references = References(run.out);
        ASSERT_EQ(references.size(), 1U);
        const auto message = gateway_.state().FindMessage(references[0]);
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(message->request.delivery_target, 1) << "flash";
        EXPECT_EQ(message->request.confidential, http);
        EXPECT_EQ(message->request.notice_mode, 3);
        EXPECT_EQ(message->request.notice_email, "rene@example.fr");
        ASSERT_TRUE(message->request.deferred.has_value());
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                 message->request.deferred->time_since_epoch())
                                 .count();
        EXPECT_EQ(seconds / 60, when.toSecsSinceEpoch() / 60) << "the minute asked for";

        // Without options: none of them.
        const CliRun plain = Run({"send", "--to", "0611111111", "--text", "Simple"});
        ASSERT_EQ(plain.exitCode, kDone) << plain.err;
        const auto simple = gateway_.state().FindMessage(References(plain.out).at(0));
        ASSERT_TRUE(simple.has_value());
        EXPECT_NE(simple->request.delivery_target, 1);
        EXPECT_FALSE(simple->request.confidential);
        EXPECT_EQ(simple->request.notice_mode, 0);
        EXPECT_FALSE(simple->request.deferred.has_value());
    }
    const std::string journal = Run({"journal", "--format", "csv"}).out;
    // Header plus four messages: two sends in each of the two loop passes.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), '\n'), 5);
    EXPECT_EQ(journal.find("Rendez-vous"), std::string::npos) << "confidential in the journal";
    EXPECT_NE(journal.find("***********CONFIDENTIEL***********"), std::string::npos);
}

TEST_F(CliTest, MessageFromAFileOrStandardInput) {
    SaveAccount("demo", "demo", 1);
    // The file ends in a line end; the message keeps its inner line end but drops the last one.
    std::ofstream(folder_ / "message.txt") << "Ligne un\nligne deux\n";
    CliRun run = Run({"send", "--to", "0611111111", "--file", (folder_ / "message.txt").string()});
    ASSERT_EQ(run.exitCode, kDone) << run.err;
    const std::string first = run.out;
    // "-" makes the program read the text from standard input.
    run = Run({"send", "--to", "0611111111", "-"},
              "Depuis l'entr\xC3\xA9"
              "e\n");
    ASSERT_EQ(run.exitCode, kDone) << run.err;
    // Both runs' outputs are joined so both references are looked up, in send order.
    EXPECT_EQ(Taken(gateway_.state(), first + run.out),
              (Taken_t{{"+33611111111", "Ligne un\nligne deux"},
                       {"+33611111111",
                        "Depuis l'entr\xE9"
                        "e"}}))
        << "UTF-8 read, the last line end left out";
}

TEST_F(CliTest, RefusalsBeforeAnyContact) {
    SaveAccount("demo", "demo", 1);
    // One character over the 500 accepted below.
    const std::string tooLong(501, 'a');
    const std::vector<std::vector<std::string>> cases = {
        {"send", "--to", "0611111111", "--text", "   "},
        {"send", "--to", "0611111111", "--text", "Coche \xE2\x9C\x93"},  // no Windows-1252 form
        {"send", "--to", "0611111111", "--text", tooLong},
        {"send", "--to", "Inconnu", "--text", "Bonjour"},
        {"send", "--to", "0100", "--text", "Bonjour"},
        {"send", "--to", "0611111111", "--text", "Bonjour", "--deferred", "2001-01-01 10:00"},
    };
    // Each case must be refused with 2 and leave standard output empty, meaning no reference was
    // printed.
    for (const auto& arguments : cases) {
        const CliRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, kRefused) << arguments[3] << "\n" << run.err;
        EXPECT_TRUE(run.out.empty()) << "nothing sent";
    }
    // A message of exactly the field's limit goes.
    EXPECT_EQ(Run({"send", "--to", "0611111111", "--text", std::string(500, 'a')}).exitCode, kDone);
}

// The Austrian number is refused by the gateway while the French one goes: exit 3 and one
// reference. With only the refused number, nothing goes and the exit is 1.
TEST_F(CliTest, PartlySentWhenTheGatewayRefusesSome) {
    SaveAccount("demo", "demo", 1);
    // The gateway has no operator for Austria, which the program's country list knows.
    const CliRun run = Run({"send", "--to", "0611111111,+436641234567", "--text", "Bonjour"});
    EXPECT_EQ(run.exitCode, kPartly) << run.err;
    EXPECT_EQ(References(run.out).size(), 1U);
    EXPECT_NE(run.err.find("+436641234567"), std::string::npos) << "the failure report";

    const CliRun none = Run({"send", "--to", "+436641234567", "--text", "Bonjour"});
    EXPECT_EQ(none.exitCode, kFailed) << none.err;
    EXPECT_TRUE(none.out.empty());
}

// The modem is started once for all three passes. Each pass saves its own transport, then checks
// one send and one refresh over it.
TEST_F(CliTest, EachTransport) {
    StartModem();
    struct Case {
        const char* name;
        int transport;
        bool http;
    };
    for (const Case& transport :
         {Case{"TCP", 1, false}, Case{"HTTP", 1, true}, Case{"modem", 2, false}}) {
        SaveAccount("demo", "demo", transport.transport, transport.http);
        const std::string text = std::string("Par ") + transport.name;
        const CliRun run = Run({"send", "--to", "0611111111", "--text", text});
        EXPECT_EQ(run.exitCode, kDone) << transport.name << "\n" << run.err;
        // All passes share the gateway state, but Taken only looks up this run's references.
        EXPECT_EQ(Taken(gateway_.state(), run.out), (Taken_t{{"+33611111111", text}}))
            << transport.name;
        const CliRun refresh = Run({"refresh"});
        EXPECT_EQ(refresh.exitCode, kDone) << transport.name << "\n" << refresh.err;
    }
}

TEST_F(CliTest, GatewayUnreachable) {
    // Must come before SaveAccount, which takes the gateway address from the Network file when it
    // saves.
    BreakInternet();
    SaveAccount("demo", "demo", 1);
    const CliRun send = Run({"send", "--to", "0611111111", "--text", "Bonjour"});
    EXPECT_EQ(send.exitCode, kUnreachable) << send.err;
    EXPECT_TRUE(send.out.empty());
    EXPECT_EQ(Run({"refresh"}).exitCode, kUnreachable);
}

TEST_F(CliTest, WrongPasswordIsAFailureAfterContact) {
    // The gateway is reached but refuses the password, so the exit is kFailed, not kUnreachable.
    SaveAccount("demo", "faux", 1);
    const CliRun run = Run({"send", "--to", "0611111111", "--text", "Bonjour"});
    EXPECT_EQ(run.exitCode, kFailed) << run.err;
    EXPECT_TRUE(run.out.empty());
}

TEST_F(CliTest, NoAccount) {
    // No SaveAccount has run here, so there is no configuration at all.
    for (const char* command : {"send", "refresh"}) {
        std::vector<std::string> arguments = {command};
        if (std::strcmp(command, "send") == 0)
            arguments = {"send", "--to", "0611111111", "--text", "Bonjour"};
        EXPECT_EQ(Run(arguments).exitCode, kNoAccount) << "no configuration at all";
    }
    EXPECT_EQ(Run({"account", "show"}).exitCode, kNoAccount);
    // A configuration with an empty password: send ends with kNoAccount, yet account show still
    // works.
    SaveAccount("demo", "", 1);
    const CliRun run = Run({"send", "--to", "0611111111", "--text", "Bonjour"});
    EXPECT_EQ(run.exitCode, kNoAccount) << "not activated";
    EXPECT_EQ(Run({"account", "show"}).exitCode, kDone);
}

TEST_F(CliTest, AnotherProgramHoldsTheData) {
    SaveAccount("demo", "demo", 1);
    // The test takes the instance lock at the same user-data path the program checks, so every
    // command below must stop with 6.
    platform::InstanceLock lock;
    ASSERT_EQ(lock.Acquire(data::UserDataPath(platform::kInstanceLockName)),
              platform::InstanceLockResult::kAcquired);
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"send", "--to", "0611111111", "--text", "Bonjour"},
                                               {"journal"},
                                               {"refresh"},
                                               {"account", "show"},
                                               {"directory", "list"},
                                               {"groups", "list"}}) {
        const CliRun run = Run(arguments);
        EXPECT_EQ(run.exitCode, kLocked) << arguments[0];
        EXPECT_NE(run.err.find("est déjà en cours d'exécution"), std::string::npos) << run.err;
    }
    // Once the lock is released, the same send goes through.
    lock.Release();
    EXPECT_EQ(Run({"send", "--to", "0611111111", "--text", "Bonjour"}).exitCode, kDone);
}

TEST_F(CliTest, RemovalsAskFirst) {
    SaveAccount("demo", "demo", 1);
    ASSERT_EQ(Run({"directory", "add", "--last-name", "Martin", "--first-name", "Anne", "--mobile",
                   "0633333333"})
                  .exitCode,
              kDone);
    ASSERT_EQ(Run({"groups", "add", "Amis", "--members", "Martin"}).exitCode, kDone);

    // Removals without --yes end with 2 and leave the group and the contact in place, as the lists
    // after them show.
    EXPECT_EQ(Run({"groups", "remove", "Amis"}).exitCode, kRefused) << "unconfirmed";
    EXPECT_EQ(Run({"groups", "list"}).out, "Amis\n");
    EXPECT_EQ(Run({"directory", "remove", "0633333333"}).exitCode, kRefused);
    EXPECT_EQ(Run({"directory", "list", "--names"}).out, "Martin\n");

    EXPECT_EQ(Run({"directory", "remove", "Inconnu", "--yes"}).exitCode, kRefused);
    // The contact was added as 0633333333 and is removed by its international form. Removing it
    // also empties the group that listed it.
    EXPECT_EQ(Run({"directory", "remove", "+33633333333", "--yes"}).exitCode, kDone);
    EXPECT_EQ(Run({"directory", "list"}).out, "");
    EXPECT_EQ(Run({"groups", "show", "Amis"}).out, "") << "the member left the group too";
    EXPECT_EQ(Run({"groups", "remove", "Amis", "--yes"}).exitCode, kDone);
    EXPECT_EQ(Run({"groups", "list"}).out, "");
}

TEST_F(CliTest, DirectoryRefusesWhatTheDialogRefuses) {
    SaveAccount("demo", "demo", 1);
    // A mobile of "12" is refused as the contact dialog refuses it, and nothing is added.
    const CliRun run = Run(
        {"directory", "add", "--last-name", "Martin", "--first-name", "Anne", "--mobile", "12"});
    EXPECT_EQ(run.exitCode, kRefused);
    EXPECT_FALSE(run.err.empty());
    EXPECT_EQ(Run({"directory", "list"}).out, "");
    // A group whose only member is unknown is refused, and no group is created.
    EXPECT_EQ(Run({"groups", "add", "Amis", "--members", "Personne"}).exitCode, kRefused);
    EXPECT_EQ(Run({"groups", "list"}).out, "");
}

TEST_F(CliTest, DirectoryImportAndExport) {
    SaveAccount("demo", "demo", 1);
    ASSERT_EQ(Run({"directory", "add", "--last-name", "Martin", "--first-name", "Anne", "--mobile",
                   "0633333333"})
                  .exitCode,
              kDone);
    // Three cards: a new contact, the existing Martin with its number in international form, and
    // one with no TEL line.
    const std::string cards =
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Durand;Paul;;;\r\nFN:Paul Durand\r\n"
        "TEL;TYPE=CELL:06 44 44 44 44\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Martin;Anne;;;\r\nFN:Anne Martin\r\n"
        "TEL;TYPE=CELL:+33633333333\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Sansnum;Léa;;;\r\nFN:Léa Sansnum\r\nEND:VCARD\r\n";
    const CliRun preview = Run({"directory", "import", "-", "--dry-run"}, cards);
    EXPECT_EQ(preview.exitCode, kDone) << preview.err;
    // Preview lines are tab-separated: status, last name, first name, number. The added and
    // duplicate lines come first in card order; the refused line is only required to appear
    // somewhere.
    EXPECT_EQ(preview.out.rfind("ajouté\tDurand\tPaul\t+33644444444\t\n"
                                "doublon\tMartin\tAnne\t+33633333333\t",
                                0),
              0U)
        << preview.out;
    EXPECT_NE(preview.out.find("refusé\tSansnum\tLéa\t"), std::string::npos) << preview.out;
    EXPECT_NE(preview.err.find("1 à ajouter, 1 doublon(s), 1 refusé(s)"), std::string::npos)
        << "a preview counts what it would add: " << preview.err;
    EXPECT_EQ(Run({"directory", "list", "--names"}).out, "Martin\n") << "a preview adds nothing";

    std::ofstream(folder_ / "cards.vcf", std::ios::binary) << cards;
    // The real import adds only Durand: Martin is a duplicate and Sansnum has no number.
    EXPECT_EQ(Run({"directory", "import", (folder_ / "cards.vcf").string()}).exitCode, kDone);
    EXPECT_EQ(Run({"directory", "list", "--names"}).out, "Durand\nMartin\n");

    // "-" writes vCards to standard output.
    const CliRun vcard = Run({"directory", "export", "-"});
    EXPECT_EQ(vcard.exitCode, kDone);
    EXPECT_NE(vcard.out.find("FN:Anne Martin\r\n"), std::string::npos) << vcard.out;
    EXPECT_NE(vcard.out.find("FN:Paul Durand\r\n"), std::string::npos);
    const std::filesystem::path csv = folder_ / "annuaire.csv";
    EXPECT_EQ(Run({"directory", "export", csv.string()}).exitCode, kDone);
    std::ifstream written(csv, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    // A path ending in .csv picks the CSV format, which begins with a UTF-8 byte order mark and
    // separates fields with ";".
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0U) << "CSV by its name";
    EXPECT_NE(bytes.find("Durand;Paul;+33644444444"), std::string::npos) << bytes;

    // A missing input file is a failure (1); an unknown format is an argument error (2).
    EXPECT_EQ(Run({"directory", "import", (folder_ / "nowhere.vcf").string()}).exitCode, kFailed);
    EXPECT_EQ(Run({"directory", "import", "-", "--format", "ldif"}).exitCode, kRefused);
}

TEST_F(CliTest, BashCompletionOffersCommandsOptionsAndNames) {
    SaveAccount("demo", "demo", 1);
    ASSERT_EQ(Run({"directory", "add", "--last-name", "Dupré", "--first-name", "René", "--mobile",
                   "0622222222"})
                  .exitCode,
              kDone);
    ASSERT_EQ(Run({"directory", "add", "--last-name", "Durand", "--first-name", "Paul", "--mobile",
                   "0644444444"})
                  .exitCode,
              kDone);
    ASSERT_EQ(Run({"groups", "add", "Dunkerque", "--members", "Durand"}).exitCode, kDone);
    // The program of the build tree stands for the installed one.
    const std::string program(CLI_PROGRAM);
    const std::string path = program.substr(0, program.rfind('/')) + ":/usr/bin:/bin";
    // Runs bash: it loads the completion script, sets COMP_WORDS and COMP_CWORD as bash does while
    // completing, calls _ondapost_cli and prints COMPREPLY one entry a line. For example,
    // ("ondapost-cli re", 1) gives "refresh". In the words, '' stands for an empty word being
    // completed.
    const auto complete = [&](const std::string& words, int current) {
        const std::string script = std::string("source '") + CLI_COMPLETION + "'; PATH='" + path +
                                   "'; COMP_WORDS=(" + words +
                                   "); COMP_CWORD=" + std::to_string(current) +
                                   "; _ondapost_cli; printf '%s\\n' \"${COMPREPLY[@]}\"";
        return RunProgram("/bin/bash", {"-c", script}).out;
    };
    EXPECT_EQ(complete("ondapost-cli re", 1), "refresh\n");
    EXPECT_EQ(complete("ondapost-cli journal --format ''", 3), "table\ncsv\njson\n");
    EXPECT_EQ(complete("ondapost-cli send --fl", 2), "--flash\n");
    // After the last comma only "Du" is completed, and the part before it is kept. Both the group
    // Dunkerque and the contacts Dupré and Durand are offered.
    EXPECT_EQ(complete("ondapost-cli send --to 0611111111,Du", 3),
              "0611111111,Dunkerque\n0611111111,Dupré\n0611111111,Durand\n");
    EXPECT_EQ(complete("ondapost-cli groups show ''", 3), "Dunkerque\n");
    // Only contact names are offered here; the group Dunkerque is not.
    EXPECT_EQ(complete("ondapost-cli directory remove Dur", 3), "Durand\n");
}

// Two journal entries written as a send run writes them.
void WriteJournal() {
    // Written into the profile's user-data folder through the program's own journal file type.
    // Each entry resets Current, takes a journal number from ReserveSlot, then AppendReport writes
    // it. An ASSERT inside the lambda only leaves the lambda.
    data::SendReportFile report;
    ASSERT_TRUE(report.CreateSendReport(data::kSendReportFileName));
    const auto add = [&](std::int32_t reference, data::FileTime sent, int state, const char* label,
                         const char* number, const char* text, int cost) {
        data::SendReportEntry& entry = report.Current();
        entry = data::SendReportEntry{};
        entry.journalNumber = report.ReserveSlot();
        entry.messageRef = reference;
        entry.sentTime = sent;
        entry.state = static_cast<std::uint8_t>(state);
        std::snprintf(entry.recipientLabel, sizeof entry.recipientLabel, "%s", label);
        std::snprintf(entry.recipientNumber, sizeof entry.recipientNumber, "%s", number);
        std::snprintf(entry.messageText, sizeof entry.messageText, "%s", text);
        entry.cost = static_cast<std::int16_t>(cost);
        ASSERT_TRUE(report.AppendReport());
    };
    // The label is stored in Windows-1252 (\xE9) and comes out as UTF-8 in every format. The
    // second entry has no label, state 12 and a two-line text.
    add(1001, data::FileTimeFromLocal({2026, 3, 14, 9, 5, 7, 0}), 1, "Dupr\xE9 Ren\xE9",
        "+33622222222", "Bonjour, \"toi\"", 1);
    add(1002, data::FileTimeFromLocal({2026, 3, 15, 18, 30, 0, 0}), 12, "", "+33611111111",
        "Deux\nlignes", 2);
    report.CloseSendReport();
}

TEST_F(CliTest, JournalInEachFormat) {
    // With no journal file yet, the JSON output is an empty array.
    const CliRun empty = Run({"journal", "--format", "json"});
    EXPECT_EQ(empty.exitCode, kDone) << "no journal yet: an empty one";
    EXPECT_EQ(empty.out, "[\n]\n");
    WriteJournal();
    // The program's journal export: ";" between fields, the journal page's columns.
    const std::string header =
        "\xEF\xBB\xBF"
        "Date/Heure;Destination;Coût (crédits);SMS transmis;État;"
        "Date de l'état final;Message\r\n";
    const std::string first =
        "2026-03-14 09:05:07;Dupré René (+33622222222);1;1;Bien reçu par le destinataire le;;"
        "\"Bonjour, \"\"toi\"\"\"\r\n";
    const std::string second =
        "2026-03-15 18:30:00;+33611111111;2;1;Envoyé à la passerelle ORVEL;;\"Deux\nlignes\"\r\n";
    const CliRun csv = Run({"journal", "--format", "csv"});
    EXPECT_EQ(csv.exitCode, kDone);
    EXPECT_EQ(csv.out, header + first + second);

    // --pending keeps only the entry with state 12. Keys come in alphabetical order, indented four
    // spaces, and the line end in the text is escaped as \n.
    const CliRun json = Run({"journal", "--format", "json", "--pending"});
    EXPECT_EQ(json.exitCode, kDone);
    EXPECT_EQ(json.out,
              "[\n"
              "    {\n"
              "        \"batch\": 0,\n"
              "        \"cost\": 2,\n"
              "        \"final\": null,\n"
              "        \"journal\": 2,\n"
              "        \"label\": \"\",\n"
              "        \"message\": \"Deux\\nlignes\",\n"
              "        \"number\": \"+33611111111\",\n"
              "        \"reference\": 1002,\n"
              "        \"sent\": \"2026-03-15 18:30:00\",\n"
              "        \"state\": 12,\n"
              "        \"status\": \"Envoyé à la passerelle ORVEL\"\n"
              "    }\n"
              "]\n");

    const CliRun table = Run({"journal"});
    // Each column but the last is as wide as its widest cell plus two, counted in characters
    // rather than bytes. "Dupré René (+33622222222)" has 25 characters, so Destination (11) gets
    // 16 blanks and "+33611111111" (12) gets 15.
    const auto blanks = [](std::size_t count) { return std::string(count, ' '); };
    EXPECT_EQ(table.out, "Date/Heure" + blanks(11) + "Destination" + blanks(16) + "Référence" +
                             blanks(2) + "Coût (crédits)" + blanks(2) + "État\n" +
                             "2026-03-14 09:05:07" + blanks(2) + "Dupré René (+33622222222)" +
                             blanks(2) + "1001" + blanks(7) + "1" + blanks(15) +
                             "Bien reçu par le destinataire le\n" + "2026-03-15 18:30:00" +
                             blanks(2) + "+33611111111" + blanks(15) + "1002" + blanks(7) + "2" +
                             blanks(15) + "Envoyé à la passerelle ORVEL\n");

    // A date alone means from midnight, so only the 15 March entry is kept. "18:31" is after its
    // 18:30 and leaves nothing.
    EXPECT_EQ(Run({"journal", "--since", "2026-03-15", "--format", "csv"}).out, header + second);
    EXPECT_EQ(Run({"journal", "--pending", "--format", "csv"}).out, header + second);
    EXPECT_EQ(Run({"journal", "--since", "2026-03-15 18:31", "--format", "json"}).out, "[\n]\n");
}

TEST_F(CliTest, ProviderAccountShownAndItsSendsAndRefreshesGoThroughTheProvider) {
    SaveAccount("demo", "demo", 1);
    gateway_sim::smpp::SmppServerOptions options;
    options.accounts = {{"ondapost", "secret", false}};
    gateway_sim::smpp::SmppServer provider(options);
    std::string error;
    ASSERT_TRUE(provider.Start(0, &error)) << error;
    // The _SmppProvider.txt file in user data makes the provider the account. Each call truncates
    // and rewrites it, so the later calls can change the password.
    const auto writeAccount = [&](int port, const char* password) {
        std::ofstream(data::UserDataPath("_SmppProvider.txt"), std::ios::binary | std::ios::trunc)
            << "kind=provider\nhost=127.0.0.1\nport=" << port
            << "\ntls=off\nsystem_id=ondapost\npassword=" << password
            << "\nsender=+33612345678\nwindow=4\n";
    };
    writeAccount(provider.port(), "secret");

    const CliRun shown = Run({"account", "show"});
    EXPECT_EQ(shown.exitCode, kDone) << shown.err;
    for (const char* line :
         {"Compte                        : Fournisseur SMPP",
          "Serveur                       : 127.0.0.1:", "system_id                     : ondapost",
          "Expéditeur                    : +33612345678", "Crédits (dernier solde connu) : ?"})
        EXPECT_NE(shown.out.find(line), std::string::npos) << line << "\n" << shown.out;
    // The provider's display does not include the operator's sent-message counters.
    EXPECT_EQ(shown.out.find("Messages envoyés"), std::string::npos) << "the operator's counters";

    // The provider's ids on standard output, one line a message, its parts' ids on it.
    const CliRun send = Run({"send", "--to", "0611111111,0622222222", "--text", "Γειά σου κόσμε"});
    EXPECT_EQ(send.exitCode, kDone) << send.err;
    const auto messages = provider.store().Messages();
    // The Greek text reaches the provider as UTF-8, and the destination comes without the leading
    // "+".
    ASSERT_EQ(messages.size(), 2U);
    EXPECT_EQ(messages[0].utf8, "Γειά σου κόσμε");
    EXPECT_EQ(messages[0].destination, "33611111111");
    EXPECT_EQ(send.out, messages[0].message_ids[0] + "\n" + messages[1].message_ids[0] + "\n");

    const CliRun refresh = Run({"refresh"});
    EXPECT_EQ(refresh.exitCode, kDone) << refresh.err;
    const CliRun pending = Run({"journal", "--pending", "--format", "csv"});
    // After the refresh, the number no longer appears among the pending journal entries.
    EXPECT_EQ(pending.out.find("33611111111"), std::string::npos) << pending.out;

    // A bind refused: reached, nothing sent. Nothing listening: unreachable.
    writeAccount(provider.port(), "wrong");
    // The provider refuses the bind because of the wrong password: the server was reached, so the
    // exit is 1, and standard error names the SMPP error.
    const CliRun refused = Run({"send", "--to", "0611111111", "--text", "Bonjour"});
    EXPECT_EQ(refused.exitCode, kFailed) << refused.err;
    EXPECT_NE(refused.err.find("ESME_RINVPASWD"), std::string::npos) << refused.err;
    EXPECT_EQ(Run({"refresh"}).exitCode, kFailed);
    // Once the server stops, nothing listens on its port, so the same account gives 4. The store
    // still holds two messages, so none of the failed runs sent anything.
    provider.Stop();
    writeAccount(provider.port(), "secret");
    const CliRun unreachable = Run({"send", "--to", "0611111111", "--text", "Bonjour"});
    EXPECT_EQ(unreachable.exitCode, kUnreachable) << unreachable.err;
    EXPECT_TRUE(unreachable.out.empty());
    EXPECT_EQ(Run({"refresh"}).exitCode, kUnreachable);
    EXPECT_EQ(provider.store().Messages().size(), 2U);
}

}  // namespace
}  // namespace ondapost::cli
