#pragma once

#include <array>

#include <QImage>
#include <QListWidget>
#include <QString>

// A single-column list whose rows each carry a tick image (image 0 ticked, 1 empty) and an
// integer. Rows are a fixed 25 pixels high and drawn by the list itself; a left click on a row's
// image flips its tick, a click anywhere else only focuses the row. The focused row is the
// current item.
class CCheckListCtrl : public QListWidget {
public:
    static constexpr int kRowHeight = 25;
    static constexpr int kTicked = 0;
    static constexpr int kUnticked = 1;

    explicit CCheckListCtrl(QWidget* parent = nullptr);

    // Cuts the two images out of a bitmap holding them side by side, each width by height, and
    // draws the colour transparent (0xRRGGBB).
    void SetImageList(const QImage& bitmap, int width, int height, unsigned transparent);
    const QImage& Image(int index) const { return m_images[index == kTicked ? 0 : 1]; }
    void SetColumnWidth(int width);
    int ColumnWidth() const { return m_columnWidth; }
    // The column width that shows text uncut in the list's font.
    int ColumnWidthFor(const QString& text) const;

    // Adds a row at the end; answers its index.
    int AddRow(const QString& text, int image, int data);
    int RowImage(int row) const;
    void SetRowImage(int row, int image);
    int RowData(int row) const;
    QString RowText(int row) const;

    // The row with the focused state, or -1.
    int GetFocusedRow() const;
    void SetFocusedRow(int row);
    // Moves a row (its text, image and data) to position to and gives it the focused state.
    void MoveRow(int from, int to);

    // Where the row's image and label are drawn, in the list's viewport.
    QRect ImageRect(int row) const;
    QRect LabelRect(int row) const;

    // The text as drawn into width pixels: cut from the end, one character at a time, with
    // "..." appended, until it fits.
    static QString FitText(const QString& text, const QFontMetrics& metrics, int width);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    class Delegate;

    std::array<QImage, 2> m_images;
    int m_columnWidth = 0;
};
