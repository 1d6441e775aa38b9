// The send journal, "_SendReport.sms": one 840-byte slot per message and recipient.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "data/userdata/data_file.h"
#include "data/userdata/file_time.h"
#include "data/userdata/slot_index.h"
#include "data/userdata/versioned_file.h"

namespace ondapost::data {

struct SendReportEntry {
    std::int32_t id;             // the slot's own number; below 1 when free
    std::int32_t journalNumber;  // the client reference given to the gateway
    std::int32_t batchNumber;    // 0 for a single message; shared by one batch
    std::int32_t messageRef;     // the gateway's reference; 0 or less: none
    FileTime sentTime;           // local time of the hand-over
    FileTime finalTime;          // time of the final state
    std::uint8_t flags;          // kReport* bits
    std::uint8_t state;          // message state code
    std::int16_t detail;         // the gateway's result or error code
    char recipientLabel[60];
    char recipientNumber[17];
    std::uint8_t reserved113;
    std::int16_t cost;  // credits
    char messageText[624];
    std::uint8_t reserved740[100];
};

inline constexpr std::size_t kSendReportEntrySize = 840;
static_assert(sizeof(SendReportEntry) == kSendReportEntrySize);
static_assert(offsetof(SendReportEntry, journalNumber) == 4);
static_assert(offsetof(SendReportEntry, batchNumber) == 8);
static_assert(offsetof(SendReportEntry, messageRef) == 12);
static_assert(offsetof(SendReportEntry, sentTime) == 16);
static_assert(offsetof(SendReportEntry, finalTime) == 24);
static_assert(offsetof(SendReportEntry, flags) == 32);
static_assert(offsetof(SendReportEntry, state) == 33);
static_assert(offsetof(SendReportEntry, detail) == 34);
static_assert(offsetof(SendReportEntry, recipientLabel) == 36);
static_assert(offsetof(SendReportEntry, recipientNumber) == 96);
static_assert(offsetof(SendReportEntry, reserved113) == 113);
static_assert(offsetof(SendReportEntry, cost) == 114);
static_assert(offsetof(SendReportEntry, messageText) == 116);
static_assert(offsetof(SendReportEntry, reserved740) == 740);

// Option and progress flags of an entry.
inline constexpr std::uint8_t kReportFlash = 0x01;
inline constexpr std::uint8_t kReportMailOnFailure = 0x08;
inline constexpr std::uint8_t kReportMailOnSuccess = 0x10;
inline constexpr std::uint8_t kReportDeferred = 0x20;
inline constexpr std::uint8_t kReportConfidential = 0x40;
inline constexpr std::uint8_t kReportFinal = 0x80;

// Whether a state code is final: codes 1, 2, 3 and 99 are, 12, 13, 18, 19 and 21 are not; for
// any other code the final flag is left as it was.
enum class StateFinality { Final, NotFinal, Unknown };
StateFinality FinalityOfState(int state);

inline constexpr const char kSendReportKeyword[] = "ONDAPOSTSENDREPORT";
inline constexpr FileVersion kSendReportVersion{1, 2};

void EncodeSendReportEntry(const SendReportEntry& entry, std::uint8_t slot[kSendReportEntrySize]);
void DecodeSendReportEntry(const std::uint8_t slot[kSendReportEntrySize], SendReportEntry* entry);

// The journal's format, with the converters from versions 1.0 and 1.1.
class SendReportFormat : public VersionedFormat {
  public:
    const char* Keyword() const override { return kSendReportKeyword; }
    FileVersion Current() const override { return kSendReportVersion; }
    bool CanUpgrade(FileVersion version) const override {
        return version == FileVersion{1, 0} || version == FileVersion{1, 1};
    }
    bool Upgrade(FileVersion version, DataFile& from, DataFile& to) const override;
};

// One use of the journal: the open file and the current entry. What the first scan learns
// (the first free slot, the last batch number) is kept while the file stays open.
class SendReportFile {
  public:
    SendReportFile() = default;
    ~SendReportFile() { FlushUpdates(); }
    SendReportFile(const SendReportFile&) = delete;
    SendReportFile& operator=(const SendReportFile&) = delete;

    // Opens the journal (upgrading an older one); `outcome` (when given) says why it did not
    // open. Only a missing journal may be created with CreateSendReport.
    bool OpenSendReport(const std::string& name, OpenOutcome* outcome = nullptr);
    bool CreateSendReport(const std::string& name);
    void CloseSendReport();
    bool IsOpen() const { return file_.IsOpen(); }
    // The number of slots, live or free: at most that many entries.
    std::int64_t SlotCount() const { return IsOpen() ? slots_.SlotCount() : 0; }

    // The batch number for a new batch: one more than the last batch in the file, or 1.
    std::int32_t NextBatchNumber();
    // The number the next appended entry will get: the first free slot or the one after the
    // last; 0 when the journal is not open. `wholeSlots` (when given) gets the number of whole
    // slots the file held then.
    std::int32_t ReserveSlot(std::int64_t* wholeSlots = nullptr);
    // ReserveSlot for a run that appends entry after entry: right after this handle appended
    // at the end of the file, the slot after that one, without asking the file again. Another
    // writer's entry in between moves AppendReport on to the next free slot, as it does after
    // any reservation.
    std::int32_t ReserveNextSlot();
    // Writes the current entry into that slot, with its number as id, and makes it current.
    // False when it cannot be written (a full disk): the file is left as it was.
    bool AppendReport();
    // The first live entry at slot `n` or after becomes current; its number, or 0.
    std::int32_t ReadReport(std::int32_t n);
    // The next live entry becomes current; its number, or 0 at the end.
    std::int32_t NextReport();
    // Writes the current entry back into its slot (slot 1 when there is no current number).
    bool UpdateReport();
    // Writes the current entry back as UpdateReport does, but may hold its bytes back to
    // write them together with the entries updated after it in the slots that follow: a
    // status refresh of thousands of entries then costs a few writes instead of one each.
    // Nothing is held back longer than 50 ms after the last write; FlushUpdates, closing,
    // and every other call but NextReport write it first. False when a write failed, this
    // entry's or one held back before it.
    bool UpdateReportSoon();
    // Writes what UpdateReportSoon held back; false when that write failed.
    bool FlushUpdates();

    SendReportEntry& Current() { return current_; }
    const SendReportEntry& Current() const { return current_; }
    std::int32_t CurrentNumber() const { return currentNumber_; }

  private:
    struct BatchMemo {
        bool valid = false;
        std::int64_t slotCount = 0;  // slots looked at
        std::int64_t slot = 0;       // last live slot with a positive batch number, 0: none
        std::int32_t batch = 0;
    };

    void Reset();
    // The walk behind ReadReport and NextReport; a walk that finds nothing leaves the current
    // entry and its number as they were, so a later UpdateReport lands where it should.
    std::int32_t NextReportAfter(std::int32_t start);
    bool WriteSlot(std::int64_t n);
    // Looks backwards from slot `from` down to slot `to` + 1 for the last batch.
    bool FindLastBatch(std::int64_t from, std::int64_t to, std::int64_t* slot, std::int32_t* batch);
    void NoteBatchWrite(std::int64_t n, std::int32_t id, std::int32_t batchNumber);

    DataFile file_;
    SlotIndex slots_{file_, kSendReportEntrySize};
    // The slots UpdateReportSoon has not written yet, neighbours from heldFirst_ on.
    std::vector<std::uint8_t> held_;
    std::int64_t heldFirst_ = 0;
    std::chrono::steady_clock::time_point lastWrite_;
    BatchMemo batch_;
    SendReportEntry current_{};
    std::int32_t currentNumber_ = 0;
    std::int64_t walkCount_ = 0;      // slots known to exist during a walk
    std::int64_t appendedAtEnd_ = 0;  // the last append's slot when it grew the file, or 0
};

}  // namespace ondapost::data
