// Converter of the directory's version 1.0: 152-byte slots become 196-byte slots, in order,
// and mobile numbers are put in international form.
#include <cstring>
#include <vector>

#include "data/userdata/byte_fields.h"
#include "data/userdata/directory.h"

using namespace ondapost::platform;

namespace ondapost::data {

using namespace userdata;

namespace {

constexpr std::size_t kOldSlotSize = 152;

}  // namespace

bool DirectoryFormat::Upgrade(FileVersion version, DataFile& from, DataFile& to) const {
    if (!CanUpgrade(version)) {
        return false;
    }
    auto header = MakeFileHeader(kDirectoryKeyword, kDirectoryVersion);
    if (!to.Write(0, header.data(), header.size())) {
        return false;
    }
    std::int64_t size = from.Size();
    std::int64_t count =
        size < static_cast<std::int64_t>(kFileHeaderSize)
            ? 0
            : (size - static_cast<std::int64_t>(kFileHeaderSize)) / std::int64_t{kOldSlotSize};
    std::vector<std::uint8_t> out;
    std::uint8_t old[kOldSlotSize];
    std::uint8_t slot[kDirectoryEntrySize];
    std::uint64_t written = kFileHeaderSize;
    for (std::int64_t i = 0; i < count; ++i) {
        if (!from.ReadExact(kFileHeaderSize + static_cast<std::uint64_t>(i) * kOldSlotSize, old,
                            sizeof old)) {
            return false;
        }
        DirectoryEntry entry{};
        entry.id = GetI32(old + 0);
        CopyBounded(entry.lastName, 21, FieldText(old + 4, 20));
        CopyBounded(entry.firstName, 21, FieldText(old + 24, 20));
        CopyBounded(entry.mobileNumber, 17, FieldText(old + 44, 16));
        CopyBounded(entry.email, 51, FieldText(old + 60, 50));
        CopyBounded(entry.faxNumber, 17, FieldText(old + 110, 16));
        if (entry.id >= 1 && normalize_) {
            // Room for a longer result; one that does not fit the field is not taken (cut, it
            // would name someone else).
            char number[64] = {};
            std::memcpy(number, entry.mobileNumber, sizeof entry.mobileNumber);
            if (normalize_(number, sizeof number) &&
                std::strlen(number) < sizeof entry.mobileNumber) {
                CopyBounded(entry.mobileNumber, number);
            }
        }
        EncodeDirectoryEntry(entry, slot);
        // Counters and the five carried integers move as raw bytes.
        std::memcpy(slot + 172, old + 126, 4);
        std::memcpy(slot + 176, old + 130, 8);
        std::memcpy(slot + 184, old + 140, 12);
        out.insert(out.end(), slot, slot + sizeof slot);
        if (out.size() >= 64 * 1024) {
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
