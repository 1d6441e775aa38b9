/*
 * Tests the send-report journal: a 72-byte header followed by 840-byte slots, where a slot's
 * position is its journal number and an id of -1 or 0 marks it free. Slot and Journal lay out
 * expected files byte by byte. Each test can then write a journal, drive a SendReportFile through
 * open or create, walk, reserve, append and update, and compare the whole file with what it should
 * now hold. Minor versions 0 and 1 are checked to be converted on open with the original kept as a
 * backup, and unreadable files to be refused untouched. The FILETIME conversions and the finality
 * of state codes are checked alongside.
 */
#include "data/userdata/send_report.h"

#include <cstring>

#include "fixture.h"
#include "support/file_size_limit.h"

using namespace ondapost::data;

namespace {

using fixture::Bytes;
using fixture::ReadBytes;
namespace fs = std::filesystem;

// 13 September 2004, 14:30:15.250, counted in 100 ns from 1601 (worked out by hand).
constexpr std::uint64_t kSept13 = 127395594152500000ULL;
// 600'000'000 ticks of 100 ns are 60 s, giving a final time that differs from the sent time.
constexpr std::uint64_t kLaterTime = 127395594152500000ULL + 600'000'000ULL;  // one minute later

class SendReportTest : public fixture::UserDataTest {};

// The defaults make a live slot 1 of journal 1, sent at kSept13, with state 12 and empty texts, so
// each test names only the fields it cares about.
struct SlotValues {
    int id = 1;
    int journal = 1;
    int batch = 0;
    int ref = 0;
    std::uint64_t sent = kSept13;
    std::uint64_t final = 0;
    int flags = 0;
    int state = 12;
    int detail = 0;
    const char* label = "";
    const char* number = "";
    int cost = 0;
    const char* text = "";
};

// One 840-byte journal slot, laid out by hand.
Bytes Slot(const SlotValues& v) {
    // Four 32-bit ints fill 0-15, the sent and final times sit at 16 and 24, the flags and state
    // bytes at 32 and 33, and detail at 34. Then come the label (60 bytes at 36), the number (17
    // at 96), cost at 114 and the text (624 at 116); nothing is written past byte 739.
    Bytes slot(840);
    slot.I32(0, v.id)
        .I32(4, v.journal)
        .I32(8, v.batch)
        .I32(12, v.ref)
        .U64(16, v.sent)
        .U64(24, v.final)
        .U8(32, v.flags)
        .U8(33, v.state)
        .I16(34, v.detail)
        .Text(36, 60, v.label)
        .Text(96, 17, v.number)
        .I16(114, v.cost)
        .Text(116, 624, v.text);
    return slot;
}

// The header carries major version 1 and the given minor (2 unless a test wants an older or
// unknown one), and the slots follow in order, so the n-th listed slot is slot n.
Bytes Journal(std::initializer_list<SlotValues> slots, int minor = 2) {
    Bytes file = Bytes::Header(1, minor, "ONDAPOSTSENDREPORT");
    for (const SlotValues& v : slots) {
        file.Append(Slot(v));
    }
    return file;
}

TEST(FileTimeTest, LocalTimesConvertBothWays) {
    struct Case {
        LocalDateTime time;
        std::uint64_t value;
    } cases[] = {
        {{2004, 9, 13, 14, 30, 15, 250}, kSept13},
        {{2026, 12, 31, 23, 59, 59, 0}, 134432351990000000ULL},
        {{2000, 2, 29, 0, 0, 0, 0}, 125962560000000000ULL},
        {{1601, 1, 1, 0, 0, 0, 0}, 0},
    };
    // Each case is converted both ways; the 1601-01-01 case pins the start of the count to 0.
    for (const Case& c : cases) {
        EXPECT_EQ(FileTimeFromLocal(c.time), c.value);
        LocalDateTime back = LocalFromFileTime(c.value);
        EXPECT_EQ(back.year, c.time.year);
        EXPECT_EQ(back.month, c.time.month);
        EXPECT_EQ(back.day, c.time.day);
        EXPECT_EQ(back.hour, c.time.hour);
        EXPECT_EQ(back.minute, c.time.minute);
        EXPECT_EQ(back.second, c.time.second);
        EXPECT_EQ(back.milliseconds, c.time.milliseconds);
    }
    // A date before 1601 and a month 13 have no value and give 0.
    EXPECT_EQ(FileTimeFromLocal({1600, 12, 31, 0, 0, 0, 0}), 0u);
    EXPECT_EQ(FileTimeFromLocal({2004, 13, 1, 0, 0, 0, 0}), 0u);
    // Years past the FILETIME range are refused instead of overflowing.
    EXPECT_EQ(FileTimeFromLocal({30827, 12, 31, 23, 59, 59, 999}), 9223149887999990000ULL);
    // The last millisecond of 30827 gives 9223149887999990000, just under 2^63 =
    // 9223372036854775808; one millisecond later, at 30828-01-01, the result is 0.
    EXPECT_EQ(FileTimeFromLocal({30828, 1, 1, 0, 0, 0, 0}), 0u);
    EXPECT_EQ(FileTimeFromLocal({100000, 1, 1, 0, 0, 0, 0}), 0u);
    EXPECT_EQ(FileTimeFromLocal({2147483647, 12, 31, 23, 59, 59, 999}), 0u);
    // Only checks that the clock reads later than 2004, since the exact value depends on the
    // moment.
    EXPECT_GT(LocalFileTimeNow(), kSept13);
}

TEST_F(SendReportTest, WalkReadsEveryFieldAndSkipsFreeSlots) {
    MakeDataDir();
    Bytes file = Journal({
        {.id = 1,
         .journal = 1,
         .ref = 9001,
         .final = kLaterTime,
         .flags = 0x81,
         .state = 1,
         .detail = 1,
         .label = "Dupont Jean",
         .number = "+33612345678",
         .cost = 2,
         .text = "Bonjour \xE0 tous"},
        {.id = -1, .journal = 2, .state = 12},
        {.id = 3, .journal = 3, .batch = 5, .state = 21, .label = "+32470123456"},
    });
    // These 300 bytes carry an id of 4 but are shorter than a slot, so the walk must stop before
    // them instead of reading a slot 4.
    file.Append(Bytes(300).I32(0, 4));  // partial slot
    file.WriteTo(Data("_SendReport.sms"));

    SendReportFile journal;
    ASSERT_TRUE(journal.OpenSendReport("_SendReport.sms"));
    // A handle that is already open refuses a second open.
    EXPECT_FALSE(journal.OpenSendReport("_SendReport.sms"));
    // Journal numbers start at 1, so 0 finds nothing; 0 is also what a walk returns when it ends.
    EXPECT_EQ(journal.ReadReport(0), 0);
    ASSERT_EQ(journal.ReadReport(1), 1);
    const SendReportEntry& e = journal.Current();
    EXPECT_EQ(e.journalNumber, 1);
    EXPECT_EQ(e.batchNumber, 0);
    EXPECT_EQ(e.messageRef, 9001);
    EXPECT_EQ(e.sentTime, kSept13);
    EXPECT_EQ(e.finalTime, kLaterTime);
    EXPECT_EQ(e.flags, kReportFinal | kReportFlash);
    EXPECT_EQ(e.state, 1);
    EXPECT_EQ(e.detail, 1);
    EXPECT_STREQ(e.recipientLabel, "Dupont Jean");
    EXPECT_STREQ(e.recipientNumber, "+33612345678");
    EXPECT_EQ(e.cost, 2);
    EXPECT_STREQ(e.messageText, "Bonjour \xE0 tous");
    // Slot 2 has id -1 and is skipped, so the walk goes from 1 straight to 3.
    EXPECT_EQ(journal.NextReport(), 3);
    EXPECT_EQ(journal.Current().batchNumber, 5);
    // Only the partial slot is left, and it is never read as an entry.
    EXPECT_EQ(journal.NextReport(), 0);
    // Starting on the free slot 2 moves on to the next live slot.
    EXPECT_EQ(journal.ReadReport(2), 3);
    EXPECT_EQ(journal.ReadReport(4), 0);
    EXPECT_EQ(journal.CurrentNumber(), 3);  // unchanged by a walk that found nothing
}

TEST_F(SendReportTest, NewJournalNumbersFromOne) {
    SendReportFile journal;
    ASSERT_TRUE(journal.CreateSendReport("_SendReport.sms"));
    // An empty journal has no batch yet, so the first batch is 1 and the first slot is 1.
    EXPECT_EQ(journal.NextBatchNumber(), 1);
    EXPECT_EQ(journal.ReserveSlot(), 1);
    SendReportEntry& e = journal.Current();
    e.journalNumber = 1;
    e.batchNumber = 1;
    e.messageRef = 777;
    e.sentTime = kSept13;
    e.flags = kReportDeferred | kReportMailOnSuccess;
    e.state = 21;
    e.detail = 1;
    // The label field in the file is 60 bytes, so 59 characters fit with room left for the NUL.
    std::strcpy(e.recipientLabel, std::string(70, 'L').c_str());  // cut at 59 characters
    std::strcpy(e.recipientNumber, "+33612345678");
    e.cost = 1;
    std::strcpy(e.messageText, "Rendez-vous \xE0 8h");
    ASSERT_TRUE(journal.AppendReport());
    EXPECT_EQ(journal.CurrentNumber(), 1);
    // Batch 1 is now in the file, so the next batch is 2 and the next slot is 2.
    EXPECT_EQ(journal.NextBatchNumber(), 2);
    EXPECT_EQ(journal.ReserveSlot(), 2);
    journal.CloseSendReport();

    std::string label(59, 'L');
    // Flags 0x30 is the byte for kReportDeferred | kReportMailOnSuccess; every other field must
    // match too.
    EXPECT_EQ(ReadBytes(Data("_SendReport.sms")), Journal({{.id = 1,
                                                            .journal = 1,
                                                            .batch = 1,
                                                            .ref = 777,
                                                            .flags = 0x30,
                                                            .state = 21,
                                                            .detail = 1,
                                                            .label = label.c_str(),
                                                            .number = "+33612345678",
                                                            .cost = 1,
                                                            .text = "Rendez-vous \xE0 8h"}})
                                                      .data());
}

// A disk that fills up while an entry is appended: the append says so, and the part of the
// slot that reached the file goes again, so the journal keeps whole slots and the next entry,
// once there is room, gets the number the failed one would have had.
TEST_F(SendReportTest, AnAppendThatDoesNotFitLeavesTheJournalWhole) {
    SendReportFile journal;
    ASSERT_TRUE(journal.CreateSendReport("_SendReport.sms"));
    // Each append starts from a default entry, so nothing carries over from the previous one, and
    // it takes its number from ReserveSlot.
    auto append = [&journal](const char* number) {
        SendReportEntry& e = journal.Current();
        e = SendReportEntry{};
        e.journalNumber = journal.ReserveSlot();
        e.sentTime = kSept13;
        e.state = 12;
        std::strcpy(e.recipientNumber, number);
        return journal.AppendReport();
    };
    {
        // Room for the header, one slot and 100 bytes of a second one.
        FileSizeLimit full(72 + 840 + 100);
        // If the size limit could not be set the rest would prove nothing, so the test stops.
        ASSERT_TRUE(full.armed());
        ASSERT_TRUE(append("+33611111111"));
        // A second slot would end at 72 + 2 × 840 = 1752 bytes, past the 1012-byte limit, so the
        // append fails.
        EXPECT_FALSE(append("+33622222222"));
        // The 100 bytes that did get written are removed again: 912 bytes is exactly the header
        // plus one slot.
        EXPECT_EQ(fs::file_size(Data("_SendReport.sms")), 72U + 840U);
    }
    // The limit is lifted once full leaves scope, and this append gets number 2, the one the
    // failed append would have had.
    ASSERT_TRUE(append("+33633333333"));
    EXPECT_EQ(journal.CurrentNumber(), 2);
    journal.CloseSendReport();
    EXPECT_EQ(ReadBytes(Data("_SendReport.sms")),
              Journal({{.id = 1, .journal = 1, .number = "+33611111111"},
                       {.id = 2, .journal = 2, .number = "+33633333333"}})
                  .data());
}

TEST_F(SendReportTest, BatchNumbersFollowTheLastBatch) {
    MakeDataDir();
    // Batch 5, then single messages; a later batch 9 whose slot is free does not count.
    Journal({{.id = 1, .batch = 5},
             {.id = 2, .batch = 5},
             {.id = 3, .batch = 0},
             {.id = -1, .batch = 9},
             {.id = 5, .batch = 0}})
        .WriteTo(Data("_SendReport.sms"));
    SendReportFile journal;
    ASSERT_TRUE(journal.OpenSendReport("_SendReport.sms"));
    // The live slots hold batches 5 and 0, and the 9 in free slot 4 is ignored, so the next batch
    // is 6.
    EXPECT_EQ(journal.NextBatchNumber(), 6);
    EXPECT_EQ(journal.ReserveSlot(), 4);  // the free slot first
    journal.Current() = SendReportEntry{};
    journal.Current().batchNumber = 6;
    ASSERT_TRUE(journal.AppendReport());
    EXPECT_EQ(journal.CurrentNumber(), 4);
    EXPECT_EQ(journal.NextBatchNumber(), 7);
    journal.Current().batchNumber = 0;
    // No reservation was made for this entry, so the append finds the next free place itself:
    // slots 1-5 are live, so it lands in slot 6.
    ASSERT_TRUE(journal.AppendReport());
    EXPECT_EQ(journal.CurrentNumber(), 6);
    // A batch of 0 counts as no batch, so the next one stays 7.
    EXPECT_EQ(journal.NextBatchNumber(), 7);

    // Entries appended through another handle are seen.
    SendReportFile other;
    ASSERT_TRUE(other.OpenSendReport("_SendReport.sms"));
    other.Current().batchNumber = 7;
    ASSERT_TRUE(other.AppendReport());
    EXPECT_EQ(other.CurrentNumber(), 7);
    // The journal handle sees slot 7 written by other, so its answers follow the file rather than
    // what it saw at open.
    EXPECT_EQ(journal.ReserveSlot(), 8);
    EXPECT_EQ(journal.NextBatchNumber(), 8);
}

// A run's next journal number: the slot after its last append only when that one grew the
// file; after a free slot was filled, the search goes on past the live slots behind it.
TEST_F(SendReportTest, NextReservationOfARun) {
    MakeDataDir();
    Journal({{.id = 1}, {.id = -1}, {.id = 3}}).WriteTo(Data("_SendReport.sms"));
    SendReportFile journal;
    ASSERT_TRUE(journal.OpenSendReport("_SendReport.sms"));
    // Slot 2 is free, so it is the first reservation.
    EXPECT_EQ(journal.ReserveNextSlot(), 2);
    ASSERT_TRUE(journal.AppendReport());
    EXPECT_EQ(journal.CurrentNumber(), 2);
    // Slot 3, just after the filled slot 2, is live, so the search goes on to 4, the end of the
    // file.
    EXPECT_EQ(journal.ReserveNextSlot(), 4);
    ASSERT_TRUE(journal.AppendReport());
    // The append to slot 4 grew the file, so the next reservation is simply 5.
    EXPECT_EQ(journal.ReserveNextSlot(), 5);

    // Another writer's entry meanwhile: the append still finds the next free slot.
    SendReportFile other;
    ASSERT_TRUE(other.OpenSendReport("_SendReport.sms"));
    // The other handle appends a default entry into slot 5, the number that journal had reserved.
    ASSERT_TRUE(other.AppendReport());
    EXPECT_EQ(other.CurrentNumber(), 5);
    // Slot 5 is now live, so journal's append passes over its reservation and goes to 6.
    ASSERT_TRUE(journal.AppendReport());
    EXPECT_EQ(journal.CurrentNumber(), 6);
    EXPECT_EQ(journal.ReserveNextSlot(), 7);
}

TEST_F(SendReportTest, UpdateWritesTheCurrentSlot) {
    MakeDataDir();
    Journal({{.id = 1, .state = 12}, {.id = 2, .ref = 55, .state = 12}})
        .WriteTo(Data("_SendReport.sms"));
    SendReportFile journal;
    ASSERT_TRUE(journal.OpenSendReport("_SendReport.sms"));
    ASSERT_EQ(journal.ReadReport(2), 2);
    journal.Current().state = 2;
    journal.Current().flags |= kReportFinal;
    journal.Current().cost = 0;
    journal.Current().finalTime = kLaterTime;
    // The entry is written back over slot 2 in place, and only the state, flags and final time
    // differ in the file afterwards.
    ASSERT_TRUE(journal.UpdateReport());
    // There is no slot 3, so the walk ends.
    EXPECT_EQ(journal.NextReport(), 0);
    journal.CloseSendReport();
    EXPECT_EQ(ReadBytes(Data("_SendReport.sms")),
              Journal({{.id = 1, .state = 12},
                       {.id = 2, .ref = 55, .final = kLaterTime, .flags = 0x80, .state = 2}})
                  .data());

    // Without a current entry the write goes to slot 1, which stays a live entry.
    ASSERT_TRUE(journal.OpenSendReport("_SendReport.sms"));
    journal.Current().state = 13;
    ASSERT_TRUE(journal.UpdateReport());
    EXPECT_EQ(journal.ReadReport(1), 1);
    EXPECT_EQ(journal.Current().state, 13);
}

// A status refresh's write-backs held back to go together: each lands in its own slot, a free
// slot between them stays free, a later write of the same slot wins, the handle's next walk
// reads them, and the handle's end writes what it still holds.
TEST_F(SendReportTest, UpdatesWrittenSoonLandInOrder) {
    MakeDataDir();
    Journal({{.id = 1},
             {.id = 2, .journal = 2},
             {.id = 0, .journal = 3},
             {.id = 4, .journal = 4},
             {.id = 5, .journal = 5}})
        .WriteTo(Data("_SendReport.sms"));
    {
        SendReportFile journal;
        ASSERT_TRUE(journal.OpenSendReport("_SendReport.sms"));
        // The walk visits live slots 1, 2, 4 and 5; slot 3 has id 0 and is skipped like a free
        // slot.
        for (std::int32_t n = journal.ReadReport(1); n != 0; n = journal.NextReport()) {
            journal.Current().state = 1;
            journal.Current().flags = kReportFinal;
            // The slot number is printed if a held write is refused.
            ASSERT_TRUE(journal.UpdateReportSoon()) << n;
        }
        ASSERT_EQ(journal.ReadReport(4), 4);
        // Reading slot 4 again returns the state held for it, 1.
        EXPECT_EQ(journal.Current().state, 1);
        journal.Current().state = 13;
        ASSERT_TRUE(journal.UpdateReportSoon());
        journal.Current().state = 18;
        // An immediate write follows a held write to the same slot, and the file ends with 18, not
        // the held 13.
        ASSERT_TRUE(journal.UpdateReport());
        ASSERT_EQ(journal.NextReport(), 5);
        journal.Current().state = 2;
        // This write is only held, so destroying the handle at the closing brace must write it.
        ASSERT_TRUE(journal.UpdateReportSoon());
    }
    // Slot 3 keeps all its bytes, journal number 3 included, because no write touched it.
    EXPECT_EQ(ReadBytes(Data("_SendReport.sms")),
              Journal({{.id = 1, .flags = 0x80, .state = 1},
                       {.id = 2, .journal = 2, .flags = 0x80, .state = 1},
                       {.id = 0, .journal = 3},
                       {.id = 4, .journal = 4, .flags = 0x80, .state = 18},
                       {.id = 5, .journal = 5, .flags = 0x80, .state = 2}})
                  .data());
}

TEST_F(SendReportTest, Version11StatesAreMapped) {
    MakeDataDir();
    struct Mapping {
        // Each row gives the old state, detail and cost, then what opening must turn them into.
        // For example, old state 11 with detail 1 and cost 3 becomes state 2, detail 2 and cost 0,
        // while old states 2 and 0 both become state 1 with detail 1.
        int oldState, oldDetail, oldCost, state, detail, cost;
    } mappings[] = {
        {1, 0, 1, 12, 0, 1}, {3, 4, 1, 13, 4, 1}, {4, 0, 2, 18, 0, 2}, {5, 0, 1, 21, 0, 1},
        {11, 1, 3, 2, 2, 0}, {11, 7, 3, 2, 7, 0}, {2, 5, 1, 1, 1, 1},  {0, 0, 1, 1, 1, 1},
    };
    // The old file is minor 1; the expected file is minor 2 with the same slots mapped.
    Bytes old = Bytes::Header(1, 1, "ONDAPOSTSENDREPORT");
    Bytes expected = Bytes::Header(1, 2, "ONDAPOSTSENDREPORT");
    int id = 1;
    for (const Mapping& m : mappings) {
        old.Append(Slot({.id = id,
                         .journal = id,
                         .state = m.oldState,
                         .detail = m.oldDetail,
                         .label = "x",
                         .cost = m.oldCost,
                         .text = "t"}));
        expected.Append(Slot({.id = id,
                              .journal = id,
                              .state = m.state,
                              .detail = m.detail,
                              .label = "x",
                              .cost = m.cost,
                              .text = "t"}));
        // Each mapping gets its own slot, numbered from 1.
        ++id;
    }
    old.WriteTo(Data("_SendReport.sms"));
    SendReportFile journal;
    // Opening converts the file in place, and closing leaves only the converted form to compare.
    ASSERT_TRUE(journal.OpenSendReport("_SendReport.sms"));
    journal.CloseSendReport();
    EXPECT_EQ(ReadBytes(Data("_SendReport.sms")), expected.data());
    // The unchanged original is kept under a name that carries its old version.
    EXPECT_EQ(ReadBytes(Data("_SendReport.sms-backup v1.1")), old.data());
}

TEST_F(SendReportTest, Version10SlotsAreWidened) {
    MakeDataDir();
    // Old 820-byte slots: label at 36 (40), number at 76 (16), cost at 92, text at 94 (624).
    std::string longText(624, 'T');  // fills the old field without a NUL
    // The first old slot has no final time and state 0, and a byte 0x99 at offset 800, past every
    // old field, that the widened slot must not carry over.
    Bytes waiting(820);
    waiting.I32(0, 1)
        .I32(4, 1)
        .I32(8, 2)
        .I32(12, 31)
        .U64(16, kSept13)
        .U8(32, 0x40)
        .U8(33, 0)
        .I16(34, 0)
        .Text(36, 40, "Martin")
        .Text(76, 16, "+33612345678")
        .I16(92, 3)
        .Text(94, 624, longText.c_str())
        .U8(800, 0x99);
    // The second old slot has a 40-character label that fills its old field without a NUL.
    Bytes delivered(820);
    delivered.I32(0, 2)
        .I32(4, 2)
        .U64(16, kSept13)
        .U64(24, kLaterTime)
        .U8(32, 0x80)
        .U8(33, 1)
        .I16(34, 1)
        .Text(36, 40, std::string(40, 'L').c_str())
        .Text(94, 624, "Salut");
    Bytes old = Bytes::Header(1, 0, "ONDAPOSTSENDREPORT").Append(waiting).Append(delivered);
    old.WriteTo(Data("_SendReport.sms"));

    SendReportFile journal;
    ASSERT_TRUE(journal.OpenSendReport("_SendReport.sms"));
    journal.CloseSendReport();
    // The widened text field keeps room for its NUL, so one character of the full old text is
    // lost, leaving 623.
    std::string cutText(623, 'T');
    // The 40-character label fits whole in the 60-byte field.
    std::string label(40, 'L');
    // Slot 1 gains a final time equal to its sent time and a detail of 1, and slot 2 keeps its
    // values; both move into the 840-byte layout.
    Bytes expected = Journal({
        {.id = 1,
         .journal = 1,
         .batch = 2,
         .ref = 31,
         .sent = kSept13,
         .final = kSept13,
         .flags = 0x40,
         .state = 0,
         .detail = 1,
         .label = "Martin",
         .number = "+33612345678",
         .cost = 3,
         .text = cutText.c_str()},
        {.id = 2,
         .journal = 2,
         .sent = kSept13,
         .final = kLaterTime,
         .flags = 0x80,
         .state = 1,
         .detail = 1,
         .label = label.c_str(),
         .text = "Salut"},
    });
    EXPECT_EQ(ReadBytes(Data("_SendReport.sms")), expected.data());
    EXPECT_EQ(ReadBytes(Data("_SendReport.sms-backup v1.0")), old.data());
}

TEST_F(SendReportTest, UnreadableJournalsAreRefusedUntouchedAndSayWhy) {
    MakeDataDir();
    struct Case {
        Bytes file;
        OpenFailure failure;
    };
    // Minors 3 and 9 are unknown; a different name in the header makes the file damaged, and so do
    // 71 bytes, one short of a header.
    const Case cases[] = {
        {Journal({{.id = 1}}, 3), OpenFailure::UnknownVersion},
        {Journal({{.id = 1}}, 9), OpenFailure::UnknownVersion},
        {Bytes::Header(1, 2, "ONDAPOSTDIRECTORY").Append(Slot({.id = 1})), OpenFailure::Damaged},
        {Bytes(71), OpenFailure::Damaged},
    };
    for (const Case& c : cases) {
        c.file.WriteTo(Data("_SendReport.sms"));
        SendReportFile journal;
        OpenOutcome outcome;
        EXPECT_FALSE(journal.OpenSendReport("_SendReport.sms", &outcome));
        EXPECT_EQ(outcome.failure, c.failure);
        // A refused file is left byte for byte as it was.
        EXPECT_EQ(ReadBytes(Data("_SendReport.sms")), c.file.data());
    }
    // Only the journal is in the directory, so no refusal made a backup.
    EXPECT_EQ(Names(DataDir()).size(), 1u);
    // A handle that never opened anything reads nothing and writes nothing.
    SendReportFile journal;
    EXPECT_EQ(journal.NextReport(), 0);
    EXPECT_FALSE(journal.AppendReport());
    EXPECT_FALSE(journal.UpdateReport());

    // A 1.1 journal whose backup name is taken is not converted; both stay as they were.
    Bytes older = Journal({{.id = 1, .state = 1}}, 1);
    Bytes earlier = Bytes(100).Text(0, 100, "an earlier backup");
    older.WriteTo(Data("_SendReport.sms"));
    earlier.WriteTo(Data("_SendReport.sms-backup v1.1"));
    OpenOutcome outcome;
    // The conversion needs the backup name, which another file already holds, so the open stops
    // before changing either file.
    EXPECT_FALSE(journal.OpenSendReport("_SendReport.sms", &outcome));
    EXPECT_EQ(outcome.failure, OpenFailure::BackupExists);
    // The outcome also reports the version it found.
    EXPECT_EQ(outcome.version, (FileVersion{1, 1}));
    EXPECT_EQ(ReadBytes(Data("_SendReport.sms")), older.data());
    EXPECT_EQ(ReadBytes(Data("_SendReport.sms-backup v1.1")), earlier.data());

    fs::remove(Data("_SendReport.sms"));
    EXPECT_FALSE(journal.OpenSendReport("_SendReport.sms", &outcome));
    // A journal that does not exist is reported as Missing.
    EXPECT_EQ(outcome.failure, OpenFailure::Missing);
}

TEST(StateTest, Finality) {
    for (int state : {1, 2, 3, 99}) {
        EXPECT_EQ(FinalityOfState(state), StateFinality::Final) << state;
    }
    for (int state : {12, 13, 18, 19, 21}) {
        EXPECT_EQ(FinalityOfState(state), StateFinality::NotFinal) << state;
    }
    // Unknown is its own answer, apart from NotFinal: old codes such as 4 and 11 from the 1.1
    // mapping land here.
    for (int state : {0, 4, 11, 100}) {
        EXPECT_EQ(FinalityOfState(state), StateFinality::Unknown) << state;
    }
}

}  // namespace
