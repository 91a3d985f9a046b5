/*
 * Draws and drives a one-column list in which a row's tick state is the image number kept in its
 * item data. The same two rectangle helpers serve the delegate's painting and the mouse's hit
 * test, so a click counts exactly where the image is drawn. The delegate reads the images, column
 * width and current row back from the list, so a change to the images needs a repaint, and a new
 * width a fresh layout too. Text too long for the column is shortened only while drawing; the item
 * keeps it whole.
 */
#include "options/check_list_ctrl.h"

#include <algorithm>

#include <QFocusEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>

namespace {

constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kDataRole = Qt::UserRole;
// The image sits this far from the row's left edge; the label starts as far after it.
constexpr int kImageIndent = 2;

// Centres the image vertically: one 13 high in a row 25 high starts (25 - 13) / 2 = 6 pixels down.
QRect ImageRectIn(const QRect& rowRect, const QImage& image) {
    const int top = rowRect.top() + (rowRect.height() - image.height()) / 2;
    return QRect(rowRect.left() + kImageIndent, top, image.width(), image.height());
}

// QRect::right() is the last pixel inside, hence the + 1 here and the - 1 below. With the row at
// 0, an image 13 wide and a column of 100, the image covers 2 to 14 and the label 17 to 99. A
// column too narrow for the image gives a label of width zero, not a negative one.
QRect LabelRectIn(const QRect& rowRect, const QImage& image, int columnWidth) {
    const int left = ImageRectIn(rowRect, image).right() + 1 + kImageIndent;
    const int right = rowRect.left() + std::min(columnWidth, rowRect.width());
    return QRect(QPoint(left, rowRect.top()), QPoint(std::max(left, right) - 1, rowRect.bottom()));
}

}  // namespace

// Draws each row the list's own way: the label area in the highlight colour while the row has
// the focused state, the tick image blended with it, the text cut to fit.
class CCheckListCtrl::Delegate : public QStyledItemDelegate {
public:
    explicit Delegate(CCheckListCtrl* list) : QStyledItemDelegate(list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = index.row();
        const bool focused = m_list->GetFocusedRow() == row;
        const QPalette& palette = option.palette;
        const QImage& image = m_list->Image(m_list->RowImage(row));
        const QRect rowRect = option.rect;
        const QRect label = LabelRectIn(rowRect, image, m_list->ColumnWidth());

        painter->save();
        painter->fillRect(label, focused ? palette.highlight() : palette.base());
        painter->setClipRect(
            QRect(rowRect.left(), rowRect.top(), m_list->ColumnWidth(), rowRect.height()));
        QImage drawn = image;
        // Painting on the copy detaches it, so the list's stored image stays unblended. SourceAtop
        // keeps the image's own alpha: an alpha of 128 tints the opaque pixels about half way to
        // the highlight, and the transparent ones stay clear.
        if (focused && !drawn.isNull()) {
            QPainter blend(&drawn);
            blend.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            QColor highlight = palette.highlight().color();
            highlight.setAlpha(128);
            blend.fillRect(drawn.rect(), highlight);
        }
        painter->drawImage(ImageRectIn(rowRect, image).topLeft(), drawn);

        const QFontMetrics metrics(option.font);
        const int space = metrics.horizontalAdvance(QLatin1Char(' '));
        // One space before the text and two after it, the same allowance ColumnWidthFor makes; the
        // two must change together, or text measured to fit would be cut.
        const QRect textRect = label.adjusted(space, 0, -2 * space, 0);
        painter->setFont(option.font);
        painter->setPen(focused ? palette.highlightedText().color() : palette.text().color());
        painter->drawText(
            textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            FitText(index.data(Qt::DisplayRole).toString(), metrics, textRect.width()));
        // The highlight follows the current row even when the list is inactive; the focus frame
        // appears only while the list has the keyboard focus.
        if (focused && m_list->hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(m_list);
            focus.rect = label;
            focus.backgroundColor = palette.highlight().color();
            m_list->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, m_list);
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return QSize(m_list->ColumnWidth(), kRowHeight);
    }

private:
    CCheckListCtrl* m_list;
};

CCheckListCtrl::CCheckListCtrl(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new Delegate(this));
    // A starting value only: later resizing of the list does not change it, SetColumnWidth does.
    m_columnWidth = viewport()->width();
}

void CCheckListCtrl::SetImageList(const QImage& bitmap, int width, int height,
                                  unsigned transparent) {
    const QRgb key = 0xFF000000u | transparent;
    for (int i = 0; i < 2; ++i) {
        QImage image =
            bitmap.copy(i * width, 0, width, height).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Both sides are compared with full alpha, so only the colour decides; a match
                // becomes 0, which is fully transparent in ARGB32.
                if ((line[x] | 0xFF000000u) == key) {
                    line[x] = 0;
                }
            }
        }
        m_images[i] = image;
    }
    viewport()->update();
}

void CCheckListCtrl::SetColumnWidth(int width) {
    m_columnWidth = std::max(0, width);
    // The delegate's size hint uses the column width, so the rows must be laid out again, not just
    // repainted.
    doItemsLayout();
    viewport()->update();
}

// For an image 13 wide, a space of 3 and text of 60 this gives 2 + 13 + 2 + 3 + 60 + 6 = 86. The
// label is then 69 wide, and paint takes 9 off it, leaving the 60 the text needs.
int CCheckListCtrl::ColumnWidthFor(const QString& text) const {
    const QFontMetrics metrics(font());
    const int space = metrics.horizontalAdvance(QLatin1Char(' '));
    return kImageIndent + m_images[0].width() + kImageIndent + space +
           metrics.horizontalAdvance(text) + 2 * space;
}

int CCheckListCtrl::AddRow(const QString& text, int image, int data) {
    auto* row = new QListWidgetItem(text);
    row->setData(kImageRole, image);
    row->setData(kDataRole, data);
    addItem(row);
    return count() - 1;
}

int CCheckListCtrl::RowImage(int row) const {
    // item() gives null for a row out of range, which then counts as unticked.
    const QListWidgetItem* it = item(row);
    return it != nullptr ? it->data(kImageRole).toInt() : kUnticked;
}

void CCheckListCtrl::SetRowImage(int row, int image) {
    if (QListWidgetItem* it = item(row)) {
        it->setData(kImageRole, image);
    }
}

int CCheckListCtrl::RowData(int row) const {
    const QListWidgetItem* it = item(row);
    return it != nullptr ? it->data(kDataRole).toInt() : 0;
}

QString CCheckListCtrl::RowText(int row) const {
    const QListWidgetItem* it = item(row);
    return it != nullptr ? it->text() : QString();
}

int CCheckListCtrl::GetFocusedRow() const {
    return currentRow();
}

void CCheckListCtrl::SetFocusedRow(int row) {
    setCurrentRow(row);
}

void CCheckListCtrl::MoveRow(int from, int to) {
    if (from < 0 || from >= count() || to < 0 || to >= count()) {
        return;
    }
    // takeItem hands the item over and shortens the list, so to is the row's final index in either
    // direction: moving row 0 of A B C D to 2 leaves B C D, then gives B C A D. The removal may
    // shift the current row, so it is set again afterwards.
    QListWidgetItem* row = takeItem(from);
    insertItem(to, row);
    SetFocusedRow(to);
    scrollToItem(row);
}

QRect CCheckListCtrl::ImageRect(int row) const {
    const QListWidgetItem* it = item(row);
    return it != nullptr ? ImageRectIn(visualItemRect(it), Image(RowImage(row))) : QRect();
}

QRect CCheckListCtrl::LabelRect(int row) const {
    const QListWidgetItem* it = item(row);
    return it != nullptr ? LabelRectIn(visualItemRect(it), Image(RowImage(row)), m_columnWidth)
                         : QRect();
}

QString CCheckListCtrl::FitText(const QString& text, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(text) <= width) {
        return text;
    }
    const QString dots = QStringLiteral("...");
    QString cut = text;
    // The dots are measured with the text. If even they are too wide, the loop ends on the empty
    // string and the result is the dots alone.
    while (!cut.isEmpty() && metrics.horizontalAdvance(cut + dots) > width) {
        cut.chop(1);
    }
    return cut + dots;
}

void CCheckListCtrl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        const QPoint point = event->position().toPoint();
        if (QListWidgetItem* it = itemAt(point)) {
            const int row = this->row(it);
            if (ImageRect(row).contains(point)) {
                // The tick flips before the base class handles the press, which then makes the row
                // current as for a click elsewhere.
                SetRowImage(row, RowImage(row) == kTicked ? kUnticked : kTicked);
            }
        }
    }
    QListWidget::mousePressEvent(event);
}

void CCheckListCtrl::focusInEvent(QFocusEvent* event) {
    QListWidget::focusInEvent(event);
    // Repaints because the focus frame in paint depends on hasFocus().
    viewport()->update();
}

void CCheckListCtrl::focusOutEvent(QFocusEvent* event) {
    QListWidget::focusOutEvent(event);
    viewport()->update();
}
