#include "app/journal/dbus_notifier.h"

#include <QDBusMessage>
#include <QVariantMap>

#include "app/strings.h"

namespace ondapost::app {
namespace {

constexpr char kService[] = "org.freedesktop.Notifications";
constexpr char kPath[] = "/org/freedesktop/Notifications";
constexpr char kInterface[] = "org.freedesktop.Notifications";
// The program's icon in the icon theme, and its desktop entry (the file's name without
// ".desktop").
constexpr char kIconName[] = "ondapost";
constexpr char kDesktopEntry[] = "fr.orvel.ondapost";

}  // namespace

DbusNotifier::DbusNotifier() : bus_(QDBusConnection::sessionBus()) {}

DbusNotifier::DbusNotifier(const QString& address)
    : connectionName_(
          QStringLiteral("ondapost-notices-%1").arg(reinterpret_cast<quintptr>(this), 0, 16)),
      bus_(QDBusConnection::connectToBus(address, connectionName_)) {}

DbusNotifier::~DbusNotifier() {
    if (!connectionName_.isEmpty())
        QDBusConnection::disconnectFromBus(connectionName_);
}

void DbusNotifier::Notify(const QString& summary, const QString& body) {
    if (!bus_.isConnected())
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kPath),
                                       QLatin1String(kInterface), QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QLatin1String(kDesktopEntry));
    // Services that show markup read the body as markup: names stay plain text.
    // Application name, no notice to replace, icon, summary, body, no actions, hints, the
    // service's own display time.
    call.setArguments({Text(ids::kAppTitle), quint32(0), QString::fromLatin1(kIconName), summary,
                       body.toHtmlEscaped(), QStringList(), hints, qint32(-1)});
    bus_.send(call);
}

}  // namespace ondapost::app
