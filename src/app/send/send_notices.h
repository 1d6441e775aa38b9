// What a send run tells the person at its end: the numbers that failed and why, the messages
// the journal could not record, and a configuration that could not be saved.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "app/send/recipient_list.h"

namespace ondapost::app {

// The result code whose text says why a send was refused: the error code the gateway gave
// with a generic failure (the Teletel error line carries its reason there), else the result.
int RefusalReason(int result, int errorCode);

// The failure report: its first text (kFailureReportStart), the entries that could not be resolved,
// then the failed numbers, those of one reason on one line followed by that reason. It stays within
// 2000 characters; a number that no longer fits is still counted.
class FailureReport {
  public:
    FailureReport();

    // "<entry>: <why>\n", or "...\n" once the report is full.
    void AddLine(const QString& entry, const QString& why);
    // A failed number; `why` is the text of its reason.
    void AddNumber(const std::string& number, const QString& why);
    int count() const { return count_; }
    QString Text() const;

  private:
    struct Reason {
        QString why;
        QString numbers;
    };
    qsizetype Length() const;

    QString lines_;
    std::vector<Reason> reasons_;
    int count_ = 0;
};

// Why a number was not tried: the run was cancelled or stopped before it.
QString NotSentText();

// A message the gateway accepted while the journal could not record it.
struct UnrecordedMessage {
    std::string number;
    int reference = 0;
};

// The journal could not be written: the run stopped there; the accepted messages it lacks.
QString JournalNotWrittenText(const std::vector<UnrecordedMessage>& accepted);

// The configuration (balance and counters) could not be saved.
QString ConfigNotSavedText();
// The configuration (the balance a refresh learnt) could not be saved.
QString BalanceNotSavedText();

// Two texts of one box, a blank line between them.
QString Joined(const QString& first, const QString& second);
// Why a recipient entry the resolver could not take refuses the send: the reason, then what was
// typed (or the MS Outlook contact's number and name). Empty when the entry can be sent, an
// unreadable MS Outlook included (the caller tells the person and goes on).
QString RecipientRefusalText(const ResolvedEntry& resolved, const std::string& entry,
                             int badNameId);

}  // namespace ondapost::app
