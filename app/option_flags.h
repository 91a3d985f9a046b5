#pragma once

// What the options sheet changed, for the main window to act on after the sheet closes. Both
// flags are cleared when the sheet opens.
struct COptionFlags {
    static COptionFlags& Instance() {
        static COptionFlags flags;
        return flags;
    }

    bool skinChanged = false;    // another skin was chosen: reload everything
    bool groupsChanged = false;  // the group list changed: rebuild the menu and the panels
};
