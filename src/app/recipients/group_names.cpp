/*
 * Looks groups up among the group files. GroupNames lists what the enumeration yields.
 * ExistingGroupName and UnreadableGroupName match a name without regard to case among
 * GroupFileNames, the first keeping files that open and the second files that do not.
 */
#include "app/recipients/group_names.h"

#include "app/fields/text_boundary.h"
#include "app/unreadable_file.h"
#include "data/userdata/groups.h"
#include "data/userdata/text_compare.h"

using namespace ondapost::data;

namespace ondapost::app {

QStringList GroupNames() {
    QStringList names;
    GroupFile groups;
    std::string name;
    for (bool found = groups.FirstGroup(&name); found; found = groups.NextGroup(&name)) {
        names.append(FromWindows1252(name));
    }
    // The search is ended after the loop, whether or not any group was found.
    groups.EndGroupSearch();
    return names;
}

std::string ExistingGroupName(const std::string& name, const std::string& except) {
    if (name.empty()) {
        return {};
    }
    std::string folded;
    for (const std::string& candidate : GroupFileNames()) {
        if (!except.empty() && candidate == except) {
            continue;
        }
        GroupFile group;
        // An exact match that opens returns at once; only the first case-folded match is
        // remembered. Asking for "amis" with "AMIS" and "amis" both present returns "amis".
        if (candidate == name && group.OpenGroup(candidate, false)) {
            return candidate;
        }
        if (folded.empty() && EqualsIgnoringCase1252(candidate.c_str(), name.c_str()) &&
            group.OpenGroup(candidate, false)) {
            folded = candidate;
        }
    }
    return folded;
}

std::string UnreadableGroupName(const std::string& name, const std::string& except) {
    if (name.empty()) {
        return {};
    }
    std::string folded;
    for (const std::string& candidate : GroupFileNames()) {
        if ((!except.empty() && candidate == except) ||
            !EqualsIgnoringCase1252(candidate.c_str(), name.c_str())) {
            continue;
        }
        GroupFile group;
        // Files that open are passed over, so only unreadable ones count; the exact name is again
        // preferred over the first folded one.
        if (group.OpenGroup(candidate, false)) {
            continue;
        }
        if (candidate == name) {
            return candidate;
        }
        if (folded.empty()) {
            folded = candidate;
        }
    }
    return folded;
}

QString UnreadableGroupText(const std::string& name) {
    GroupFile group;
    OpenOutcome outcome;
    // An empty text means the file opened; otherwise the open's outcome gives the reason.
    if (group.OpenGroup(name, false, &outcome)) {
        return {};
    }
    return UnreadableFileText(DataFileKind::Group, GroupFilePath(name), outcome);
}

}  // namespace ondapost::app
