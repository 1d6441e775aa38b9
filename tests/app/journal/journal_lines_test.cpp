// The journal page's lines and detail texts, from a journal file written byte by byte.
#include "app/journal/journal_lines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/journal/journal_export.h"
#include "app/language.h"
#include "app/strings.h"
#include "app/support/qstring_printer.h"
#include "data/userdata/user_data_path.h"

using namespace ondapost::data;

namespace ondapost::app {
namespace {

constexpr std::uint64_t kSent = 134416308300000000ULL;   // 13/12/2026 10:20:30
constexpr std::uint64_t kFinal = 134416308650000000ULL;  // 13/12/2026 10:21:05

// One journal entry as the test writes it; each field lands at the offset SlotBytes gives it, and
// a slot left with finalTime zero has no final date.
struct Slot {
    std::int32_t journal;
    std::int32_t batch;
    std::uint8_t state;
    std::int16_t detail;
    std::int16_t cost;
    std::string label;
    std::string number;
    std::string text;
    std::uint64_t finalTime = 0;
    std::uint8_t flags = 0;
};

// Writes the low size bytes of value at offset at, lowest byte first: 0x01020304 with size 4 gives
// 04 03 02 01; at plus size must stay inside bytes.
void PutLe(std::string& bytes, std::size_t at, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// One 840-byte slot, laid out as the journal's table says; texts are copied as given, up to
// their field's size (a text of the full size has no NUL).
std::string SlotBytes(const Slot& slot) {
    // Bytes no line below sets, offset 113 and 740 to 839, stay zero.
    std::string bytes(840, '\0');
    // The journal number goes at offset 0 and again at offset 4, and 1000 plus it at offset 12.
    PutLe(bytes, 0, static_cast<std::uint32_t>(slot.journal), 4);
    PutLe(bytes, 4, static_cast<std::uint32_t>(slot.journal), 4);
    PutLe(bytes, 8, static_cast<std::uint32_t>(slot.batch), 4);
    PutLe(bytes, 12, 1000 + static_cast<std::uint32_t>(slot.journal), 4);
    PutLe(bytes, 16, kSent, 8);
    PutLe(bytes, 24, slot.finalTime, 8);
    bytes[32] = static_cast<char>(slot.flags);
    bytes[33] = static_cast<char>(slot.state);
    // A negative detail such as -5 is stored as its 16-bit two's complement, FB FF, which
    // DamagedEntriesShowAsStored reads back as -5.
    PutLe(bytes, 34, static_cast<std::uint16_t>(slot.detail), 2);
    // The replaced length equals the copied length, so the slot keeps its 840 bytes; a 70-byte
    // label would lose its last 10.
    bytes.replace(36, std::min<std::size_t>(slot.label.size(), 60), slot.label, 0, 60);
    bytes.replace(96, std::min<std::size_t>(slot.number.size(), 17), slot.number, 0, 17);
    PutLe(bytes, 114, static_cast<std::uint16_t>(slot.cost), 2);
    bytes.replace(116, std::min<std::size_t>(slot.text.size(), 624), slot.text, 0, 624);
    return bytes;
}

class JournalLinesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Back to French, the language every expected text here is written in.
        ResetLanguageForTesting();
        ASSERT_FALSE(CreateDataFolder().empty());
    }
    // Removes the journal so the next test starts without one.
    void TearDown() override { std::remove(UserDataPath(kSendReportFileName).c_str()); }

    void WriteJournal(const std::vector<Slot>& entries) {
        // A 72-byte header: bytes 1 and 2, the 18-character signature from offset 2, zeros after
        // it; slots follow in the order given.
        std::string file(72, '\0');
        file[0] = 1;
        file[1] = 2;
        std::memcpy(&file[2], "ONDAPOSTSENDREPORT", 18);
        for (const Slot& slot : entries)
            file += SlotBytes(slot);
        // Truncating makes the new journal replace whatever an earlier write left.
        std::ofstream(UserDataPath(kSendReportFileName), std::ios::binary | std::ios::trunc)
            << file;
    }
    std::vector<JournalLine> Lines() {
        SendReportFile report;
        // Each helper opens its own SendReportFile, so it sees what WriteJournal last wrote.
        EXPECT_TRUE(report.OpenSendReport(kSendReportFileName));
        return ReadJournalLines(report);
    }
    SendReportEntry Entry(std::int32_t n) {
        SendReportFile report;
        EXPECT_TRUE(report.OpenSendReport(kSendReportFileName));
        // ReadReport gives back the entry number it reached; any other value means entry n was not
        // read.
        EXPECT_EQ(report.ReadReport(n), n);
        return report.Current();
    }
};

TEST_F(JournalLinesTest, SingleAndGroupLinesNewestFirstWithFoldedPictures) {
    const std::string twoSms(200, 'a');
    // Batch 0 entries stand alone while entries sharing a nonzero batch fold into one line, so
    // these 16 slots give 8 lines.
    WriteJournal({
        {1, 0, 1, 1, 1, "Dupont Jean", "+33611111111", "Bonjour", kFinal, 0x80},
        {2, 1, 1, 1, 2, "AMIS (Dupont Jean)", "+33611111111", twoSms},
        {3, 1, 2, 51, 2, "AMIS (Durand Marie)", "+33622222222", twoSms},
        {4, 1, 1, 1, 2, "AMIS (Leroy Paul)", "+33633333333", twoSms},
        {5, 0, 2, 51, 0, "", "+33612340000", "Perdu"},
        {6, 2, 12, 0, 1, "TOUS (A B)", "+33611111111", "x"},
        {7, 2, 1, 1, 1, "TOUS (C D)", "+33622222222", "x"},
        {8, 3, 1, 1, 1, "G (A B)", "+33611111111", "x"},
        {9, 3, 77, 0, 1, "G (C D)", "+33622222222", "x"},
        {10, 3, 1, 1, 1, "G (E F)", "+33633333333", "x"},
        {11, 4, 77, 0, 1, "H (A B)", "+33611111111", "x"},
        {12, 4, 2, 51, 0, "H (C D)", "+33622222222", "x"},
        {13, 5, 2, 51, 0, "K (A B)", "+33611111111", "x"},
        {14, 5, 13, 0, 1, "K (C D)", "+33622222222", "x"},
        {15, 5, 1, 1, 1, "K (E F)", "+33633333333", "x"},
        {16, 0, 12, 0, 1, "Martin", "", "***********CONFIDENTIEL***********"},
    });
    const std::vector<JournalLine> lines = Lines();
    ASSERT_EQ(lines.size(), 8U);

    struct Expected {
        std::int32_t journal;
        const char* destination;
        int cost;
        const char* sms;
        StateImage image;
    };
    // Newest first, a group line taking its oldest entry's number and label. Failed entries add
    // neither cost nor SMS: batch 1 costs 2+0+2=4, and each 200-character text weighs 2 SMS, so 4
    // of 6. The state-77 entries still add their cost and SMS.
    const Expected expected[] = {
        {16, "Martin", 1, "1", StateImage::Pending},
        {13, "K (A B)", 2, "2/3", StateImage::GroupPending},
        {11, "H (A B)", 1, "1/2", StateImage::GroupFailed},
        {8, "G (A B)", 3, "3/3", StateImage::None},
        {6, "TOUS (A B)", 2, "2/2", StateImage::GroupPending},
        {5, "+33612340000", 0, "0", StateImage::Failed},
        {2, "AMIS (Dupont Jean)", 4, "4/6", StateImage::GroupFailed},
        {1, "Dupont Jean (+33611111111)", 1, "1", StateImage::Delivered},
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Expected& e = expected[i];
        EXPECT_EQ(lines[i].journalNumber, e.journal) << i;
        EXPECT_EQ(lines[i].destination, QString::fromUtf8(e.destination)) << i;
        EXPECT_EQ(lines[i].cost, e.cost) << i;
        EXPECT_EQ(lines[i].SmsText(), QString::fromUtf8(e.sms)) << i;
        EXPECT_EQ(lines[i].image, e.image) << i;
        EXPECT_EQ(lines[i].DateText(), QStringLiteral("13/12/2026 10:20:30")) << i;
    }
    // Groups with a pending entry make the whole list pending; entry 1 alone, delivered, does not.
    EXPECT_TRUE(AnyPending(lines));
    EXPECT_FALSE(AnyPending({lines[7]})) << "one delivered message: nothing to update";

    EXPECT_EQ(GroupStatusText(lines[6]),
              QStringLiteral("4 ") + Text(ids::kSmsDeliveredOf) + QStringLiteral(" 6."));
    // The same text as above, with the French value of kSmsDeliveredOf written out.
    EXPECT_EQ(GroupStatusText(lines[6]), QStringLiteral("4 SMS bien transmis sur 6."));

    SendReportFile report;
    ASSERT_TRUE(report.OpenSendReport(kSendReportFileName));
    // Only batch 1, newest first (entries 4, 3, 2), each destination carrying its number in
    // brackets.
    const std::vector<JournalLine> batch = ReadBatchLines(report, 1);
    ASSERT_EQ(batch.size(), 3U);
    EXPECT_EQ(batch[0].destination, QStringLiteral("AMIS (Leroy Paul) [+33633333333]"));
    EXPECT_EQ(batch[1].SmsText(), QStringLiteral("0")) << "failed for good";
    EXPECT_EQ(batch[1].image, StateImage::Failed);
    EXPECT_EQ(batch[2].SmsText(), QStringLiteral("2"));
    EXPECT_EQ(batch[2].image, StateImage::Delivered);
}

TEST_F(JournalLinesTest, DetailTexts) {
    WriteJournal({
        {1, 0, 1, 1, 1, "A", "+33611111111", "Bonjour", kFinal, 0x80},
        {2, 0, 3, 1, 1, "", "+33611111111", "Bonjour"},
        {3, 0, 2, 51, 0, "", "+33612340000", "Perdu"},
        {4, 0, 18, 0, 1, "", "+33611111111", "x"},
        {5, 0, 2, 0, 0, "", "+33612340000", "Refus"},
    });
    const QString success = ResultMessageText(1);
    EXPECT_EQ(EntryStatusText(Entry(1)),
              QString::fromUtf8("Bien reçu par le destinataire le 13/12/2026 10:21:05 - ") +
                  success + QStringLiteral(" "));
    // Entry 2, in state 3 with no final time, still reads as received, with "?" for the date.
    EXPECT_EQ(
        EntryStatusText(Entry(2)),
        QString::fromUtf8("Bien reçu par le destinataire le ? - ") + success + QStringLiteral(" "));
    // Failed and pending states end with two spaces and "(#state,detail)", where the success text
    // of entry 1 ends with one space.
    EXPECT_EQ(EntryStatusText(Entry(3)), QStringLiteral("Echec fatal - ") + ResultMessageText(51) +
                                             QStringLiteral("  (#2,51)"));
    EXPECT_EQ(EntryStatusText(Entry(4)),
              QString::fromUtf8("En cours d'acheminement chez l'opérateur - ") +
                  ResultMessageText(0) + QStringLiteral("  (#18,0)"));
    EXPECT_EQ(EntryMessageText(Entry(1)), QStringLiteral("Bonjour"));
    // A failure kept without an error code (older journals): an error, not a success.
    EXPECT_EQ(EntryStatusText(Entry(5)), QStringLiteral("Echec fatal - Erreur.  (#2,0)"));
}

TEST_F(JournalLinesTest, DamagedEntriesShowAsStored) {
    // Texts that fill their fields without a NUL, bytes of every kind, an unknown state.
    std::string label(60, 'L');
    label[0] = '\xFF';
    label[1] = '%';
    label[2] = '1';
    std::string number(17, '9');
    std::string text(624, '\x01');
    text[0] = '\x80';
    // State 200 matches no known state, so the line gets no picture.
    WriteJournal({{1, 0, 200, -5, -3, label, number, text}});
    const std::vector<JournalLine> lines = Lines();
    ASSERT_EQ(lines.size(), 1U);
    // Byte 0xFF reads as U+00FF and "%1" stays literal: 59 of the 60 label bytes and 16 of the 17
    // number bytes show.
    EXPECT_EQ(lines[0].destination, QString::fromUtf8("\xC3\xBF%1") +
                                        QString(56, QLatin1Char('L')) + QStringLiteral(" (") +
                                        QString(16, QLatin1Char('9')) + QStringLiteral(")"))
        << "each field is read up to its last byte, which stays its end";
    EXPECT_EQ(lines[0].cost, -3);
    EXPECT_EQ(lines[0].image, StateImage::None);
    EXPECT_EQ(lines[0].SmsText(), QStringLiteral("0")) << "a euro and 622 bytes weigh 624";
    const QString message = EntryMessageText(Entry(1));
    // 623 characters, the 624th byte dropped like the label's last one, with 0x80 shown as the
    // euro sign.
    EXPECT_EQ(message.size(), 623);
    EXPECT_EQ(message[0], QChar(0x20AC));
    EXPECT_TRUE(EntryStatusText(Entry(1)).endsWith(QStringLiteral("(#200,-5)")));
}

// The CSV export: one line per entry, oldest first, ISO dates, ";" and a byte-order mark.
#define STATE_1 "Bien re\xC3\xA7u par le destinataire le;2026-12-13 10:21:05"
#define STATE_2 "Echec fatal;"
#define STATE_12 "Envoy\xC3\xA9 \xC3\xA0 la passerelle ORVEL;"
// Bytes E0 and C9 come out as UTF-8; a field holding ";" or CR LF is quoted, a text starting with
// "=" gets a leading apostrophe, and only entry 1 has a final date.
TEST_F(JournalLinesTest, CsvExportHasOneLinePerEntry) {
    WriteJournal({
        {1, 0, 1, 1, 1, "Dupont Jean", "+33611111111", "Bonjour; \xE0 demain", kFinal, 0x80},
        {2, 1, 2, 51, 2, "AMIS (Durand \xC9lodie)", "+33622222222", "=1+1"},
        {3, 1, 12, 0, 2, "AMIS (Leroy Paul)", "+33633333333", "Deux\r\nlignes"},
    });
    // The export goes to the user data folder and is removed once read back.
    const std::string path = UserDataPath("journal-export.csv");
    std::size_t count = 0;
    QString error;
    ASSERT_TRUE(ExportJournalCsv(path, &count, &error)) << error.toStdString();
    // count gives the number of entries written, the header not included.
    EXPECT_EQ(count, 3u);
    std::ifstream in(path, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::remove(path.c_str());
    EXPECT_EQ(written,
              "\xEF\xBB\xBF"
              "Date/Heure;Destination;Co\xC3\xBBt (cr\xC3\xA9"
              "dits);SMS transmis;\xC3\x89tat;Date de l'\xC3\xA9tat final;Message\r\n"
              "2026-12-13 10:20:30;Dupont Jean (+33611111111);1;1;" STATE_1
              ";\"Bonjour; \xC3\xA0 demain\"\r\n"
              "2026-12-13 10:20:30;AMIS (Durand \xC3\x89lodie) [+33622222222];2;0;" STATE_2
              ";'=1+1\r\n"
              "2026-12-13 10:20:30;AMIS (Leroy Paul) [+33633333333];2;1;" STATE_12
              ";\"Deux\r\nlignes\"\r\n");

    // No journal: the header alone.
    std::remove(UserDataPath(kSendReportFileName).c_str());
    // With no journal file the export still succeeds, writing the header alone.
    ASSERT_TRUE(ExportJournalCsv(path, &count, &error));
    EXPECT_EQ(count, 0u);
    std::ifstream empty(path, std::ios::binary);
    const std::string header{std::istreambuf_iterator<char>(empty),
                             std::istreambuf_iterator<char>()};
    std::remove(path.c_str());
    // 14 bytes: the 3-byte mark plus the 11 of "Date/Heure;".
    EXPECT_EQ(header.substr(0, 14),
              "\xEF\xBB\xBF"
              "Date/Heure;");
    // The only CR LF is the last two bytes, so the file is one header line and nothing more.
    EXPECT_EQ(header.find("\r\n"), header.size() - 2);
}

}  // namespace
}  // namespace ondapost::app
