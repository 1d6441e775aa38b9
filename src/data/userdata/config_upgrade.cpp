// Converters of the configuration file's older versions (1.0 and 1.1), both one 664-byte record.
#include <cstring>

#include "data/userdata/byte_fields.h"
#include "data/userdata/config_file.h"

using namespace ondapost::platform;

namespace ondapost::data {

using namespace userdata;

namespace {

// Both older versions are read as this many bytes right after the file header; a shorter file
// makes Upgrade fail.
constexpr std::size_t kOldRecordSize = 664;

// Lays a 1.1 record over the image: bytes 0-607 stay in place, the fifteen 2-byte values at old
// 198-227 become three 4-byte values at 608-619 and twelve 2-byte values at 620-643, later blocks
// move to 644, 656 and 844, and bytes from 1084 on are zeroed.
void ConvertFrom11(const std::uint8_t* old, std::uint8_t* image) {
    std::memcpy(image, old, 608);
    std::int16_t small[15];
    for (int i = 0; i < 15; ++i) {
        small[i] = GetI16(old + 198 + 2 * i);
    }
    for (int i = 0; i < 3; ++i) {
        PutI32(image + 608 + 4 * i, small[i]);
    }
    for (int i = 0; i < 12; ++i) {
        PutI16(image + 620 + 2 * i, small[3 + i]);
    }
    std::memcpy(image + 644, old + 228, 12);
    // These 186 bytes end at old 425, so image 840-841 receive the two bytes replaced next.
    std::memcpy(image + 656, old + 240, 186);
    // Old bytes 424-425 are the start of the country code (moved below), not an access point
    // index: a copied "32" would make index 12851. Start again from the first access point.
    PutI16(image + 840, 0);
    std::memset(image + 842, 0, 2);
    std::memcpy(image + 844, old + 424, 240);
    std::memset(image + 1084, 0, kAppConfigSize - 1084);
}

// Each old text passes through FieldText into a field at least one byte wider (20 into 21, 50 into
// 51, 15 into 17); bytes not written here keep the defaults Upgrade encoded first.
void ConvertFrom10(const std::uint8_t* old, std::uint8_t* image) {
    CopyBounded(image + 0, 21, FieldText(old + 0, 20));
    CopyBounded(image + 21, 21, FieldText(old + 20, 20));
    CopyBounded(image + 42, 21, FieldText(old + 40, 20));
    // The password is already scrambled the same way: its bytes move as they are.
    std::memcpy(image + 63, old + 60, 10);
    image[73] = 0;
    CopyBounded(image + 74, 21, FieldText(old + 70, 20));
    CopyBounded(image + 95, 51, FieldText(old + 90, 50));
    CopyBounded(image + 146, 17, FieldText(old + 140, 16));
    CopyBounded(image + 163, 17, FieldText(old + 156, 16));
    CopyBounded(image + 180, 17, FieldText(old + 172, 16));
    CopyBounded(image + 197, 10, FieldText(old + 188, 9));
    // Copied unchanged, whereas the 1.1 converter builds these 36 bytes from 30 old ones.
    std::memcpy(image + 608, old + 198, 36);
    std::memcpy(image + 644, old + 228, 12);
    std::memcpy(image + 656, old + 240, 2);
    CopyBounded(image + 788, 30, FieldText(old + 372, 29));
    CopyBounded(image + 818, 5, FieldText(old + 402, 4));
    CopyBounded(image + 823, 17, FieldText(old + 407, 15));
    // A zero first byte marks an empty old field, which gets a fixed text instead.
    if (old[424] == 0) {
        CopyBounded(image + 844, 5, "33");
    } else {
        CopyBounded(image + 844, 5, FieldText(old + 424, 4));
    }
    image[900] = old[448];
    CopyBounded(image + 901, 4, FieldText(old + 449, 3));
    image[742] = 0;
}

}  // namespace

bool ConfigFormat::CanUpgrade(FileVersion version) const {
    return version == FileVersion{1, 0} || version == FileVersion{1, 1};
}

bool ConfigFormat::Upgrade(FileVersion version, DataFile& from, DataFile& to) const {
    std::uint8_t old[kOldRecordSize];
    if (!CanUpgrade(version) || !from.ReadExact(kFileHeaderSize, old, sizeof old)) {
        return false;
    }
    AppConfig defaults;
    ClearAppConfig(defaults, address_);
    std::uint8_t image[kFileHeaderSize + kAppConfigSize];
    auto header = MakeFileHeader(kConfigKeyword, kConfigVersion);
    std::memcpy(image, header.data(), header.size());
    std::uint8_t* record = image + kFileHeaderSize;
    EncodeAppConfig(defaults, record);
    if (version == FileVersion{1, 1}) {
        ConvertFrom11(old, record);
    } else {
        ConvertFrom10(old, record);
    }
    // Both converters fill the two bytes at 656; any value but 1 or 2 becomes 1.
    std::int16_t transport = GetI16(record + 656);
    if (transport != 1 && transport != 2) {
        PutI16(record + 656, 1);
    }
    return to.Write(0, image, sizeof image);
}

}  // namespace ondapost::data
