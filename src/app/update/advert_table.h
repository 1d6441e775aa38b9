// The adverts of the banner under the pages: the table read from the Banners file for the
// current language, and the choice of the advert to show at each page change.
//
// Twenty slots, one per advert number. An advert is taken when it names a picture and a link,
// has a weight above 0 and is in the current language. Without any, the table holds the
// built-in advert (picture "#147", the gateway's international site). A choice draws among the
// adverts: one of weight 2 or more is always accepted, one of weight 1 about half the time, and
// the advert shown last is never shown twice in a row when there are two or more.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "data/runtime/banners_file.h"
#include "data/runtime/runtime_paths.h"

namespace ondapost::app {

inline constexpr char kBuiltInAdvertPicture[] = "#147";

struct AdvertSlot {
    char picture[100] = {};  // "RuntimeImg/<name>", an "http://" address, or "#<resource id>"
    char link[100] = {};
    std::int16_t weight = 0;  // 0: empty
};

class AdvertTable {
  public:
    // `seed` 0 seeds from the clock.
    explicit AdvertTable(std::string bannersPath = data::kBannersFilePath, unsigned seed = 0);

    // Rebuilds the table for the language (9 English, 12 French).
    void LoadAdverts(int languageId);
    // Picks the next advert; false when there is none to show.
    bool ChooseAdvert();

    int count() const { return count_; }
    int current() const { return current_; }
    const AdvertSlot& slot(int index) const { return slots_[static_cast<std::size_t>(index)]; }
    // The advert shown; null before the first choice.
    const AdvertSlot* Current() const;

    // The picture file of a slot, relative to the program folder; empty for the built-in
    // picture, an address, or a name that would leave the pictures folder.
    static std::filesystem::path PictureFile(const AdvertSlot& slot);
    // The resource id of a built-in picture ("#147" gives 147); 0 otherwise.
    static int PictureResource(const AdvertSlot& slot);
    // The same picture drawn at twice the size for screens of two device pixels per pixel:
    // "<name>@2x.png" beside it. A runtime update that replaces a picture removes it.
    static std::filesystem::path DoubleSizePicture(const std::filesystem::path& picture);
    // The link, when it is one a click may open (http or https); empty otherwise.
    static std::string OpenableLink(const AdvertSlot& slot);

  private:
    std::string bannersPath_;
    std::array<AdvertSlot, data::kMaxAdvertSlots> slots_{};
    int count_ = 0;     // filled slots
    int current_ = -1;  // index of the slot shown
    std::minstd_rand random_;
};

}  // namespace ondapost::app
