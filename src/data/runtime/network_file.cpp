/*
 * Reads the gateway address, port, Teletel access points and version from the network file, and
 * applies them to a gateway slot. ReadNetworkFile records in flags what was present;
 * ApplyNetworkGateway then chooses from those flags between the defaults, the file's values and
 * the slot's own values.
 */
#include "data/runtime/network_file.h"

#include "data/runtime/runtime_values.h"
#include "data/xml/xml_tree.h"
#include "platform/bounded_text.h"

using namespace ondapost::platform;

namespace ondapost::data {

namespace {

TeletelAccessPoint ReadAccessPoint(const XMLElement& reference) {
    TeletelAccessPoint point;
    for (const XMLElement* child = reference.firstChild; child; child = child->nextSibling) {
        if (child->name == "VAPNUMBER") {
            CopyBounded(point.number, child->value);
        } else if (child->name == "VIDEOTEXPROMPT") {
            CopyBounded(point.prompt, child->value);
        } else if (child->name == "VIDEOTEXCODE") {
            CopyBounded(point.code, child->value);
        }
    }
    return point;
}

}  // namespace

NetworkFile ReadNetworkFile(const char* path) {
    NetworkFile file;
    CXMLTree tree;
    if (!tree.LoadFile(path)) {
        return file;
    }
    // Set as soon as the file loads, so a file lacking both address and port still counts as
    // loaded and leaves the slot's values in place.
    file.loaded = true;
    if (const XMLElement* address = tree.Find("NETWORKFILE/IPADDRESS");
        address != nullptr && !address->value.empty()) {
        file.hasAddress = true;
        CopyBounded(file.address, address->value);
    }
    if (const XMLElement* port = tree.Find("NETWORKFILE/IPPORT")) {
        file.hasPort = true;
        file.port = ReadInteger(port->value);
    }
    // Elements without children are skipped and do not count toward the kMaxAccessPoints limit.
    for (const XMLElement* reference = tree.Find("NETWORKFILE/VAPREFERENCE");
         reference != nullptr && file.accessPointCount < kMaxAccessPoints;
         reference = tree.FindNext()) {
        if (reference->firstChild != nullptr) {
            file.accessPoints[file.accessPointCount++] = ReadAccessPoint(*reference);
        }
    }
    if (const XMLElement* version = tree.Find("*/FILEVERSION")) {
        file.fileVersion = ReadInteger(version->value);
    }
    return file;
}

void ApplyNetworkGateway(const NetworkFile& file, char* host, std::size_t hostSize, int* port) {
    if (!file.loaded) {
        CopyBounded(host, hostSize, kDefaultGatewayHost);
        *port = kDefaultGatewayPort;
        return;
    }
    if (file.hasAddress) {
        CopyBounded(host, hostSize, file.address);
    }
    // Example: a port read as 0 or 70000 is ignored and the slot keeps its port; 8080 replaces it.
    if (file.hasPort && file.port > 0 && file.port <= kMaxGatewayPort) {
        *port = file.port;
    }
}

}  // namespace ondapost::data
