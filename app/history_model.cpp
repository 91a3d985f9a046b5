/*
 * Presents the tape's entries as rows of a Qt list without keeping a copy: the row count, the
 * texts and the search text are read from the tape at each request. The tape sends no signal here,
 * so whoever changes it must call Reload before views ask again.
 */
#include "app/history_model.h"

#include <QDateTime>
#include <QLocale>

#include <iterator>

#include "engine/calculator.h"
#include "engine/history_tape.h"
#include "platform/text_qt.h"

namespace {

// The names the calculator options page gives the modes, expression mode first.
constexpr const char* kModeNames[] = {"Expression", "Algebraic", "D.A.L.", "Chain", "R.P.N."};

}  // namespace

CHistoryModel::CHistoryModel(CHistoryTape& tape, QObject* parent)
    : QAbstractListModel(parent), m_tape(tape) {}

int CHistoryModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is one of the rows, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_tape.Entries().size());
}

const HistoryEntry* CHistoryModel::Entry(int row) const {
    const auto& entries = m_tape.Entries();
    // The pointer leads into the tape's own entries, so it must not be kept across a change of the
    // tape.
    return row >= 0 && row < static_cast<int>(entries.size()) ? &entries[row] : nullptr;
}

QVariant CHistoryModel::data(const QModelIndex& index, int role) const {
    const HistoryEntry* entry = index.isValid() ? Entry(index.row()) : nullptr;
    if (entry == nullptr) {
        return {};
    }
    switch (role) {
        case Qt::DisplayRole:
            return FromSystemText(entry->expression) + QStringLiteral(" = ") +
                   FromSystemText(entry->result);
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            return Description(*entry);
        case kSearchRole:
            // The line breaks keep a search from matching across two fields: "12" followed by "34"
            // is not found by "23".
            return FromSystemText(entry->expression + "\n" + entry->result + "\n" + entry->value);
        default:
            return {};
    }
}

void CHistoryModel::Reload() {
    // The tape has already changed by now, so nothing stands between the two calls. The reset
    // makes views drop their current row and selection, which the caller has to choose again.
    beginResetModel();
    endResetModel();
}

QString CHistoryModel::ModeName(int mode) {
    // Mode 3 gives "Chain"; a number outside the table, as a damaged entry might hold, gives an
    // empty name.
    return mode >= 0 && mode < static_cast<int>(std::size(kModeNames))
               ? QString::fromLatin1(kModeNames[mode])
               : QString();
}

QString CHistoryModel::Description(const HistoryEntry& entry) {
    const QDateTime time = QDateTime::fromSecsSinceEpoch(entry.time).toLocalTime();
    return ModeName(entry.mode) + QStringLiteral(", ") +
           QString::fromStdString(CCalculator::BaseName(entry.base)) + QStringLiteral(", ") +
           QLocale().toString(time, QLocale::ShortFormat);
}
