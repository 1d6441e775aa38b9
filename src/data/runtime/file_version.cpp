/*
 * Loads the file as an XML tree and reads the first FILEVERSION under any root; an unreadable file
 * and a missing element both give 0.
 */
#include "data/runtime/file_version.h"

#include "data/runtime/runtime_values.h"
#include "data/xml/xml_tree.h"

namespace ondapost::data {

int FileVersion(const char* path) {
    CXMLTree tree;
    if (!tree.LoadFile(path)) {
        return 0;
    }
    const XMLElement* version = tree.Find("*/FILEVERSION");
    return version != nullptr ? ReadInteger(version->value) : 0;
}

}  // namespace ondapost::data
