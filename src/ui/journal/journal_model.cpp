#include "ui/journal/journal_model.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

#include "app/strings.h"

static void InitSendResources() {
    Q_INIT_RESOURCE(journal_resources);
}

using namespace ondapost::data;

namespace ondapost::ui {
namespace {

constexpr int kHeaderIds[] = {app::ids::kDestinationHeader, app::ids::kDateTimeHeader,
                              app::ids::kCostHeader, app::ids::kSmsSentHeader};

}  // namespace

JournalModel::JournalModel(QObject* parent) : QAbstractTableModel(parent) {
    InitSendResources();
}

void JournalModel::SetLines(std::vector<app::JournalLine> lines) {
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

const app::JournalLine* JournalModel::LineAt(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= lines_.size())
        return nullptr;
    return &lines_[static_cast<std::size_t>(row)];
}

int JournalModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int JournalModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant JournalModel::data(const QModelIndex& index, int role) const {
    const app::JournalLine* line = LineAt(index.row());
    if (line == nullptr)
        return {};
    const int column = index.column();
    switch (role) {
        case Qt::DisplayRole:
            switch (column) {
                case 0:
                    return line->destination;
                case 1:
                    return line->DateText();
                case 2:
                    return QString::number(line->cost);
                case 3:
                    return line->SmsText();
                default:
                    return {};
            }
        case Qt::DecorationRole:
            if (column == 0 && line->image != app::StateImage::None)
                return StateIcon(line->image);
            return {};
        case Qt::TextAlignmentRole:
            return column >= 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                               : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant JournalModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= 4)
        return {};
    if (role == Qt::DisplayRole)
        return app::Text(kHeaderIds[section]);
    if (role == Qt::TextAlignmentRole)
        return section >= 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                            : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QIcon JournalModel::StateIcon(app::StateImage image) const {
    static constexpr const char* kNames[kStateImageCount] = {
        "", "delivered", "pending", "failed", "group_delivered", "group_pending", "group_failed"};
    const auto index = static_cast<std::size_t>(image);
    if (index == 0 || index >= std::size(kNames))
        return {};
    // Made once per model: the list asks for a line's picture every time it paints it.
    QIcon& icon = icons_[index];
    if (icon.isNull()) {
        const QString base =
            QStringLiteral(":/ondapost/state_icons/%1_").arg(QLatin1String(kNames[index]));
        icon.addFile(base + QStringLiteral("16.png"), QSize(16, 16));
        icon.addFile(base + QStringLiteral("32.png"), QSize(32, 32));
    }
    return icon;
}

void SetUpJournalView(QTableView* view, const std::array<int, 4>& widths) {
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setShowGrid(true);
    view->setSortingEnabled(false);
    view->setWordWrap(false);
    view->setIconSize(QSize(16, 16));
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(20);
    QHeaderView* header = view->horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    // The given widths, widened where the font needs more for a header or a full date; the
    // destination takes what the list has to spare.
    const int dateWidth =
        view->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 12;
    for (int i = 0; i < 4; ++i) {
        int width = std::max(widths[static_cast<std::size_t>(i)], header->sectionSizeHint(i));
        if (i == 1)
            width = std::max(width, dateWidth);
        view->setColumnWidth(i, width);
    }
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setMinimumSectionSize(40);
}

}  // namespace ondapost::ui
