#pragma once

#include <string>

#include "skin/skin_button.h"

class QWidget;

// A widget that paints controls without windows of their own (skinned buttons, drop lists, the
// menu button, readouts) lists them here, so that assistive technology sees each as a control
// of its own with a name, a role, a value and a press action.
class IAccessibleItems {
public:
    enum class Kind {
        kButton,      // a push button
        kMenuButton,  // the button that opens the group menu
        kDropList,    // a selector with a pop-up list; its value is the current choice
        kText,        // a read-only readout; its value is what it shows
        kMenuItem,    // an entry of a menu
        kSeparator,   // the line between a menu's entries
    };
    struct Item {
        Kind kind = Kind::kButton;
        std::string name;
        std::string value;
        // The description: what the item does beyond its name (the menu button's keys).
        std::string help;
        SkinRect rect;  // in the widget's pixels
        bool pressed = false;
        bool selected = false;  // a menu's highlighted entry
        bool checked = false;   // a menu's checked entry
    };

    virtual int AccessibleItemCount() = 0;
    // The item at index, 0 <= index < AccessibleItemCount().
    virtual Item AccessibleItem(int index) = 0;
    // What a click on the item does; a readout does nothing.
    virtual void PressAccessibleItem(int index) = 0;

protected:
    ~IAccessibleItems() = default;
};

// Installs the accessible factory of the skinned widgets: the button panels and tool views
// (each item a child with a role, name and press action) and the display (a read-only text of
// the number shown and its indicators). Once per process; later calls do nothing.
void InstallSkinAccessibility();

// The same for the readout that is item index of widget.
void NotifyAccessibleItemTextChange(QWidget* widget, int index, const std::string& before,
                                    const std::string& after);

// Tells assistive technology that item index of widget has the keyboard's attention now (a
// menu's highlight moved to it).
void NotifyAccessibleItemFocus(QWidget* widget, int index);

// Tells assistive technology that the text a skinned widget reads out changed from before to
// after, as a value change and a text update, so a screen reader speaks the new text.
void NotifyAccessibleTextChange(QWidget* widget, const std::string& before,
                                const std::string& after);
