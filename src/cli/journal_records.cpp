/*
 * Turns journal entries into JournalRecord values, with the fixed-size text fields decoded and the
 * state given as readable text. The records are then rendered either as an aligned text table or
 * as an indented JSON array, in the order given. RunJournal builds one record per kept entry with
 * RecordOf and passes the vector to one of the two writers. A FileTime of 0 is treated as "no
 * date" throughout.
 */
#include "cli/journal_records.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <algorithm>
#include <cstring>

#include "app/fields/text_boundary.h"
#include "app/journal/journal_export.h"
#include "app/journal/journal_lines.h"
#include "app/strings.h"

namespace ondapost::cli {
namespace {

// strnlen stops at the field's size, so a field filled to the end with no terminator is still read
// within bounds.
QString FieldText(const char* field, std::size_t size) {
    return app::FromWindows1252({field, strnlen(field, size)});
}

// A date of the journal as the journal export writes it; empty for none.
QString IsoDateText(data::FileTime time) {
    return time != 0 ? app::JournalIsoDate(time) : QString();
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
    record.message = FieldText(entry.messageText, sizeof entry.messageText);
    return record;
}

QString JournalTable(const std::vector<JournalRecord>& records) {
    // The journal page's column names, and the reference and the state beside them.
    std::vector<QStringList> rows;
    rows.push_back({app::Text(app::ids::kDateTimeHeader), app::Text(app::ids::kDestinationHeader),
                    QCoreApplication::translate("CliJournal", "Référence"),
                    app::Text(app::ids::kCostHeader),
                    QCoreApplication::translate("CliJournal", "État")});
    for (const JournalRecord& record : records) {
        // The destination is the label alone, the number alone, or "label (number)" when both are
        // present.
        const QString destination =
            record.label.isEmpty()    ? record.number
            : record.number.isEmpty() ? record.label
                                      : QStringLiteral("%1 (%2)").arg(record.label, record.number);
        // A reference of 0 or below shows as an empty cell.
        rows.push_back({IsoDateText(record.sentTime), destination,
                        record.reference > 0 ? QString::number(record.reference) : QString(),
                        QString::number(record.cost), record.stateText});
    }
    // Column widths are measured over all rows, header included. The last column is never padded,
    // so lines carry no trailing spaces. For example, with header "Coût" and costs 1 and 12, the
    // cost column is 4 wide.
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

QByteArray JournalJson(const std::vector<JournalRecord>& records) {
    QJsonArray array;
    for (const JournalRecord& record : records) {
        QJsonObject object;
        object.insert(QStringLiteral("journal"), record.journalNumber);
        object.insert(QStringLiteral("batch"), record.batchNumber);
        // A non-positive reference and a zero final time become JSON null. A zero sent time
        // instead becomes an empty string, because IsoDateText is inserted directly.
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
    // The array is written as indented JSON, one field per line.
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

}  // namespace ondapost::cli
