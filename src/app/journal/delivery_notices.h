// The desktop notice after a status refresh: when messages reached their end (delivered or
// failed for good) while the person looks at another window, one notice says how many and
// for whom. The refresh of the journal, and any other source of final states, hands its
// finished messages to DeliveryNotices::Tell; the notice goes out through a DesktopNotifier
// (the desktop's notification service in the program, a recorder in the tests).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

namespace ondapost::app {

// A message whose state became final in one refresh.
struct FinishedMessage {
    std::string number;      // the recipient's number as the journal keeps it (Windows-1252)
    bool delivered = false;  // false: failed for good
};

// Where a notice goes. Sending never fails in a way the person must hear of: without a
// notification service the notice is dropped.
class DesktopNotifier {
  public:
    virtual ~DesktopNotifier() = default;
    virtual void Notify(const QString& summary, const QString& body) = 0;
};

// The settings store's switch for the notices (on unless set to "0").
inline constexpr char kDesktopNotificationsValue[] = "DesktopNotifications";
bool DesktopNotificationsOn();
// False when the store refuses the value.
bool SetDesktopNotificationsOn(bool on);

// How many names a notice lists before "and N others".
inline constexpr int kNamesInNotice = 3;

// The notice's body for the finished messages, each recipient given by `names` (the
// directory's name, else the number), in the current language. Empty when nothing finished.
QString DeliveryNoticeBody(const std::vector<FinishedMessage>& finished, const QStringList& names);

class DeliveryNotices {
  public:
    // Not owned; null: no notices.
    void SetNotifier(DesktopNotifier* notifier) { notifier_ = notifier; }
    // Whether a window of the program is the active one; unset: always taken as active.
    void SetWindowActive(std::function<bool()> windowActive) {
        windowActive_ = std::move(windowActive);
    }

    // Sends one notice for the finished messages, unless there are none, a window of the
    // program is active or the person turned the notices off. Names come from the directory
    // of the user data folder where it holds the number.
    void Tell(const std::vector<FinishedMessage>& finished);

  private:
    DesktopNotifier* notifier_ = nullptr;
    std::function<bool()> windowActive_;
};

}  // namespace ondapost::app
