// Texts of the settings write report: the message that lists the settings a unit did not take
// after a Set click, and the general report of an entry that is not a number.
#pragma once

#include "texts/local_text.h"

namespace vixa {

// First line of the message.
extern const LocalText WriteNotTakenTitle;
// One line per setting: caption, register, requested value, value read back.
extern const LocalText WriteRequestedWord;  // "requested"
extern const LocalText WriteReadBackWord;   // "read back"
extern const LocalText WriteNoEchoWord;     // the unit never confirmed the write
extern const LocalText WriteNotReadWord;    // the read after the batch did not get it
// General report of a failed conversion, followed by the quoted text.
extern const LocalText NotANumberText;

}  // namespace vixa
