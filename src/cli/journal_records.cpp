#include "cli/journal_records.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>
#include <cstring>

#include "app/fields/text_boundary.h"
#include "app/journal/journal_lines.h"
#include "app/strings.h"
#include "data/userdata/file_time.h"

namespace ondapost::cli {
namespace {

QString FieldText(const char* field, std::size_t size) {
    return app::FromWindows1252({field, strnlen(field, size)});
}

QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

const QStringList& ColumnNames() {
    static const QStringList names = {
        QStringLiteral("journal"), QStringLiteral("batch"),  QStringLiteral("reference"),
        QStringLiteral("sent"),    QStringLiteral("label"),  QStringLiteral("number"),
        QStringLiteral("state"),   QStringLiteral("status"), QStringLiteral("cost"),
        QStringLiteral("final"),   QStringLiteral("message")};
    return names;
}

QStringList Fields(const JournalRecord& record) {
    return {QString::number(record.journalNumber),
            QString::number(record.batchNumber),
            record.reference > 0 ? QString::number(record.reference) : QString(),
            IsoDateText(record.sentTime),
            record.label,
            record.number,
            QString::number(record.state),
            record.stateText,
            QString::number(record.cost),
            IsoDateText(record.finalTime),
            record.message};
}

}  // namespace

JournalRecord RecordOf(const data::SendReportEntry& entry) {
    JournalRecord record;
    record.journalNumber = entry.journalNumber;
    record.batchNumber = entry.batchNumber;
    record.reference = entry.messageRef;
    record.sentTime = entry.sentTime;
    record.finalTime = entry.finalTime;
    record.label = FieldText(entry.recipientLabel, sizeof entry.recipientLabel);
    record.number = FieldText(entry.recipientNumber, sizeof entry.recipientNumber);
    record.state = entry.state;
    record.stateText = app::StateText(entry.state);
    record.cost = entry.cost;
    record.pending = app::KindOfState(entry.state) == app::StateKind::Pending;
    record.message = FieldText(entry.messageText, sizeof entry.messageText);
    return record;
}

QString IsoDateText(data::FileTime time) {
    if (time == 0)
        return QString();
    const data::LocalDateTime local = data::LocalFromFileTime(time);
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(local.year, 4, 10, QLatin1Char('0'))
        .arg(local.month, 2, 10, QLatin1Char('0'))
        .arg(local.day, 2, 10, QLatin1Char('0'))
        .arg(local.hour, 2, 10, QLatin1Char('0'))
        .arg(local.minute, 2, 10, QLatin1Char('0'))
        .arg(local.second, 2, 10, QLatin1Char('0'));
}

QString JournalTable(const std::vector<JournalRecord>& records) {
    // The journal page's column names, and the reference and the state beside them.
    std::vector<QStringList> rows;
    rows.push_back({app::Text(app::ids::kDateTimeHeader), app::Text(app::ids::kDestinationHeader),
                    QCoreApplication::translate("CliJournal", "Référence"),
                    app::Text(app::ids::kCostHeader),
                    QCoreApplication::translate("CliJournal", "État")});
    for (const JournalRecord& record : records) {
        const QString destination =
            record.label.isEmpty()    ? record.number
            : record.number.isEmpty() ? record.label
                                      : QStringLiteral("%1 (%2)").arg(record.label, record.number);
        rows.push_back({IsoDateText(record.sentTime), destination,
                        record.reference > 0 ? QString::number(record.reference) : QString(),
                        QString::number(record.cost), record.stateText});
    }
    QList<qsizetype> widths(rows.front().size(), 0);
    for (const QStringList& row : rows) {
        for (qsizetype column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], row[column].size());
    }
    QString text;
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype column = 0; column < row.size(); ++column) {
            if (column > 0)
                line += QStringLiteral("  ");
            line +=
                column + 1 < row.size() ? row[column].leftJustified(widths[column]) : row[column];
        }
        text += line + QLatin1Char('\n');
    }
    return text;
}

QByteArray JournalCsv(const std::vector<JournalRecord>& records) {
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += ColumnNames().join(QLatin1Char(',')).toUtf8() + "\r\n";
    for (const JournalRecord& record : records) {
        QStringList fields = Fields(record);
        for (QString& field : fields)
            field = CsvField(field);
        bytes += fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
    }
    return bytes;
}

QByteArray JournalJson(const std::vector<JournalRecord>& records) {
    QJsonArray array;
    for (const JournalRecord& record : records) {
        QJsonObject object;
        object.insert(QStringLiteral("journal"), record.journalNumber);
        object.insert(QStringLiteral("batch"), record.batchNumber);
        object.insert(QStringLiteral("reference"),
                      record.reference > 0 ? QJsonValue(record.reference) : QJsonValue());
        object.insert(QStringLiteral("sent"), IsoDateText(record.sentTime));
        object.insert(QStringLiteral("label"), record.label);
        object.insert(QStringLiteral("number"), record.number);
        object.insert(QStringLiteral("state"), record.state);
        object.insert(QStringLiteral("status"), record.stateText);
        object.insert(QStringLiteral("cost"), record.cost);
        object.insert(QStringLiteral("final"), record.finalTime != 0
                                                   ? QJsonValue(IsoDateText(record.finalTime))
                                                   : QJsonValue());
        object.insert(QStringLiteral("message"), record.message);
        array.append(object);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

}  // namespace ondapost::cli
