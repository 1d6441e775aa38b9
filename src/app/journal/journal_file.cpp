/*
 * Opens the send journal two ways. OpenOrCreateJournal serves writers and creates a journal only
 * when none exists. ReadJournal serves the journal page and never creates one. Both use the open
 * outcome to tell an unreadable existing journal from a missing one, and only the unreadable case
 * yields text for the person.
 */
#include "app/journal/journal_file.h"

#include "app/strings.h"
#include "app/unreadable_file.h"
#include "data/userdata/user_data_path.h"

using namespace ondapost::data;

namespace ondapost::app {

bool OpenOrCreateJournal(SendReportFile& report, QString* problem) {
    OpenOutcome outcome;
    if (report.OpenSendReport(kSendReportFileName, &outcome))
        return true;
    // An existing but unreadable journal is not recreated, since creating one would replace it.
    if (ExistsButUnreadable(outcome)) {
        *problem =
            UnreadableFileText(DataFileKind::Journal, UserDataPath(kSendReportFileName), outcome);
        return false;
    }
    if (report.CreateSendReport(kSendReportFileName))
        return true;
    *problem = Text(ids::kJournalNotCreated);
    return false;
}

bool ReadJournal(std::vector<JournalLine>* lines, QString* unreadable) {
    unreadable->clear();
    SendReportFile report;
    OpenOutcome outcome;
    // On failure `lines` is left as it was.
    if (!report.OpenSendReport(kSendReportFileName, &outcome)) {
        if (ExistsButUnreadable(outcome))
            *unreadable = UnreadableFileText(DataFileKind::Journal,
                                             UserDataPath(kSendReportFileName), outcome);
        return false;
    }
    *lines = ReadJournalLines(report);
    return true;
}

}  // namespace ondapost::app
