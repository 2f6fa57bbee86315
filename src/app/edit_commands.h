#pragma once

// The toolbar's clipboard commands. Each acts on the edit, text box or grid that has the focus.

void CutInFocusedControl();
void CopyInFocusedControl();
void PasteInFocusedControl();
