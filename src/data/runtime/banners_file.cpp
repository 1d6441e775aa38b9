/*
 * Reads the advert banner entries from a runtime XML file. Each AdvertNumber element gives the
 * slot number from its value and the rest from its named children; a child given twice keeps its
 * later value, and the text fields are cut to their arrays.
 */
#include "data/runtime/banners_file.h"

#include "data/runtime/runtime_values.h"
#include "data/xml/xml_tree.h"
#include "platform/bounded_text.h"

using namespace ondapost::platform;

namespace ondapost::data {

std::vector<AdvertEntry> ReadAdvertEntries(const char* path) {
    std::vector<AdvertEntry> entries;
    CXMLTree tree;
    if (!tree.LoadFile(path)) {
        return entries;
    }
    for (const XMLElement* advert = tree.Find("AdvertFile/AdvertNumber"); advert != nullptr;
         advert = tree.FindNext()) {
        AdvertEntry entry;
        entry.number = ReadInteger(advert->value);
        // A number below 1 ends the walk: entries after it are not read, even valid ones.
        if (entry.number < 1) {
            break;
        }
        if (entry.number > kMaxAdvertSlots) {
            continue;
        }
        for (const XMLElement* child = advert->firstChild; child; child = child->nextSibling) {
            if (child->name == "ADVERTFILE") {
                CopyBounded(entry.picture, child->value);
            } else if (child->name == "ADVERTURL") {
                CopyBounded(entry.link, child->value);
            } else if (child->name == "ADVERTWEIGHT") {
                entry.weight = ReadInteger(child->value);
            } else if (child->name == "ADVERTLANGUAGE") {
                entry.language = ReadInteger(child->value);
            }
        }
        entries.push_back(entry);
    }
    return entries;
}

}  // namespace ondapost::data
