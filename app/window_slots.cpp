#include "app/window_slots.h"

#include "skin/display_panel.h"
#include "skin/keypad_panel.h"

void CWindowSlots::InvalidateReadouts() {
    if (display) {
        display->RefreshReadout();
    }
    for (int code = kFirstGroupCode; code <= kLastGroupCode; ++code) {
        if (GroupCode(code).kind != GroupWindowKind::kGroupPanel && m_groups[code]) {
            m_groups[code]->update();
        }
    }
}
