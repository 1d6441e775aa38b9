/*
 * Lists the user's groups in two ways. GroupNames walks the group file's own enumeration and
 * converts each name from Windows-1252. AllGroupFileNames reads the groups folder directly and
 * keeps every ".sms" file name. ExistingGroupName builds on the folder listing and opens each
 * candidate to confirm it is a group, so a creation or a rename can find a clash even when only
 * the case differs.
 */
#include "app/group_names.h"

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/text_boundary.h"
#include "data/userdata/groups.h"
#include "data/userdata/text_compare.h"
#include "data/userdata/user_data_path.h"

using namespace ondapost::data;

namespace ondapost::app {

QStringList GroupNames() {
    QStringList names;
    GroupFile groups;
    std::string name;
    for (bool found = groups.FirstGroup(&name); found; found = groups.NextGroup(&name)) {
        names.append(FromWindows1252(name));
    }
    // Closes the search the loop opened, whether or not any group was found.
    groups.EndGroupSearch();
    return names;
}

std::vector<std::string> AllGroupFileNames() {
    std::vector<std::string> names;
    std::error_code error;
    // With the error_code overload, a missing or unreadable folder gives an empty walk instead of
    // an exception, so the result is simply empty.
    for (const auto& item :
         std::filesystem::directory_iterator(UserDataPath(kGroupsFolderName), error)) {
        const std::string file = item.path().filename().string();
        // The extension test ignores case, so "Amis.SMS" yields "Amis"; a file named only ".sms"
        // (size 4) is skipped.
        if (file.size() > 4 && strcasecmp(file.c_str() + file.size() - 4, ".sms") == 0) {
            names.push_back(file.substr(0, file.size() - 4));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string ExistingGroupName(const std::string& name, const std::string& except) {
    if (name.empty()) {
        return {};
    }
    std::string folded;
    for (const std::string& candidate : AllGroupFileNames()) {
        if (!except.empty() && candidate == except) {
            continue;
        }
        GroupFile group;
        // An exact match that opens returns at once, while a case-folded match is only remembered,
        // the first in sorted order. Asked for "Amis" with files "AMIS" and "Amis", the loop first
        // remembers "AMIS", then returns "Amis" on the exact match.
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

}  // namespace ondapost::app
