/*
 * Presents the items a skin widget paints itself, which are no widgets of their own, to assistive
 * technology as children of that widget. A factory installed in Qt chooses the interface: the
 * display gets a text with items, menu popups and other widgets with IAccessibleItems get a
 * container of items. The container creates an item's interface when it is first asked for and
 * keeps it by index; the item then asks the widget for its current name, state and rectangle at
 * each query. The notify functions at the end send the events for changed text and moved focus.
 */
#include "skin/skin_accessible.h"

#include <algorithm>
#include <map>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/text_qt.h"
#include "skin/display_panel.h"
#include "skin/skin_menu_popup.h"

namespace {

QString Text(const std::string& text) {
    return FromSystemText(text);
}

// A cross cast from QObject to an unrelated base, decided at run time; null for a null object or a
// class without items.
IAccessibleItems* ItemsOf(QObject* object) {
    return dynamic_cast<IAccessibleItems*>(object);
}

// A read-only text with no caret and no selection, read from Plain().
class ReadOnlyText : public QAccessibleTextInterface {
public:
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        const QString all = Plain();
        // Offsets from outside are forced into the text, and a negative end means its end. For
        // "12.5", (1, 9) gives "2.5" and (3, 1) gives an empty string.
        const int start = std::clamp(startOffset, 0, static_cast<int>(all.size()));
        const int end = endOffset < 0 ? static_cast<int>(all.size())
                                      : std::clamp(endOffset, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Plain().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = offset;
        *endOffset = offset;
        return QString();
    }

protected:
    virtual QString Plain() const = 0;
};

// One windowless item of a widget, alive as long as the widget's own interface.
class ItemAccessible : public QAccessibleInterface,
                       public QAccessibleActionInterface,
                       public ReadOnlyText {
public:
    ItemAccessible(QWidget* widget, int index) : m_widget(widget), m_index(index) {}

    // False once the widget is destroyed or its list has become shorter than this index. Methods
    // that read the item check this first, because Current() does not.
    bool isValid() const override {
        IAccessibleItems* items = Items();
        return items != nullptr && m_index < items->AccessibleItemCount();
    }
    // There is no QObject behind an item, so its window and parent are answered through the widget
    // instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return m_widget != nullptr ? m_widget->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return m_widget != nullptr ? QAccessible::queryAccessibleInterface(m_widget.data())
                                   : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        if (!isValid()) {
            return QString();
        }
        const IAccessibleItems::Item item = Current();
        switch (t) {
            case QAccessible::Name:
                return Text(item.name);
            case QAccessible::Value:
                return Text(item.value);
            case QAccessible::Description:
            case QAccessible::Help:
                return Text(item.help);
            default:
                return QString();
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return QRect();
        }
        // Items are placed in widget coordinates, while accessibility wants screen coordinates. An
        // inverted rectangle is reported with size 0 rather than a negative one.
        const SkinRect r = Current().rect;
        return QRect(m_widget->mapToGlobal(QPoint(r.left, r.top)),
                     QSize(std::max(0, r.Width()), std::max(0, r.Height())));
    }
    QAccessible::Role role() const override {
        switch (Kind()) {
            case IAccessibleItems::Kind::kMenuButton:
                return QAccessible::ButtonMenu;
            case IAccessibleItems::Kind::kDropList:
                return QAccessible::ComboBox;
            case IAccessibleItems::Kind::kText:
                return QAccessible::StaticText;
            case IAccessibleItems::Kind::kMenuItem:
                return QAccessible::MenuItem;
            case IAccessibleItems::Kind::kSeparator:
                return QAccessible::Separator;
            default:
                return QAccessible::PushButton;
        }
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.invisible = !m_widget->isVisible();
        state.offscreen = state.invisible;
        state.disabled = !m_widget->isEnabled();
        const IAccessibleItems::Item item = Current();
        // One flag of the item serves two states: for a button it means held down, for the kinds
        // other than button and text it means open. A drop list with pressed set is thus expanded,
        // and without it collapsed.
        state.pressed = item.kind == IAccessibleItems::Kind::kButton && item.pressed;
        state.expanded = item.kind != IAccessibleItems::Kind::kButton &&
                         item.kind != IAccessibleItems::Kind::kText && item.pressed;
        state.collapsed = !state.expanded && (item.kind == IAccessibleItems::Kind::kDropList ||
                                              item.kind == IAccessibleItems::Kind::kMenuButton);
        state.hasPopup = item.kind == IAccessibleItems::Kind::kDropList ||
                         item.kind == IAccessibleItems::Kind::kMenuButton;
        state.readOnly = item.kind == IAccessibleItems::Kind::kText;
        state.focusable = item.kind == IAccessibleItems::Kind::kMenuItem;
        // A painted item never has Qt's keyboard focus, so the selected one is reported as
        // focused.
        state.focused = item.selected;
        state.selected = item.selected;
        state.checkable = item.checked;
        state.checked = item.checked;
        return state;
    }
    // Text items offer the text interface, separators nothing, and the rest actions. The result is
    // a void pointer, so the cast to the exact base matters: with several bases their addresses
    // inside the object differ.
    void* interface_cast(QAccessible::InterfaceType type) override {
        const bool text = Kind() == IAccessibleItems::Kind::kText;
        if (Kind() == IAccessibleItems::Kind::kSeparator) {
            return nullptr;
        }
        if (type == QAccessible::ActionInterface && !text) {
            return static_cast<QAccessibleActionInterface*>(this);
        }
        if (type == QAccessible::TextInterface && text) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return nullptr;
    }

    // Kinds that open something list the show-menu action first; doAction treats both names alike,
    // as a press.
    QStringList actionNames() const override {
        switch (Kind()) {
            case IAccessibleItems::Kind::kButton:
            case IAccessibleItems::Kind::kMenuItem:
                return {pressAction()};
            case IAccessibleItems::Kind::kMenuButton:
            case IAccessibleItems::Kind::kDropList:
                return {showMenuAction(), pressAction()};
            default:
                return {};
        }
    }
    void doAction(const QString& actionName) override {
        if (!isValid() || !actionNames().contains(actionName)) {
            return;
        }
        // Copied for the delayed call below, which must not use this object: the interface may be
        // deleted before the timer fires, and the QPointer becomes null if the widget goes.
        QPointer<QWidget> widget = m_widget;
        const int index = m_index;
        if (Kind() == IAccessibleItems::Kind::kMenuButton) {
            // The menu waits in its own loop for the choice: the caller, perhaps a screen
            // reader waiting for an answer over the bus, is answered first.
            QTimer::singleShot(0, widget, [widget, index] {
                // The items may have changed since the action was requested, so the index is
                // checked again.
                if (IAccessibleItems* items = ItemsOf(widget.data());
                    items != nullptr && index < items->AccessibleItemCount()) {
                    items->PressAccessibleItem(index);
                }
            });
            return;
        }
        Items()->PressAccessibleItem(index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int Index() const { return m_index; }
    QWidget* Widget() const { return m_widget.data(); }

protected:
    QString Plain() const override { return text(QAccessible::Value); }

private:
    IAccessibleItems* Items() const { return ItemsOf(m_widget.data()); }
    IAccessibleItems::Item Current() const { return Items()->AccessibleItem(m_index); }
    // An item that is no longer valid counts as a button, which lets role() and interface_cast()
    // answer without reading from a widget that may be gone.
    IAccessibleItems::Kind Kind() const {
        return isValid() ? Current().kind : IAccessibleItems::Kind::kButton;
    }

    QPointer<QWidget> m_widget;
    int m_index;
};

// A painted widget whose first children are its windowless items, then its child widgets.
class ItemsWidgetAccessible : public QAccessibleWidget {
public:
    ItemsWidgetAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}
    // The item interfaces are registered with Qt by id and have no QObject whose destruction would
    // remove them, so they are deleted here together with their container.
    ~ItemsWidgetAccessible() override {
        for (const auto& entry : m_children) {
            QAccessible::deleteAccessibleInterface(entry.second);
        }
    }

    int childCount() const override { return ItemCount() + QAccessibleWidget::childCount(); }
    // Item indexes come first and child widgets are shifted behind them: with 3 items, child(2) is
    // the last item and child(3) the first child widget.
    QAccessibleInterface* child(int index) const override {
        const int items = ItemCount();
        if (index < 0) {
            return nullptr;
        }
        if (index >= items) {
            return QAccessibleWidget::child(index - items);
        }
        // The cache goes by position, not by what the item shows. If the list shrinks, an
        // interface stays here and reports itself invalid; if the list grows again, the same one
        // is valid once more.
        auto found = m_children.find(index);
        if (found == m_children.end()) {
            auto* item = new ItemAccessible(widget(), index);
            found = m_children.emplace(index, QAccessible::registerAccessibleInterface(item)).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    // The inverse of child(): an item answers with its own index, provided it belongs to this
    // widget and is still in the list, and a child widget's index is raised by the number of
    // items.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (const auto* item = dynamic_cast<const ItemAccessible*>(child)) {
            return item->Widget() == widget() && item->Index() < ItemCount() ? item->Index() : -1;
        }
        const int index = QAccessibleWidget::indexOfChild(child);
        return index < 0 ? -1 : index + ItemCount();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        IAccessibleItems* items = ItemsOf(widget());
        // The last of overlapping items is painted on top.
        for (int i = ItemCount() - 1; i >= 0; --i) {
            // Right and bottom are exclusive, so two items that touch do not both claim the pixels
            // of their shared edge.
            const SkinRect r = items->AccessibleItem(i).rect;
            if (local.x() >= r.left && local.x() < r.right && local.y() >= r.top &&
                local.y() < r.bottom) {
                return child(i);
            }
        }
        return QAccessibleWidget::childAt(x, y);
    }

private:
    int ItemCount() const {
        IAccessibleItems* items = ItemsOf(widget());
        return items != nullptr ? items->AccessibleItemCount() : 0;
    }

    // Filled on demand by child(), which is const, hence mutable.
    mutable std::map<int, QAccessible::Id> m_children;
};

// The display: a read-only text of the number shown and its indicators, with the menu button
// as its item.
class DisplayAccessible : public ItemsWidgetAccessible, public ReadOnlyText {
public:
    explicit DisplayAccessible(CDisplayPanel* display)
        : ItemsWidgetAccessible(display, QAccessible::StaticText) {}

    // The value is the spoken read-out, composed anew at each query. The name falls back to
    // "display" unless the widget was given an accessible name.
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return Plain();
        }
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return QStringLiteral("display");
        }
        return ItemsWidgetAccessible::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = ItemsWidgetAccessible::state();
        state.readOnly = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return ItemsWidgetAccessible::interface_cast(type);
    }

protected:
    QString Plain() const override {
        // The constructor takes nothing but a CDisplayPanel, which makes this static cast valid.
        return Text(static_cast<CDisplayPanel*>(widget())->SpokenReadout());
    }
};

// The order of the tests matters: CDisplayPanel has items too and would end up as a plain grouping
// if the general test came first. Returning null leaves the object to Qt's other factories.
QAccessibleInterface* SkinAccessibleFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (auto* display = dynamic_cast<CDisplayPanel*>(widget)) {
        return new DisplayAccessible(display);
    }
    if (dynamic_cast<CSkinMenuPopup*>(widget) != nullptr) {
        return new ItemsWidgetAccessible(widget, QAccessible::PopupMenu);
    }
    if (ItemsOf(widget) != nullptr) {
        return new ItemsWidgetAccessible(widget, QAccessible::Grouping);
    }
    return nullptr;
}

}  // namespace

void InstallSkinAccessibility() {
    // The initializer of a static local runs once, so repeated calls do not install the factory
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(SkinAccessibleFactory);
        return true;
    }();
    (void)installed;
}

namespace {

// Tells assistive technology of a new value, both as a value and as the whole text replaced.
// target: a widget, or the interface of one of its items.
template <typename Target>
void AnnounceTextChange(Target* target, const std::string& before, const std::string& after) {
    const QString text = Text(after);
    QAccessibleValueChangeEvent value(target, text);
    QAccessible::updateAccessibility(&value);
    QAccessibleTextUpdateEvent update(target, 0, Text(before), text);
    QAccessible::updateAccessibility(&update);
}

}  // namespace

void NotifyAccessibleTextChange(QWidget* widget, const std::string& before,
                                const std::string& after) {
    // Equal texts send nothing, so a caller may report after each refresh without the same
    // read-out being announced again.
    if (widget == nullptr || before == after) {
        return;
    }
    AnnounceTextChange(widget, before, after);
}

void NotifyAccessibleItemTextChange(QWidget* widget, int index, const std::string& before,
                                    const std::string& after) {
    // Checked before the query below, so that no interfaces are created while no assistive
    // technology is in use.
    if (widget == nullptr || before == after || !QAccessible::isActive()) {
        return;
    }
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    // The index counts as in child(), items before child widgets, and the item's interface is
    // created here if nobody has asked for it yet.
    QAccessibleInterface* item = iface != nullptr ? iface->child(index) : nullptr;
    if (item == nullptr) {
        return;
    }
    AnnounceTextChange(item, before, after);
}

void NotifyAccessibleItemFocus(QWidget* widget, int index) {
    QAccessibleInterface* iface =
        widget != nullptr ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    QAccessibleInterface* item = iface != nullptr ? iface->child(index) : nullptr;
    if (item == nullptr) {
        return;
    }
    // The event is addressed to the item's interface, since there is no QObject to name as the one
    // that has the focus.
    QAccessibleEvent focus(item, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}
