/*
 * Refreshes the display, then walks the group codes, passing over empty slots and plain group
 * panels; a window that is no CToolView just gets a repaint through update().
 */
#include "app/window_slots.h"

#include "skin/display_panel.h"
#include "skin/keypad_panel.h"
#include "tools/views/tool_view.h"

void CWindowSlots::InvalidateReadouts() {
    if (display) {
        display->RefreshReadout();
    }
    for (int code = kFirstGroupCode; code <= kLastGroupCode; ++code) {
        if (GroupCode(code).kind != GroupWindowKind::kGroupPanel && m_groups[code]) {
            if (auto* view = dynamic_cast<CToolView*>(m_groups[code].data())) {
                view->RefreshReadouts();
            } else {
                m_groups[code]->update();
            }
        }
    }
}
