// File dialogs answered from a script: each call takes the next path (an empty one cancels)
// and records the title, filters and suggested name it was shown.
#pragma once

#include <QString>
#include <deque>
#include <string>
#include <vector>

#include "app/file_chooser.h"

namespace ondapost::app {

// Each answer is used by exactly one call, in the order it was queued, whatever kind of dialog
// asks.
class ScriptedFileChooser : public FileChooser {
  public:
    struct Shown {
        QString title;
        QString filters;
        QString suggested;
    };

    // An empty path makes the call report a cancel; the filter is handed back only by
    // ChooseFileToSave.
    void Answer(std::string path, QString filter = {}) {
        answers_.push_back({std::move(path), std::move(filter)});
    }

    bool ChooseFileToOpen(const QString& title, const QString& filters,
                          std::string* path) override {
        // The call is recorded before its answer is taken, so shown lists every call even after
        // the script runs out.
        shown.push_back({title, filters, {}});
        return Next(path, nullptr);
    }
    bool ChooseFileToSave(const QString& title, const QString& filters,
                          const QString& suggestedName, std::string* path,
                          QString* filter) override {
        shown.push_back({title, filters, suggestedName});
        return Next(path, filter);
    }

    bool ChooseFolder(const QString& title, std::string* path) override {
        shown.push_back({title, {}, {}});
        return Next(path, nullptr);
    }

    std::vector<Shown> shown;

  private:
    struct Reply {
        std::string path;
        QString filter;
    };
    // With no answer left, returns false and leaves *path untouched; otherwise writes the path,
    // even an empty one, and the filter when asked, and reports true only for a non-empty path, so
    // Answer("") gives an empty path and false.
    bool Next(std::string* path, QString* filter) {
        if (answers_.empty())
            return false;
        Reply reply = std::move(answers_.front());
        answers_.pop_front();
        *path = reply.path;
        if (filter != nullptr)
            *filter = reply.filter;
        return !path->empty();
    }
    std::deque<Reply> answers_;
};

}  // namespace ondapost::app
