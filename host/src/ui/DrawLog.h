// The drawing of the current event: every recorded call goes to this list and to the journal.
#pragma once

#include "host/Ui.h"

namespace host::ui {

// Starts a new event's list; the previous event's drawing is dropped.
void beginEventDrawing();
// Appends a call to the list and records its text as a Draw entry of the journal.
void recordDraw(DrawCall call);
// Empties the list.
void clearDrawing();
// True inside an XOR drawing bracket of the current event opened with drawOrthographic: what is
// drawn there is in port pixels.
bool xorDrawingIsOrthographic();

}  // namespace host::ui
