// A person who answers the program's message boxes from a script: each expected box names the
// string id its text must hold and the button to press. A box nobody expected fails the test.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "app/person.h"
#include "app/strings.h"
#include "app/support/qstring_printer.h"

namespace ondapost::app {

class ScriptedPerson : public Person {
  public:
    struct Box {
        QString text;
        BoxIcon icon;
        BoxButtons buttons;
    };
    struct Reply {
        int stringId;  // the text must hold this string (0: any text)
        BoxAnswer answer;
        std::function<void()> action;  // runs before the answer (e.g. while a call waits)
    };

    ~ScriptedPerson() override {
        for (const Reply& reply : replies_)
            ADD_FAILURE() << "box never shown: " << FrenchText(reply.stringId);
    }

    void Expect(int stringId, BoxAnswer answer = BoxAnswer::Ok, std::function<void()> action = {}) {
        replies_.push_back({stringId, answer, std::move(action)});
    }
    bool AllAnswered() const { return replies_.empty(); }

    BoxAnswer MessageBox(const QString& text, BoxIcon icon, BoxButtons buttons) override {
        boxes.push_back({text, icon, buttons});
        if (replies_.empty()) {
            ADD_FAILURE() << "unexpected box: " << text.toStdString();
            return buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Cancel;
        }
        Reply reply = std::move(replies_.front());
        replies_.pop_front();
        if (reply.stringId != 0) {
            // A text with an argument is matched up to it.
            const QString expected = Text(reply.stringId).section(QStringLiteral("%1"), 0, 0);
            EXPECT_TRUE(text.contains(expected))
                << "box " << reply.stringId << " expected, shown: " << text.toStdString();
        }
        if (reply.action)
            reply.action();
        return reply.answer;
    }
    void ShowStatus(const QString& text) override {
        statuses.append(text);
        if (onStatus)
            onStatus(text);
    }
    void ShowProgress(int percent, bool cancelVisible) override {
        progress.emplace_back(percent, cancelVisible);
    }
    void EnablePages(bool enabled) override { pagesEnabled.push_back(enabled); }
    void OpenAddress(const QString& url) override { addresses.append(url); }
    void OpenHelpPage(const QString& relativePath) override { helpPages.append(relativePath); }

    std::vector<Box> boxes;
    QStringList statuses;
    std::function<void(const QString&)> onStatus;  // runs after each status text
    std::vector<std::pair<int, bool>> progress;
    std::vector<bool> pagesEnabled;
    QStringList addresses;
    QStringList helpPages;

  private:
    std::deque<Reply> replies_;
};

}  // namespace ondapost::app
