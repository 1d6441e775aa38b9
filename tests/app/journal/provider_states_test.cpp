// A provider's receipts and query answers in the journal: parts folded into one entry, the
// SMSC's error kept beside it, a slot used again never touched.
#include "app/journal/provider_states.h"

#include <gtest/gtest.h>

#include "app/journal/journal_file.h"
#include "app/support/flow_fixture.h"
#include "data/userdata/user_data_path.h"

namespace ondapost::app {
namespace {

using data::SendReportEntry;
using data::SendReportFile;
using data::SmppEntryKey;
using data::SmppIdFile;
using data::SmppIdRecord;
using data::SmppPart;
using data::SmppPartState;
using S = SmppPartState;

// Each case lists the states of one message's parts and the journal state they fold into; most
// cases share the three named results, and the lost and unknown cases end final with values of
// their own.
TEST(ProviderStates, PartsFoldIntoOneJournalState) {
    struct Case {
        const char* name;
        std::vector<S> parts;
        ProviderJournalState expected;
    };
    // The third member is false only in this transit result, and only cases with a pending part
    // and no failed, lost or unknown part fold into it.
    const ProviderJournalState transit{18, 0, false};
    const ProviderJournalState delivered{1, 0, true};
    const ProviderJournalState failed{2, 2, true};
    // The cases show an order of rules: any undeliverable, expired, rejected or deleted part makes
    // the message failed even with other parts pending or lost; otherwise a lost part gives the
    // lost result; delivered needs every part delivered.
    const Case cases[] = {
        {"one pending", {S::Pending}, transit},
        {"one delivered", {S::Delivered}, delivered},
        {"every part delivered", {S::Delivered, S::Delivered, S::Delivered}, delivered},
        {"one part still pending", {S::Delivered, S::Pending}, transit},
        {"failed as soon as one fails", {S::Pending, S::Undeliverable, S::Pending}, failed},
        {"expired", {S::Expired}, failed},
        {"rejected", {S::Delivered, S::Rejected}, failed},
        {"deleted", {S::Deleted}, failed},
        {"a lost part: unknown, final", {S::Delivered, S::Lost}, {99, 22, true}},
        {"a failure outweighs a loss", {S::Lost, S::Expired}, failed},
        {"unknown to the SMSC", {S::Unknown}, {99, 2, true}},
    };
    // Every part gets the same id and an empty error, so only the list of states can change the
    // result.
    for (const Case& c : cases) {
        std::vector<SmppPart> parts;
        for (const S state : c.parts)
            parts.push_back({"id", state, ""});
        EXPECT_EQ(JournalStateOfParts(parts), c.expected) << c.name;
    }
}

TEST(ProviderStates, ReceiptsAndQueryAnswersGiveThePartState) {
    using protocol::smpp::Receipt;
    using protocol::smpp::ReceiptState;
    struct Case {
        const char* stat;
        ReceiptState state;
        S expected;
    };
    // The stat text decides when it is one the SMSC sends: DELETED and UNKNOWN give their own part
    // states although the state field says failed or pending. An empty stat, as when only the
    // message_state TLV came, and a stat no SMSC sends, such as LOST, fall back to the state
    // field.
    const Case cases[] = {
        {"DELIVRD", ReceiptState::kDelivered, S::Delivered},
        {"UNDELIV", ReceiptState::kFailed, S::Undeliverable},
        {"DELETED", ReceiptState::kFailed, S::Deleted},
        {"EXPIRED", ReceiptState::kExpired, S::Expired},
        {"REJECTD", ReceiptState::kRejected, S::Rejected},
        {"ENROUTE", ReceiptState::kPending, S::Pending},
        {"ACCEPTD", ReceiptState::kPending, S::Pending},
        {"UNKNOWN", ReceiptState::kPending, S::Unknown},
        {"", ReceiptState::kFailed, S::Undeliverable},  // from the message_state TLV alone
        {"", ReceiptState::kDelivered, S::Delivered},
        {"LOST", ReceiptState::kPending, S::Pending},  // our own word is no SMSC's
    };
    for (const Case& c : cases) {
        Receipt receipt;
        receipt.stat = c.stat;
        receipt.state = c.state;
        EXPECT_EQ(PartStateOfReceipt(receipt), c.expected) << c.stat;
    }
    // The message_state values one to eight each map to a part state; 1 and 6 both give Pending.
    const std::pair<std::uint8_t, S> states[] = {
        {1, S::Pending},       {2, S::Delivered}, {3, S::Expired}, {4, S::Deleted},
        {5, S::Undeliverable}, {6, S::Pending},   {7, S::Unknown}, {8, S::Rejected},
    };
    for (const auto& [value, expected] : states) {
        S state = S::Lost;
        EXPECT_TRUE(PartStateOfMessageState(value, &state));
        EXPECT_EQ(state, expected) << int{value};
    }
    // Values outside one to eight return false and leave the output as it was, which the Lost seed
    // shows after two refusals in a row.
    S state = S::Lost;
    EXPECT_FALSE(PartStateOfMessageState(0, &state));
    EXPECT_FALSE(PartStateOfMessageState(9, &state));
    EXPECT_EQ(state, S::Lost);

    // Dates read as YYMMDDhhmm in local time with optional seconds: 2612241830 gives 24 December
    // 2026 at 18:30:00, 261224183015 adds 15 seconds, and the longer form gives the same time as
    // the twelve-digit one.
    EXPECT_EQ(ProviderDateOf("2612241830"), data::FileTimeFromLocal({2026, 12, 24, 18, 30, 0, 0}));
    EXPECT_EQ(ProviderDateOf("261224183015"),
              data::FileTimeFromLocal({2026, 12, 24, 18, 30, 15, 0}));
    EXPECT_EQ(ProviderDateOf("261224183015000+"),
              data::FileTimeFromLocal({2026, 12, 24, 18, 30, 15, 0}));
    // Fewer than ten digits, month 13 or hour 99 all give zero rather than a clamped or partial
    // date.
    EXPECT_EQ(ProviderDateOf("26122418"), 0U);
    EXPECT_EQ(ProviderDateOf("2613241830"), 0U);
    EXPECT_EQ(ProviderDateOf("2612249930"), 0U);
}

class ProviderJournalTest : public FlowTest {
  protected:
    // A journal entry for `number`, sent as `parts` parts with those ids.
    SmppEntryKey AddEntry(const char* number, const std::vector<std::string>& partIds) {
        SendReportFile report;
        QString problem;
        EXPECT_TRUE(OpenOrCreateJournal(report, &problem));
        // The reserved slot number becomes the journal number, and adding it to the sent time
        // gives each entry of a test its own time, so keys made of number and time differ.
        const std::int32_t journal = report.ReserveSlot();
        SendReportEntry& entry = report.Current();
        entry = SendReportEntry{};
        entry.journalNumber = journal;
        entry.sentTime = data::LocalFileTimeNow() + static_cast<data::FileTime>(journal);
        entry.state = kProviderStateInTransit;
        std::snprintf(entry.recipientNumber, sizeof entry.recipientNumber, "%s", number);
        EXPECT_TRUE(report.AppendReport());
        // The ids record is keyed by journal number and sent time together; each part starts
        // pending with no error, matching the in-transit entry.
        SmppIdRecord record{{journal, entry.sentTime}, {}};
        for (const std::string& id : partIds)
            record.parts.push_back({id, S::Pending, ""});
        SmppIdFile ids;
        EXPECT_EQ(ids.Load(data::UserDataPath(data::kSmppIdsFileName)), data::SmppIdsLoad::Ok);
        EXPECT_TRUE(ids.Put(record));
        return record.key;
    }

    // Applies a receipt for `id` as the program does, with the files opened afresh.
    PartUpdateOutcome Receive(const std::string& id, const char* stat, const char* error,
                              std::vector<FinishedMessage>* finished) {
        // The receipt is built as a listener would build it: its state comes from the stat text
        // through StateOfStat, and its done date is fixed so the final time can be checked.
        protocol::smpp::Receipt receipt;
        receipt.messageId = id;
        receipt.stat = stat;
        protocol::smpp::StateOfStat(stat, &receipt.state);
        receipt.errorCode = error;
        receipt.doneDate = "2612241830";
        // Both files are loaded afresh on each call, so every receipt sees only what the previous
        // one wrote to disk.
        SmppIdFile ids;
        EXPECT_EQ(ids.Load(data::UserDataPath(data::kSmppIdsFileName)), data::SmppIdsLoad::Ok);
        SendReportFile report;
        EXPECT_TRUE(report.OpenSendReport(data::kSendReportFileName));
        PartUpdate update;
        // A receipt that yields no update stops here with NoEntry before either file is written.
        if (!UpdateOfReceipt(receipt, ids, &update))
            return PartUpdateOutcome::NoEntry;
        return ApplyPartUpdate(update, ids, report, finished);
    }

    SendReportEntry Entry(std::int32_t journal) {
        SendReportFile report;
        EXPECT_TRUE(report.OpenSendReport(data::kSendReportFileName));
        EXPECT_EQ(report.ReadReport(journal), journal);
        return report.Current();
    }
    // An absent record comes back empty, so a comparison of its parts fails instead of
    // dereferencing null.
    SmppIdRecord Ids(const SmppEntryKey& key) {
        SmppIdFile ids;
        EXPECT_EQ(ids.Load(data::UserDataPath(data::kSmppIdsFileName)), data::SmppIdsLoad::Ok);
        const SmppIdRecord* record = ids.Find(key);
        return record != nullptr ? *record : SmppIdRecord{};
    }
};

TEST_F(ProviderJournalTest, AMultiPartMessageIsDeliveredWhenEveryPartIsAndFailsAtTheFirstFailure) {
    ASSERT_FALSE(data::CreateDataFolder().empty());
    const SmppEntryKey three = AddEntry("+33611111111", {"a-1", "a-2", "a-3"});
    const SmppEntryKey two = AddEntry("+33622222222", {"b-1", "b-2"});

    std::vector<FinishedMessage> finished;
    // Receipts may come out of order; two delivered parts out of three leave the entry in transit,
    // not final, and add no finished message.
    EXPECT_EQ(Receive("a-2", "DELIVRD", "000", &finished), PartUpdateOutcome::Applied);
    EXPECT_EQ(Receive("a-1", "DELIVRD", "000", &finished), PartUpdateOutcome::Applied);
    EXPECT_EQ(Entry(three.journalNumber).state, kProviderStateInTransit);
    EXPECT_EQ(Entry(three.journalNumber).flags & data::kReportFinal, 0);
    EXPECT_TRUE(finished.empty());
    // The last part makes the entry delivered and final, its final time taken from the receipt's
    // done date, and yields exactly one finished message for its number.
    EXPECT_EQ(Receive("a-3", "DELIVRD", "000", &finished), PartUpdateOutcome::Applied);
    const SendReportEntry delivered = Entry(three.journalNumber);
    EXPECT_EQ(delivered.state, kProviderStateDelivered);
    EXPECT_NE(delivered.flags & data::kReportFinal, 0);
    EXPECT_EQ(delivered.finalTime, data::FileTimeFromLocal({2026, 12, 24, 18, 30, 0, 0}));
    ASSERT_EQ(finished.size(), 1U);
    EXPECT_EQ(finished[0].number, "+33611111111");
    EXPECT_TRUE(finished[0].delivered);
    // The same receipt again changes nothing and tells nothing.
    EXPECT_EQ(Receive("a-3", "DELIVRD", "000", &finished), PartUpdateOutcome::Unchanged);
    EXPECT_EQ(finished.size(), 1U);

    // One undeliverable part out of two finishes the message as failed at once, without waiting
    // for the pending part.
    EXPECT_EQ(Receive("b-2", "UNDELIV", "0x0B", &finished), PartUpdateOutcome::Applied);
    const SendReportEntry failed = Entry(two.journalNumber);
    EXPECT_EQ(failed.state, kProviderStateFailed);
    EXPECT_EQ(failed.detail, kProviderDetailFailed);
    EXPECT_NE(failed.flags & data::kReportFinal, 0);
    ASSERT_EQ(finished.size(), 2U);
    EXPECT_FALSE(finished[1].delivered);
    // The SMSC's error stays with its part; the other part goes on as it stood.
    EXPECT_EQ(Ids(two).parts,
              (std::vector<SmppPart>{{"b-1", S::Pending, ""}, {"b-2", S::Undeliverable, "0x0B"}}));
    // A later delivered receipt for the other part is applied but cannot undo the failure, and no
    // second finished message is added.
    EXPECT_EQ(Receive("b-1", "DELIVRD", "000", &finished), PartUpdateOutcome::Applied);
    EXPECT_EQ(Entry(two.journalNumber).state, kProviderStateFailed) << "a failure stays";
    EXPECT_EQ(finished.size(), 2U);

    // An id that no record holds is reported as NoEntry.
    EXPECT_EQ(Receive("nobody", "DELIVRD", "000", &finished), PartUpdateOutcome::NoEntry);
}

TEST_F(ProviderJournalTest, ASlotUsedAgainIsNeverTouchedAndItsIdsAreDroppedOnRewrite) {
    ASSERT_FALSE(data::CreateDataFolder().empty());
    const SmppEntryKey old = AddEntry("+33611111111", {"old"});
    {
        // The entry is deleted and its slot taken by a message of the operator's gateway.
        SendReportFile report;
        ASSERT_TRUE(report.OpenSendReport(data::kSendReportFileName));
        ASSERT_EQ(report.ReadReport(old.journalNumber), old.journalNumber);
        // Moving the sent time by one changes the second half of the slot's key, so the old ids
        // record no longer matches this slot.
        report.Current().sentTime = old.sentTime + 1;
        report.Current().state = 12;
        ASSERT_TRUE(report.UpdateReport());
    }
    std::vector<FinishedMessage> finished;
    // The receipt reports NoEntry and the slot keeps the state the other message gave it.
    EXPECT_EQ(Receive("old", "DELIVRD", "000", &finished), PartUpdateOutcome::NoEntry);
    EXPECT_EQ(Entry(old.journalNumber).state, 12);

    // Enough superseded lines make a rewrite worth it; it keeps the live entry alone.
    const SmppEntryKey live = AddEntry("+33622222222", {"live"});
    SmppIdFile ids;
    ASSERT_EQ(ids.Load(data::UserDataPath(data::kSmppIdsFileName)), data::SmppIdsLoad::Ok);
    SmppIdRecord record = *ids.Find(live);
    // Seventy writes of the same record each add a line that supersedes the one before; the last
    // error written is 69.
    for (int i = 0; i < 70; ++i) {
        record.parts[0].error = std::to_string(i);
        ASSERT_TRUE(ids.Put(record));
    }
    SendReportFile report;
    ASSERT_TRUE(report.OpenSendReport(data::kSendReportFileName));
    // The rewrite leaves one line: the live record with its newest error, while the old record,
    // whose slot no longer matches, is dropped.
    CompactIdsIfWorth(ids, report);
    SmppIdFile again;
    ASSERT_EQ(again.Load(data::UserDataPath(data::kSmppIdsFileName)), data::SmppIdsLoad::Ok);
    EXPECT_EQ(again.recordLines(), 1U);
    EXPECT_EQ(again.Find(old), nullptr);
    ASSERT_NE(again.Find(live), nullptr);
    EXPECT_EQ(again.Find(live)->parts[0].error, "69");
}

}  // namespace
}  // namespace ondapost::app
