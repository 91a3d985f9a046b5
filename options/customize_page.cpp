/*
 * Edits the buttons and the layout of the skin's custom groups and paints a preview of the chosen
 * one. Choosing a custom group finds its panel, whose button count sets the number of positions
 * and the layout; choosing a source group fills the button list. The edit handlers write into the
 * skin reader, then reload the panel and repaint. Painting and clicks both work on m_points,
 * rebuilt from the current layout's table and held in page points, which differ from widget
 * coordinates by kPageOffsetX.
 */
#include "options/customize_page.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include "app/options_host.h"
#include "options/page_geometry.h"
#include "platform/text_qt.h"
#include "skin/group_codes.h"
#include "skin/group_panel.h"
#include "skin/raster_ops.h"
#include "skin/skin_keys.h"
#include "skin/skin_resources.h"
#include "skin/window_layout.h"

namespace {

constexpr const char* kSmallLocations = skin_keys::kSmallButtonLocations;
constexpr const char* kLargeLocations = skin_keys::kLargeButtonLocations;
constexpr int kCustomGroupCount = kLastCustomCode - kFirstCustomCode + 1;
// The groups whose buttons can be added, by code, in the order the list offers them.
constexpr int kSourceGroupCodes[] = {1, 2, 3, 4, 6, 13, 12, 14};
// A source group without a coordinate section is taken to have this many buttons.
constexpr int kDefaultSourceCount = 10;
const QColor kInnerFrameColor(88, 127, 164);

// Skin keys count from 1 while positions and list rows count from 0, so callers pass index + 1:
// position 0 is stored under the prefix followed by 1.
std::string Key(const char* name, int number) {
    return name + std::to_string(number);
}

// Skin texts travel through the lists unchanged, whatever their code page.
void AddEntry(QComboBox* list, const std::string& text) {
    // The visible text is converted for display, but the original bytes go along as item data, and
    // EntryText returns those.
    list->addItem(FromSystemText(text), QByteArray::fromStdString(text));
}

std::string EntryText(const QComboBox* list, int index) {
    // Index -1, as an empty list reports, has no data and gives an empty string.
    return list->itemData(index).toByteArray().toStdString();
}

}  // namespace

CCustomizePage::CCustomizePage(const OptionsContext& context, QWidget* parent)
    : QWidget(parent), m_skin(context.skin), m_host(context.host) {
    setFixedSize(kOptionPageWidth, kOptionPageHeight);
    auto* controls = new QWidget(this);
    controls->setGeometry(0, 0, kOptionPageWidth, kClickTop);
    m_largeButtons = new QRadioButton(QStringLiteral("Large Buttons"), controls);
    m_smallButtons = new QRadioButton(QStringLiteral("Small Buttons"), controls);
    m_customList = new QComboBox(controls);
    m_sourceList = new QComboBox(controls);
    m_buttonList = new QComboBox(controls);
    m_add = new QPushButton(QStringLiteral("Add"), controls);
    m_switch = new QPushButton(QStringLiteral("Switch"), controls);
    m_addGroup = new QPushButton(QStringLiteral("Add Group"), controls);
    m_largeButtons->setObjectName(QStringLiteral("largeButtons"));
    m_smallButtons->setObjectName(QStringLiteral("smallButtons"));
    m_customList->setObjectName(QStringLiteral("customGroup"));
    m_sourceList->setObjectName(QStringLiteral("sourceGroup"));
    m_buttonList->setObjectName(QStringLiteral("sourceButton"));
    m_add->setObjectName(QStringLiteral("add"));
    m_switch->setObjectName(QStringLiteral("switch"));
    m_addGroup->setObjectName(QStringLiteral("addGroup"));
    m_buttonList->setMaxVisibleItems(CButtonSet::kMaxButtons / 3);
    for (QPushButton* button : {m_add, m_switch, m_addGroup}) {
        button->setAutoDefault(false);
    }
    m_skin.skin.SetChildFonts(this);

    auto* grid = new QGridLayout(controls);
    grid->setContentsMargins(8, 8, 8, 2);
    for (int column = 0; column < 3; ++column) {
        grid->setColumnStretch(column, 1);
    }
    auto* groupLabel = new QLabel(QStringLiteral("Select Group to Modify"), controls);
    groupLabel->setBuddy(m_customList);
    grid->addWidget(groupLabel, 0, 0, 1, 3);
    grid->addWidget(m_customList, 1, 0);
    grid->addWidget(m_largeButtons, 1, 1);
    grid->addWidget(m_smallButtons, 1, 2);
    auto* buttonLabel = new QLabel(QStringLiteral("Select Button To Add"), controls);
    buttonLabel->setBuddy(m_sourceList);
    grid->addWidget(buttonLabel, 2, 0, 1, 3);
    // The label names the pair: the group to take from, then its button.
    m_sourceList->setAccessibleName(QStringLiteral("Group of the button to add"));
    m_buttonList->setAccessibleName(QStringLiteral("Button to add"));
    grid->addWidget(m_sourceList, 3, 0);
    grid->addWidget(m_buttonList, 3, 1);
    grid->addWidget(m_add, 4, 0);
    grid->addWidget(m_switch, 4, 1);
    grid->addWidget(m_addGroup, 4, 2);

    CSkinResources& skin = m_skin.skin;
    // A skin without a count for the large layout gets the small layout's count; without either,
    // both counts are 0 and the tables keep their zero points.
    const int smallCount = skin.GetSkinInt(kSmallLocations, skin_keys::kNumberOfButtons, 0);
    ReadTable(kSmallLocations, smallCount, &m_smallTable);
    ReadTable(kLargeLocations,
              skin.GetSkinInt(kLargeLocations, skin_keys::kNumberOfButtons, smallCount),
              &m_largeTable);
    for (int code = kFirstCustomCode; code <= kLastCustomCode; ++code) {
        AddEntry(m_customList, GroupCode(code).section);
    }
    m_customList->setCurrentIndex(0);
    for (int code : kSourceGroupCodes) {
        AddEntry(m_sourceList, GroupCode(code).section);
    }
    m_sourceList->setCurrentIndex(0);
    // Called directly before the signals are connected, so each handler runs once on opening. The
    // tables must be read by then, as OnCustomChanged builds the positions from them.
    OnSourceChanged();
    OnCustomChanged();

    connect(m_sourceList, &QComboBox::currentIndexChanged, this, &CCustomizePage::OnSourceChanged);
    connect(m_customList, &QComboBox::currentIndexChanged, this, &CCustomizePage::OnCustomChanged);
    connect(m_largeButtons, &QRadioButton::clicked, this, [this] { UseLayout(false); });
    connect(m_smallButtons, &QRadioButton::clicked, this, [this] { UseLayout(true); });
    connect(m_add, &QPushButton::clicked, this, &CCustomizePage::OnAdd);
    connect(m_switch, &QPushButton::clicked, this, &CCustomizePage::OnSwitch);
    connect(m_addGroup, &QPushButton::clicked, this, &CCustomizePage::OnAddGroup);
}

QRect CCustomizePage::PreviewRect() {
    // QRect counts its second corner as inside, so the outside limits lose 1: columns 0 to 235 and
    // rows 158 to 239, 236 by 82 pixels.
    return QRect(QPoint(kPreviewLeft, kPreviewTop), QPoint(kPreviewRight - 1, kPreviewBottom - 1));
}

// A point absent from the section keeps the value its slot had, (0,0) when the page opens.
void CCustomizePage::ReadTable(const char* section, int count, PointTable* table) {
    CSkinResources& skin = m_skin.skin;
    count = std::clamp(count, 0, kMaxPoints);
    for (int i = 1; i <= count; ++i) {
        QPoint& point = (*table)[i - 1];
        const std::string key = Key(skin_keys::kCoordPrefix, i);
        point = skin.GetSkinPoint(section, key.c_str(), point.x(), point.y());
        // A skin point (10, 5) ends up as (8, 165), an absent one as (-2, 160). Read a table once
        // only: a second pass would shift absent points again, as their fallback is the value
        // already shifted.
        point += QPoint(kShiftX, kShiftY);
    }
}

std::string CCustomizePage::CustomGroup() const {
    return EntryText(m_customList, m_customList->currentIndex());
}

CGroupPanel* CCustomizePage::PanelFor(int index) {
    if (index < 0 || index >= kCustomGroupCount) {
        return nullptr;
    }
    if (CGroupPanel* panel = m_host.CustomGroupPanel(kFirstCustomCode + index)) {
        return panel;
    }
    // The main window makes these panels a moment after it starts; until then the page keeps a
    // hidden one of its own so that the preview has buttons to draw.
    if (!m_ownPanels[index]) {
        // The page is the parent, so Qt deletes the panel with it. The main window is asked first
        // at each choice of a group, so its panel takes over once it exists.
        auto* panel = new CGroupPanel(m_skin, nullptr, window_layout::kPanelColor, this);
        panel->hide();
        panel->LoadGroup(GroupCode(kFirstCustomCode + index).section);
        m_ownPanels[index] = panel;
    }
    return m_ownPanels[index];
}

void CCustomizePage::ReloadPanel() {
    // m_panel is a QPointer and turns null if the panel is deleted elsewhere. Callers write to the
    // skin first, since the panel is rebuilt from there.
    if (m_panel) {
        m_panel->LoadGroup(nullptr);
        m_panel->update();
    }
}

void CCustomizePage::RebuildPositions() {
    const PointTable& table = m_small ? m_smallTable : m_largeTable;
    // m_count is clamped to kMaxPoints wherever it is set, which keeps this range inside the
    // table.
    m_points.assign(table.begin(), table.begin() + m_count);
    m_cellWidth = 0;
    m_cellHeight = 0;
    // The cell is the distance between neighbours: width from the first two points, height from
    // the first point on another row. Points (8, 165), (38, 165), (8, 190) give 30 by 25.
    if (m_points.size() >= 2) {
        m_cellWidth = m_points[1].x() - m_points[0].x();
    }
    for (size_t i = 1; i < m_points.size(); ++i) {
        if (m_points[i].y() != m_points[0].y()) {
            m_cellHeight = m_points[i].y() - m_points[0].y();
            break;
        }
    }
    // A layout of one point, of one row, or running backwards gives no cell of its own: the
    // buttons' own size serves.
    if (m_cellWidth <= 0 || m_cellHeight <= 0) {
        int width = 0;
        int height = 0;
        m_skin.skin.ButtonReader().GetPoint(
            &width, &height, skin_keys::kInit,
            m_small ? skin_keys::kButtonDimensionSmall : skin_keys::kButtonDimensionLarge, 0, 0);
        if (m_cellWidth <= 0) {
            m_cellWidth = std::max(0, width);
        }
        if (m_cellHeight <= 0) {
            m_cellHeight = std::max(0, height);
        }
    }
}

std::array<QPoint, 5> CCustomizePage::SelectionFrame() const {
    if (m_selected < 0 || m_selected >= static_cast<int>(m_points.size())) {
        return {};
    }
    const QPoint p = m_points[m_selected];
    // With a 30 by 25 cell at (8, 165) the frame runs from (6, 163) to (36, 188) in the large
    // layout and to (37, 189) in the small one.
    const int grow = m_small ? 1 : 0;
    const int left = p.x() - 2;
    const int top = p.y() - 2;
    const int right = left + m_cellWidth + grow;
    const int bottom = top + m_cellHeight + grow;
    return {QPoint(left, top), QPoint(right, top), QPoint(right, bottom), QPoint(left, bottom),
            QPoint(left, top)};
}

void CCustomizePage::UpdatePreview() {
    update(PreviewRect().translated(kPageOffsetX, 0));
}

void CCustomizePage::paintEvent(QPaintEvent* event) {
    RebuildPositions();
    // Only the preview is drawn here; the controls lie on the sheet's own background.
    const QRect r = event->rect().translated(-kPageOffsetX, 0).intersected(PreviewRect());
    if (r.isEmpty()) {
        return;
    }
    // The surface covers just the exposed part of the preview, so the buttons are given that
    // part's corners and the painter is shifted by its top left.
    QImage surface = NewSurface(r.width(), r.height());
    surface.fill(Qt::white);
    if (m_panel) {
        CButtonSet& buttons = m_panel->Buttons();
        for (int i = 0; i < m_count; ++i) {
            buttons.DrawButtonAt(i, &surface, r.left(), r.top(), r.left() + r.width(),
                                 r.top() + r.height(), m_points[i].x(), m_points[i].y());
        }
    }
    if (m_selected >= 0 && m_selected < m_count) {
        const std::array<QPoint, 5> frame = SelectionFrame();
        QPainter painter(&surface);
        painter.translate(-r.topLeft());
        // The second outline lies 1 pixel inside the black one: corner (6, 163) becomes (7, 164)
        // and (36, 188) becomes (35, 187).
        const QPoint inner[] = {frame[0] + QPoint(1, 1), frame[1] + QPoint(-1, 1),
                                frame[2] + QPoint(-1, -1), frame[3] + QPoint(1, -1),
                                frame[0] + QPoint(1, 1)};
        painter.setPen(QPen(kInnerFrameColor, 0));
        painter.drawPolyline(inner, 5);
        painter.setPen(QPen(Qt::black, 0));
        painter.drawPolyline(frame.data(), static_cast<int>(frame.size()));
    }
    QPainter screen(this);
    screen.drawImage(ToWidget(r.topLeft()), surface);
}

void CCustomizePage::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint click = event->position().toPoint() - QPoint(kPageOffsetX, 0);
    if (m_selected >= m_count) {
        m_selected = 0;
    }
    const int previous = m_selected;
    if (click.y() > kClickTop) {
        RebuildPositions();
        for (int i = 0; i < static_cast<int>(m_points.size()); ++i) {
            const QPoint& p = m_points[i];
            // The cell's edges do not count: with a left edge at 8 and a width of 30, columns 9 to
            // 37 are hits. A click that hits no cell keeps the selection.
            if (p.x() < click.x() && click.x() < p.x() + m_cellWidth && p.y() < click.y() &&
                click.y() < p.y() + m_cellHeight) {
                m_selected = i;
                break;
            }
        }
    }
    if (m_switchPending) {
        // The next left click ends the switch in any case; on the same position or outside the
        // cells it writes nothing.
        m_switchPending = false;
        if (previous != m_selected) {
            CSkinResources& skin = m_skin.skin;
            const std::string group = CustomGroup();
            const std::string keyA = Key(skin_keys::kButtonPrefix, previous + 1);
            const std::string keyB = Key(skin_keys::kButtonPrefix, m_selected + 1);
            // Both names are read before either is written, otherwise the first write would
            // destroy the name the second one needs.
            const std::string a = skin.GetSkinString(group.c_str(), keyA.c_str(), "");
            const std::string b = skin.GetSkinString(group.c_str(), keyB.c_str(), "");
            skin.SetSkinString(group.c_str(), keyA.c_str(), b.c_str());
            skin.SetSkinString(group.c_str(), keyB.c_str(), a.c_str());
            ReloadPanel();
        }
    }
    UpdatePreview();
}

void CCustomizePage::OnSourceChanged() {
    CSkinResources& skin = m_skin.skin;
    m_buttonList->clear();
    const std::string section = EntryText(m_sourceList, m_sourceList->currentIndex());
    const std::string location = skin.GetSkinString(section.c_str(), skin_keys::kLocation, "");
    // No panel holds more buttons than this, so no more can be offered.
    const int count = std::clamp(
        skin.GetSkinInt(location.c_str(), skin_keys::kNumberOfButtons, kDefaultSourceCount), 0,
        CButtonSet::kMaxButtons);
    for (int i = 1; i <= count; ++i) {
        const std::string key = Key(skin_keys::kButtonPrefix, i);
        // A button without a name in the skin is listed by its number, and that number is also the
        // text OnAdd would store.
        AddEntry(m_buttonList,
                 skin.GetSkinString(section.c_str(), key.c_str(), std::to_string(i).c_str()));
    }
    m_buttonList->setCurrentIndex(0);
    update();
}

void CCustomizePage::OnCustomChanged() {
    m_panel = PanelFor(m_customList->currentIndex());
    m_count = m_panel ? std::clamp(m_panel->Buttons().Count(), 0, kMaxPoints) : 0;
    // The layout is judged by the button count, not read from the skin. setChecked does not emit
    // clicked, so UseLayout does not run and nothing is written.
    m_small = m_count >= CButtonSet::kSmallFrom;
    m_smallButtons->setChecked(m_small);
    m_largeButtons->setChecked(!m_small);
    m_selected = 0;
    RebuildPositions();
    update();
}

void CCustomizePage::UseLayout(bool small) {
    const char* section = small ? kSmallLocations : kLargeLocations;
    CSkinResources& skin = m_skin.skin;
    m_count =
        std::clamp(skin.GetSkinInt(section, skin_keys::kNumberOfButtons, m_count), 0, kMaxPoints);
    m_small = small;
    // The location must be stored before the panel reloads, and m_small set before
    // RebuildPositions picks its table. The selection goes back to the first position because the
    // new layout may have fewer.
    skin.SetSkinString(CustomGroup().c_str(), skin_keys::kLocation, section);
    ReloadPanel();
    RebuildPositions();
    m_selected = 0;
    UpdatePreview();
}

void CCustomizePage::OnAdd() {
    // An empty source list has nothing to add; an empty name would break the group's panel.
    if (m_buttonList->currentIndex() < 0) {
        return;
    }
    const std::string key = Key(skin_keys::kButtonPrefix, m_selected + 1);
    m_skin.skin.SetSkinString(CustomGroup().c_str(), key.c_str(),
                              EntryText(m_buttonList, m_buttonList->currentIndex()).c_str());
    ReloadPanel();
    UpdatePreview();
}

void CCustomizePage::OnSwitch() {
    // The exchange itself happens in mousePressEvent, where the next left click picks the partner
    // of the selected position.
    m_switchPending = true;
}

void CCustomizePage::OnAddGroup() {
    const std::string group = CustomGroup();
    for (int i = 0; i < m_buttonList->count(); ++i) {
        // Entries go to consecutive positions from the selected one until either side runs out.
        // With m_selected 3, m_count 6 and ten entries, buttons 4, 5 and 6 are written and the
        // other entries are dropped.
        const int position = m_selected + i + 1;
        if (position > m_count) {
            break;
        }
        // Leaves the list on the last entry copied. The page connects no handler to this list, so
        // the change sets off nothing else here.
        m_buttonList->setCurrentIndex(i);
        const std::string key = Key(skin_keys::kButtonPrefix, position);
        m_skin.skin.SetSkinString(group.c_str(), key.c_str(), EntryText(m_buttonList, i).c_str());
        ReloadPanel();
    }
    UpdatePreview();
}
