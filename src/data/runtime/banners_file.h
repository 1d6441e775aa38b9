// Banners.sms: the advert banners, one ADVERTNUMBER element each.
#pragma once

#include <vector>

#include "data/runtime/runtime_paths.h"

namespace ondapost::data {

inline constexpr int kMaxAdvertSlots = 20;

// One ADVERTNUMBER element with its children; a missing child reads as empty or 0.
struct AdvertEntry {
    int number = 0;          // slot number, 1 to kMaxAdvertSlots
    char picture[100] = {};  // ADVERTFILE: a name under RuntimeImg/ or an "http://" address
    char link[100] = {};     // ADVERTURL
    int weight = 0;          // ADVERTWEIGHT; used only above 0
    int language = 0;        // ADVERTLANGUAGE: 9 English, 12 French
};

// The "AdvertFile/AdvertNumber" elements in file order: the walk stops at the first number
// below 1, and numbers above kMaxAdvertSlots are skipped. Empty when the file is missing.
std::vector<AdvertEntry> ReadAdvertEntries(const char* path = kBannersFilePath);

}  // namespace ondapost::data
