#pragma once

#include <QAbstractListModel>

class CHistoryTape;
struct HistoryEntry;

// The history tape as a list, oldest first: each row shows "expression = result" and tells
// its mode, base and time as its tooltip and accessible description.
class CHistoryModel : public QAbstractListModel {
public:
    // What the search field is matched against: the expression, the result and the value.
    static constexpr int kSearchRole = Qt::UserRole + 1;

    explicit CHistoryModel(CHistoryTape& tape, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The entry of a row of this model, or null.
    const HistoryEntry* Entry(int row) const;
    // The tape changed: the rows are read again.
    void Reload();

    // "Chain", "R.P.N.", ...
    static QString ModeName(int mode);
    // The mode, base and local time of an entry in words.
    static QString Description(const HistoryEntry& entry);

private:
    CHistoryTape& m_tape;
};
