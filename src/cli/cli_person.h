// The person as the command line stands for them: every box's text goes to standard error, the
// status and its progress too, and a question is answered by a rule set on the command line
// (--yes answers Yes, otherwise No), never by waiting on a terminal that may not be there.
#pragma once

#include <QString>
#include <cstdio>

#include "app/person.h"

namespace ondapost::cli {

class CliPerson : public app::Person {
  public:
    // `out` receives every text (standard error).
    explicit CliPerson(std::FILE* out) : out_(out) {}

    // The command's options: `acceptQuestions` is --yes, `quiet` (--quiet) leaves out the
    // status lines.
    void SetOptions(bool acceptQuestions, bool quiet) {
        acceptQuestions_ = acceptQuestions;
        quiet_ = quiet;
    }

    app::BoxAnswer MessageBox(const QString& text, app::BoxIcon icon,
                              app::BoxButtons buttons) override;
    void ShowStatus(const QString& text) override;
    void ShowProgress(int percent, bool cancelVisible) override;
    void EnablePages(bool) override {}
    void OpenAddress(const QString& url) override;
    void OpenHelpPage(const QString& relativePath) override;

    // Whether a question was answered No because --yes was not given.
    bool declinedQuestion() const { return declined_; }
    // Whether a warning or a stop box was shown (something went wrong and was said).
    bool warned() const { return warned_; }

  private:
    void Write(const QString& text);

    std::FILE* out_;
    bool acceptQuestions_ = false;
    bool quiet_ = false;
    bool declined_ = false;
    bool warned_ = false;
    QString status_;
    int percent_ = -1;
};

}  // namespace ondapost::cli
