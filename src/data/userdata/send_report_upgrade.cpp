// Converters of the journal's versions 1.0 (820-byte slots) and 1.1 (former state codes).
#include <cstring>
#include <vector>

#include "data/userdata/byte_fields.h"
#include "data/userdata/send_report.h"

using namespace ondapost::platform;

namespace ondapost::data {

using namespace userdata;

namespace {

constexpr std::size_t kSlotSize10 = 820;

// Builds a current slot from an 820-byte 1.0 slot. The whole slot is zeroed first, so each text
// field copied into a wider one keeps zero bytes after its text, and the bytes 1.0 had no place
// for stay zero.
void ConvertSlot10(const std::uint8_t* old, std::uint8_t* slot) {
    std::memset(slot, 0, kSendReportEntrySize);
    std::memcpy(slot, old, 36);  // numbers, times, flags, state, detail
    CopyBounded(slot + 36, 60, FieldText(old + 36, 40));
    CopyBounded(slot + 96, 17, FieldText(old + 76, 16));
    std::memcpy(slot + 114, old + 92, 2);
    CopyBounded(slot + 116, 624, FieldText(old + 94, 624));
    // Only slots whose byte 33 is zero change further; the others keep what their first 36 bytes
    // held.
    if (old[33] == 0) {
        std::memcpy(slot + 24, old + 16, 8);  // final time = sent time
        PutI16(slot + 34, 1);
    }
}

// A 1.1 slot already has the current size: it is copied whole, and only the code at byte 33 is
// mapped. A code not listed becomes 1, with 1 in the int16 at 34.
void ConvertSlot11(const std::uint8_t* old, std::uint8_t* slot) {
    std::memcpy(slot, old, kSendReportEntrySize);
    switch (old[33]) {
        case 1:
            slot[33] = 12;
            break;
        case 3:
            slot[33] = 13;
            break;
        case 4:
            slot[33] = 18;
            break;
        case 5:
            slot[33] = 21;
            break;
        // Code 11 also clears the int16 at 114 and turns a 1 at 34 into 2; any other value there
        // is kept.
        case 11:
            slot[33] = 2;
            PutI16(slot + 114, 0);
            if (GetI16(old + 34) == 1) {
                PutI16(slot + 34, 2);
            }
            break;
        default:
            slot[33] = 1;
            PutI16(slot + 34, 1);
            break;
    }
}

}  // namespace

bool SendReportFormat::Upgrade(FileVersion version, DataFile& from, DataFile& to) const {
    if (!CanUpgrade(version)) {
        return false;
    }
    bool from10 = version == FileVersion{1, 0};
    std::size_t oldSize = from10 ? kSlotSize10 : kSendReportEntrySize;
    auto header = MakeFileHeader(kSendReportKeyword, kSendReportVersion);
    if (!to.Write(0, header.data(), header.size())) {
        return false;
    }
    std::int64_t size = from.Size();
    // Only whole old slots are converted. With 2 slots of 820 bytes and 100 bytes more after the
    // header, count is 2 and the 100 bytes are dropped.
    std::int64_t count = size < static_cast<std::int64_t>(kFileHeaderSize)
                             ? 0
                             : (size - static_cast<std::int64_t>(kFileHeaderSize)) /
                                   static_cast<std::int64_t>(oldSize);
    std::vector<std::uint8_t> old(oldSize);
    std::vector<std::uint8_t> out;
    std::uint8_t slot[kSendReportEntrySize];
    std::uint64_t written = kFileHeaderSize;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!from.ReadExact(kFileHeaderSize + static_cast<std::uint64_t>(i) * oldSize, old.data(),
                            oldSize)) {
            return false;
        }
        if (from10) {
            ConvertSlot10(old.data(), slot);
        } else {
            ConvertSlot11(old.data(), slot);
        }
        out.insert(out.end(), slot, slot + sizeof slot);
        // Converted slots are gathered and written in batches of at least 256 KiB; `written` holds
        // the offset where the next batch goes.
        if (out.size() >= 256 * 1024) {
            if (!to.Write(written, out.data(), out.size())) {
                return false;
            }
            written += out.size();
            out.clear();
        }
    }
    return out.empty() || to.Write(written, out.data(), out.size());
}

}  // namespace ondapost::data
