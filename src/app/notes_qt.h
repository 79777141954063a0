#pragma once

namespace velorne {

// A command reports each failure itself, in French: from here on, the English notes that Qt
// and the image libraries print on the way (a damaged PNG's "libpng error: Read Error") are not
// shown; only Qt's critical and fatal messages still are.
void TaireNotesDeQt();

} // namespace velorne
