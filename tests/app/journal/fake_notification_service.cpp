// A stand-in for the desktop's notification service, for the tests: owns
// org.freedesktop.Notifications on the bus whose address it is given, answers every Notify
// with a fresh id, and writes each call on its standard output as one line,
// "Notify|<application>|<summary>|<body>", newlines of the body written as "\n". "ready" comes
// first, once the name is owned.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <cstdio>

namespace {

class FakeNotifications : public QDBusVirtualObject {
  public:
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != QLatin1String("org.freedesktop.Notifications") ||
            message.member() != QLatin1String("Notify"))
            return false;
        const QList<QVariant> arguments = message.arguments();
        QStringList fields{QStringLiteral("Notify")};
        for (const int i : {0, 3, 4}) {
            fields.append(i < arguments.size() ? arguments[i].toString() : QStringLiteral("?"));
        }
        if (arguments.size() != 8)
            fields.append(QStringLiteral("arguments=%1").arg(arguments.size()));
        const QByteArray line =
            fields.join(QLatin1Char('|')).replace(QLatin1Char('\n'), "\\n").toUtf8();
        std::printf("%s\n", line.constData());
        std::fflush(stdout);
        connection.send(message.createReply(QVariant::fromValue(++lastId_)));
        return true;
    }

  private:
    quint32 lastId_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    QDBusConnection bus = QDBusConnection::connectToBus(QString::fromUtf8(argv[1]), "fake");
    FakeNotifications service;
    if (!bus.isConnected() ||
        !bus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), &service) ||
        !bus.registerService(QStringLiteral("org.freedesktop.Notifications")))
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    return application.exec();
}
