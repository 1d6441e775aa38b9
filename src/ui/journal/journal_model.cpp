/*
 * Serves a vector of journal lines as a four-column table. Each column gets display text, the
 * destination column carries a cached state icon, and the numeric columns are aligned right.
 * SetLines swaps the whole vector inside a model reset, and LineAt is the bounds-checked lookup
 * that data and the pages use. SetUpJournalView gives a table view the shared report style and
 * widens the column widths it is given to fit the font.
 */
#include "ui/journal/journal_model.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

#include "app/strings.h"
#include "ui/list_views.h"

// Q_INIT_RESOURCE cannot be used inside a namespace, so it sits in this global function. The
// constructor calls it so the state icon files are registered before StateIcon loads them.
static void InitSendResources() {
    Q_INIT_RESOURCE(journal_resources);
}

using namespace ondapost::data;

namespace ondapost::ui {
namespace {

// Header text ids in column order; the assertion stops a column being added without its header.
constexpr int kHeaderIds[] = {app::ids::kDestinationHeader, app::ids::kDateTimeHeader,
                              app::ids::kCostHeader, app::ids::kSmsSentHeader};
static_assert(std::size(kHeaderIds) == JournalModel::kColumnCount);

// The cost and the message count line up on the right.
QVariant ColumnAlignment(int column) {
    return column >= JournalModel::kCostColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                               : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace

JournalModel::JournalModel(QObject* parent) : QAbstractTableModel(parent) {
    InitSendResources();
}

void JournalModel::SetLines(std::vector<app::JournalLine> lines) {
    // The reset makes attached views drop their rows and selection before the new lines appear.
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

const app::JournalLine* JournalModel::LineAt(int row) const {
    // Negative or past-the-end rows give null; data relies on this for invalid indexes, whose row
    // is -1.
    if (row < 0 || static_cast<std::size_t>(row) >= lines_.size())
        return nullptr;
    return &lines_[static_cast<std::size_t>(row)];
}

int JournalModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int JournalModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant JournalModel::data(const QModelIndex& index, int role) const {
    const app::JournalLine* line = LineAt(index.row());
    if (line == nullptr)
        return {};
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
            switch (column) {
                case kDestinationColumn:
                    return line->destination;
                case kDateTimeColumn:
                    return line->DateText();
                case kCostColumn:
                    return QString::number(line->cost);
                case kSmsSentColumn:
                    return line->SmsText();
                default:
                    return {};
            }
        case Qt::DecorationRole:
            if (column == kDestinationColumn && line->image != app::StateImage::None)
                return StateIcon(line->image);
            return {};
        case Qt::TextAlignmentRole:
            return ColumnAlignment(column);
        default:
            return {};
    }
}

QVariant JournalModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return app::Text(kHeaderIds[section]);
    if (role == Qt::TextAlignmentRole)
        return ColumnAlignment(section);
    return {};
}

QIcon JournalModel::StateIcon(app::StateImage image) const {
    static constexpr const char* kNames[kStateImageCount] = {
        "", "delivered", "pending", "failed", "group_delivered", "group_pending", "group_failed"};
    const auto index = static_cast<std::size_t>(image);
    // None (0) and values past the table give a null icon. Example: an image of value 2 picks
    // pending and loads :/ondapost/state_icons/pending_16.png and pending_32.png.
    if (index == 0 || index >= std::size(kNames))
        return {};
    // Made once per model: the list asks for a line's picture every time it paints it.
    QIcon& icon = icons_[index];
    // A null entry means the icon is not built yet; icons_ is mutable so this const method can
    // fill it.
    if (icon.isNull()) {
        const QString base =
            QStringLiteral(":/ondapost/state_icons/%1_").arg(QLatin1String(kNames[index]));
        icon.addFile(base + QStringLiteral("16.png"), QSize(16, 16));
        icon.addFile(base + QStringLiteral("32.png"), QSize(32, 32));
    }
    return icon;
}

void SetUpJournalView(QTableView* view, const std::array<int, JournalModel::kColumnCount>& widths) {
    SetUpReportView(view, 20);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSortingEnabled(false);
    view->setIconSize(QSize(16, 16));
    QHeaderView* header = view->horizontalHeader();
    // The given widths, widened where the font needs more for a header or a full date; the
    // destination takes what the list has to spare.
    const int dateWidth =
        view->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 12;
    // Example: given 115 for the date, a header hint of 90 and a sample date measuring 110, the
    // date column becomes max(115, 90, 110 + 12) = 122.
    for (int column = 0; column < JournalModel::kColumnCount; ++column) {
        int width =
            std::max(widths[static_cast<std::size_t>(column)], header->sectionSizeHint(column));
        if (column == JournalModel::kDateTimeColumn)
            width = std::max(width, dateWidth);
        view->setColumnWidth(column, width);
    }
    // Without this the last column would stretch as well; the destination alone takes the spare
    // space, and no column can be dragged under 40 pixels.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(JournalModel::kDestinationColumn, QHeaderView::Stretch);
    header->setMinimumSectionSize(40);
}

}  // namespace ondapost::ui
