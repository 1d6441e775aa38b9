/*
 * Reads the list of downloadable files and decides where each download is stored. Children of each
 * File element are matched by name, a later duplicate overwriting an earlier one.
 */
#include "data/runtime/master_file.h"

#include <cstring>

#include "data/runtime/runtime_values.h"
#include "data/xml/xml_tree.h"
#include "platform/bounded_text.h"

using namespace ondapost::platform;

namespace ondapost::data {

std::optional<std::vector<MasterFileEntry>> ReadMasterFile(const char* path) {
    CXMLTree tree;
    if (!tree.LoadFile(path)) {
        return std::nullopt;
    }
    std::vector<MasterFileEntry> entries;
    for (const XMLElement* file = tree.Find("MasterFile/File"); file != nullptr;
         file = tree.FindNext()) {
        MasterFileEntry entry;
        for (const XMLElement* child = file->firstChild; child; child = child->nextSibling) {
            if (child->name == "FILENUMBER") {
                entry.number = ReadInteger(child->value);
            } else if (child->name == "FILENAME") {
                // strlen stops at the first NUL of the value, so only that part is compared with
                // what CopyBounded reports having copied.
                entry.nameTooLong =
                    CopyBounded(entry.name, child->value) < std::strlen(child->value.c_str());
            } else if (child->name == "LASTVERSION") {
                entry.lastVersion = ReadInteger(child->value);
            }
        }
        if (entry.number > 0 && entry.lastVersion > 0 && entry.name[0] != '\0') {
            entries.push_back(entry);
        }
    }
    return entries;
}

std::string MasterFileStoragePath(std::string_view name) {
    constexpr std::size_t kMaxPath = 99;
    std::string path;
    // An empty name also gets the folder prefix, which yields the folder path itself.
    if (name.empty() || (name[0] != '\\' && name[0] != '/')) {
        path = kRuntimeResFolder;
    }
    path.append(name);
    for (char& c : path) {
        if (c == '\\') {
            c = '/';
        }
    }
    // The cut applies after "\" is turned into "/": "\data\x.sms" becomes "/data/x.sms", while
    // "x.sms" is placed under kRuntimeResFolder.
    if (path.size() > kMaxPath) {
        path.resize(kMaxPath);
    }
    return path;
}

}  // namespace ondapost::data
