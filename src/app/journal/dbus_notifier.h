// The desktop's notification service (org.freedesktop.Notifications on the session bus) as a
// DesktopNotifier. The call is sent without waiting for an answer: with no bus or no service
// the notice is simply lost, and the program never waits on the desktop.
#pragma once

#include <QDBusConnection>
#include <QString>

#include "app/journal/delivery_notices.h"

namespace ondapost::app {

class DbusNotifier : public DesktopNotifier {
  public:
    // The person's session bus.
    DbusNotifier();
    // A bus at `address` (the tests' private bus).
    explicit DbusNotifier(const QString& address);
    ~DbusNotifier() override;
    DbusNotifier(const DbusNotifier&) = delete;
    DbusNotifier& operator=(const DbusNotifier&) = delete;

    void Notify(const QString& summary, const QString& body) override;

  private:
    QString connectionName_;  // empty: the session bus, which Qt keeps
    QDBusConnection bus_;
};

}  // namespace ondapost::app
