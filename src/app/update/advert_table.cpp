/*
 * Holds banner adverts read from the Banners file, one slot per advert number, and picks one to
 * show at each call of ChooseAdvert. LoadAdverts must run first: it clears the table, files each
 * usable entry in the slot of its number, and falls back to a single built-in advert. ChooseAdvert
 * starts at a random filled slot and walks forward until one is accepted, keeping it in current_
 * for Current and for the next choice. The static helpers turn a slot into a picture file, a
 * resource id or an openable address.
 */
#include "app/update/advert_table.h"

#include <chrono>
#include <cstring>
#include <string_view>

#include "data/runtime/runtime_values.h"
#include "platform/bounded_text.h"
#include "transport/http/web_site.h"

using namespace ondapost::data;
using namespace ondapost::transport;

namespace ondapost::app {
namespace {

// Beyond this many refused draws the next advert that is not the current one is taken, so a
// choice always ends.
constexpr int kMaxDraws = 1000;

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Mixes the tick counts of both clocks; used only when the caller passes seed 0.
unsigned ClockSeed() {
    return static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                 std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

AdvertTable::AdvertTable(std::string bannersPath, unsigned seed)
    : bannersPath_(std::move(bannersPath)), random_(seed != 0 ? seed : ClockSeed()) {}

void AdvertTable::LoadAdverts(int languageId) {
    // Resetting current_ to -1 makes Current return null until the next choice, and leaves every
    // advert open to the first choice.
    slots_ = {};
    count_ = 0;
    current_ = -1;
    for (const AdvertEntry& entry : ReadAdvertEntries(bannersPath_.c_str())) {
        if (entry.picture[0] == '\0' || entry.link[0] == '\0' || entry.weight <= 0 ||
            entry.language != languageId) {
            continue;
        }
        // Advert numbers count from 1: number 1 fills slots_[0].
        AdvertSlot& slot = slots_[static_cast<std::size_t>(entry.number - 1)];
        // A number given twice keeps its later advert; count counts filled slots.
        if (slot.weight == 0)
            ++count_;
        const std::string_view picture = entry.picture;
        // An address is kept as it is; any other name gets the runtime image folder in front,
        // which PictureFile later checks for.
        if (StartsWith(picture, "http://"))
            platform::CopyBounded(slot.picture, picture);
        else
            platform::CopyBounded(slot.picture,
                                  std::string(kRuntimeImgFolder) + std::string(picture));
        platform::CopyBounded(slot.link, entry.link);
        // The weight is capped to fit int16_t: 40000 is stored as 32767.
        slot.weight = static_cast<std::int16_t>(std::min(entry.weight, 0x7FFF));
    }
    // The built-in advert's picture "#147" is read by PictureResource; its link is
    // GatewayWebSite(0) with a trailing slash.
    if (count_ == 0) {
        platform::CopyBounded(slots_[0].picture, kBuiltInAdvertPicture);
        platform::CopyBounded(slots_[0].link, GatewayWebSite(0) + "/");
        slots_[0].weight = 1;
        count_ = 1;
    }
}

bool AdvertTable::ChooseAdvert() {
    if (count_ == 0)
        return false;
    // i is a rank among filled slots, not a slot index: with 3 filled slots it is 1, 2 or 3.
    int i = static_cast<int>(random_() % static_cast<unsigned>(count_)) + 1;
    int chosen = -1;
    for (int draw = 0; chosen < 0; ++draw) {
        // The slot of the i-th advert, counting filled slots in index order.
        int found = -1;
        for (int index = 0, seen = 0; index < kMaxAdvertSlots; ++index) {
            // seen counts filled slots only, so gaps left by numbers missing from the file are
            // skipped.
            if (slots_[static_cast<std::size_t>(index)].weight > 0 && ++seen == i) {
                found = index;
                break;
            }
        }
        const AdvertSlot& slot = slots_[static_cast<std::size_t>(found)];
        // Weight 2 or more always passes; weight 1 passes when the draw is 51 to 99, 49 values of
        // 100. After kMaxDraws draws any advert passes.
        bool accepted = draw >= kMaxDraws || slot.weight > 1 || random_() % 100 > 50;
        // The advert shown last is refused whenever another exists, even past kMaxDraws.
        if (accepted && found == current_ && count_ != 1)
            accepted = false;
        if (accepted)
            chosen = found;
        else
            i = i % count_ + 1;
    }
    current_ = chosen;
    return slots_[static_cast<std::size_t>(chosen)].weight > 0;
}

const AdvertSlot* AdvertTable::Current() const {
    return current_ >= 0 && current_ < kMaxAdvertSlots ? &slots_[static_cast<std::size_t>(current_)]
                                                       : nullptr;
}

std::filesystem::path AdvertTable::PictureFile(const AdvertSlot& slot) {
    const std::string_view picture = slot.picture;
    const std::string_view folder = kRuntimeImgFolder;
    // Pictures outside the runtime folder, such as addresses and "#" resources, have no file.
    if (!StartsWith(picture, folder))
        return {};
    const std::string_view name = picture.substr(folder.size());
    // The name comes from a downloaded file: it may not leave the pictures folder.
    if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\") != name.npos)
        return {};
    return std::filesystem::path(std::string(picture));
}

int AdvertTable::PictureResource(const AdvertSlot& slot) {
    if (slot.picture[0] != '#')
        return 0;
    // Any id at or below 0 is returned as 0, so it never names a resource.
    const int id = ReadInteger(slot.picture + 1);
    return id > 0 ? id : 0;
}

std::string AdvertTable::OpenableLink(const AdvertSlot& slot) {
    const std::string_view link = slot.link;
    if (StartsWith(link, "http://") || StartsWith(link, "https://"))
        return std::string(link);
    return {};
}

std::filesystem::path AdvertTable::DoubleSizePicture(const std::filesystem::path& picture) {
    std::filesystem::path twice = picture;
    twice.replace_filename(picture.stem().string() + "@2x.png");
    return twice;
}

}  // namespace ondapost::app
