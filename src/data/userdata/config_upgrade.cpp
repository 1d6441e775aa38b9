// Converters of the configuration file's older versions (1.0 and 1.1), both one 664-byte record.
#include <cstring>

#include "data/userdata/byte_fields.h"
#include "data/userdata/config_file.h"

namespace ondapost::data {

using namespace userdata;

namespace {

constexpr std::size_t kOldRecordSize = 664;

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
    std::memcpy(image + 656, old + 240, 186);
    // Old bytes 424-425 are the start of the country code (moved below), not an access point
    // index: a copied "32" would make index 12851. Start again from the first access point.
    PutI16(image + 840, 0);
    std::memset(image + 842, 0, 2);
    std::memcpy(image + 844, old + 424, 240);
    std::memset(image + 1084, 0, kAppConfigSize - 1084);
}

void ConvertFrom10(const std::uint8_t* old, std::uint8_t* image) {
    MoveText(image + 0, 21, old + 0, 20);
    MoveText(image + 21, 21, old + 20, 20);
    MoveText(image + 42, 21, old + 40, 20);
    // The password is already scrambled the same way: its bytes move as they are.
    std::memcpy(image + 63, old + 60, 10);
    image[73] = 0;
    MoveText(image + 74, 21, old + 70, 20);
    MoveText(image + 95, 51, old + 90, 50);
    MoveText(image + 146, 17, old + 140, 16);
    MoveText(image + 163, 17, old + 156, 16);
    MoveText(image + 180, 17, old + 172, 16);
    MoveText(image + 197, 10, old + 188, 9);
    std::memcpy(image + 608, old + 198, 36);
    std::memcpy(image + 644, old + 228, 12);
    std::memcpy(image + 656, old + 240, 2);
    MoveText(image + 788, 30, old + 372, 29);
    MoveText(image + 818, 5, old + 402, 4);
    MoveText(image + 823, 17, old + 407, 15);
    if (old[424] == 0) {
        MoveText(image + 844, 5, reinterpret_cast<const std::uint8_t*>("33"), 2);
    } else {
        MoveText(image + 844, 5, old + 424, 4);
    }
    image[900] = old[448];
    MoveText(image + 901, 4, old + 449, 3);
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
    std::int16_t transport = GetI16(record + 656);
    if (transport != 1 && transport != 2) {
        PutI16(record + 656, 1);
    }
    return to.Write(0, image, sizeof image);
}

}  // namespace ondapost::data
