#pragma once

class CSkinResources;
class CSlideEffect;
struct SkinGroupMenu;

// What the skinned panels, views and controls of the window share: the skin of the running
// application, the group-switch slide and the group menu (the main window fills it, menu buttons
// borrow it). The application makes one of each at start-up and hands them down.
struct SkinContext {
    CSkinResources& skin;
    CSlideEffect& slide;
    SkinGroupMenu& groupMenu;
};
