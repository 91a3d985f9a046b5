#pragma once

class CGroupPanel;

// What the options sheet may ask of the main window, the one way the sheet talks to it. The
// pages change the settings and the engine themselves; these calls make the window show it.
class IOptionsHost {
public:
    virtual ~IOptionsHost() = default;

    // Repaints what shows the calculator's value: the display and the tool views.
    virtual void RefreshReadouts() = 0;
    // The text drawing, the display's regional format, the slide and the history tape take the
    // settings' current values (ClearType, RegionalSettings, Scrolling, KeepHistory).
    virtual void ApplyLiveSettings() = 0;
    // The window's panel of a custom group (codes 9..11), which the Customize page previews and
    // reloads after each edit; null while the window has not made it yet.
    virtual CGroupPanel* CustomGroupPanel(int code) = 0;
    // Once the sheet has closed: the skin the settings name is loaded (another one was chosen),
    // or the group menu and the panels are built again from the group list.
    virtual void ReloadSkinAfterOptions() = 0;
    virtual void RebuildGroupsAfterOptions() = 0;
};
