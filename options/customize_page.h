#pragma once

#include <array>
#include <string>
#include <vector>

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "options/options_context.h"
#include "options/page_geometry.h"
#include "skin/group_codes.h"
#include "skin/group_panel.h"

class QComboBox;
class QPushButton;
class QRadioButton;

// The "Customize" tab: edits the skin's three custom groups. A preview shows the chosen custom
// group's buttons where its panel places them; the user picks a position there and puts a
// button of a built-in group on it, swaps two positions, fills positions with a whole group or
// switches between the large and the small layout. Every edit goes into the skin file's reader
// at once and the group's panel in the main window is rebuilt from it; the main window writes
// the file when it ends.
class CCustomizePage : public QWidget {
public:
    // Coordinate sections hold at most this many points here, as a panel holds buttons.
    static constexpr int kMaxPoints = 60;
    // Clicks above this row are on the controls and never pick a position.
    static constexpr int kClickTop = 155;
    // Where the preview is drawn: left, top, right, bottom (right and bottom outside).
    static constexpr int kPreviewLeft = 0;
    static constexpr int kPreviewTop = 158;
    static constexpr int kPreviewRight = 236;
    static constexpr int kPreviewBottom = 240;
    // A panel point (x, y) shows at (x - 2, y + 160) of the page.
    static constexpr int kShiftX = -2;
    static constexpr int kShiftY = 160;
    // The page's points lie this far right of the widget's own, which centres the preview on a
    // page wider than the group band.
    static constexpr int kPageOffsetX = (kOptionPageWidth - kPreviewRight) / 2;

    explicit CCustomizePage(const OptionsContext& context, QWidget* parent = nullptr);

    int PositionCount() const { return m_count; }
    int SelectedPosition() const { return m_selected; }
    bool IsSmallLayout() const { return m_small; }
    bool IsSwitchPending() const { return m_switchPending; }
    // The page point of each position of the current layout, and the cell they share.
    const std::vector<QPoint>& Positions() const { return m_points; }
    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }
    // The corners of the selection frame around the selected position, the first repeated at
    // the end; all (0,0) when no position is selected.
    std::array<QPoint, 5> SelectionFrame() const;
    CGroupPanel* EditedPanel() const { return m_panel; }
    // In page points.
    static QRect PreviewRect();
    // A page point in the widget's own coordinates.
    static QPoint ToWidget(const QPoint& pagePoint) { return pagePoint + QPoint(kPageOffsetX, 0); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    using PointTable = std::array<QPoint, kMaxPoints>;

    void ReadTable(const char* section, int count, PointTable* table);
    std::string CustomGroup() const;
    // The edited group's panel: the main window's, or one of the page's own while the main
    // window has none for the group.
    CGroupPanel* PanelFor(int index);
    void ReloadPanel();
    void RebuildPositions();
    void UpdatePreview();

    void OnSourceChanged();
    void OnCustomChanged();
    void UseLayout(bool small);
    void OnAdd();
    void OnSwitch();
    void OnAddGroup();

    QRadioButton* m_largeButtons = nullptr;
    QRadioButton* m_smallButtons = nullptr;
    QComboBox* m_customList = nullptr;
    QComboBox* m_sourceList = nullptr;
    QComboBox* m_buttonList = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_switch = nullptr;
    QPushButton* m_addGroup = nullptr;

    SkinContext m_skin;
    IOptionsHost& m_host;
    QPointer<CGroupPanel> m_panel;
    std::array<QPointer<CGroupPanel>, kLastCustomCode - kFirstCustomCode + 1> m_ownPanels;
    int m_count = 0;
    int m_selected = 0;
    bool m_small = false;
    bool m_switchPending = false;
    PointTable m_smallTable{};
    PointTable m_largeTable{};
    std::vector<QPoint> m_points;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
};
