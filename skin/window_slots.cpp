/*
 * Builds the one shared CWindowSlots on first use and returns it.
 */
#include "skin/window_slots.h"

#include "skin/display_panel.h"
#include "skin/keypad_panel.h"

CWindowSlots& CWindowSlots::Instance() {
    static CWindowSlots instance;
    return instance;
}
