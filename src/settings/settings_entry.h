// Entry aids of the settings pages: the range hints shown while an entry has the focus, the key
// filters and length limits of the edits, the clamp of the output voltage on leaving its edit,
// the power-on password rows, the clock pickers and the wheel steps of the two scroll boxes.
//
// The window forwards key presses, focus changes, clicks and wheel steps here; everything that
// decides what an entry accepts or shows lives in these functions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "link/images.h"
#include "model/entry_rule.h"
#include "model/ui_model.h"
#include "settings/setting_values.h"

namespace vixa {

// Which characters an edit accepts. Clock: the digits and separators of the date and time
// pickers' text ("yyyy-MM-dd hh:mm:ss").
enum class KeyFilter { None, Digits, Decimal, Text, Clock };
KeyFilter FilterOf(std::string_view control);
// Most characters an edit holds; 0 when it has no limit.
int MaxLength(std::string_view control);

inline constexpr char kKeyBackspace = '\b';
inline constexpr char kKeyEnter = '\r';
// Whether a typed character reaches the edit whose text is `text`. Backspace and Enter pass
// every filter; a decimal edit takes a single "." or ",". The length limit is not part of the
// filter (EntryChange applies it).
bool KeyAccepted(std::string_view control, char key, std::string_view text);
// Whether `control` has a filter or a length limit to apply to what the user puts in.
bool HasEntryRule(std::string_view control);
// Whether `control` takes the user's change of its text from `before` to `after` (a typed key,
// a paste, a drop, an undo): every character put in passes the key filter, and the text does
// not grow beyond the length limit. A change is taken or refused whole.
EntryVerdict EntryChange(std::string_view control, std::string_view before, std::string_view after);
// The words shown when `control` refused a change: the characters it takes, or its length.
std::string EntryRefusal(std::string_view control, EntryVerdict verdict, int lang);
// The text an edit holds after its text was selected and `typed` was typed over it, character
// by character: filtered keys are dropped and the length limit cuts the rest.
std::string TypeInto(std::string_view control, std::string_view typed);

// The hint label of the page that holds `control`, empty when the control has no hint.
std::string_view HintLabelOf(std::string_view control);
// The range hint shown while `control` has the focus; nullopt when it shows none.
std::optional<std::string> EntryHint(std::string_view control, const SettingImageT& image,
                                     int upsType, int lang);

// Output voltages accepted on the system page: the rated output voltage (register 327) +- 10,
// the low end not below 0.
std::pair<int, int> OutputVoltRange(const SettingImageT& image);

// Focus moved into an entry: its hint goes to its page's hint label; EditUseModCap shows its
// unit while it has the focus on UpsType 6.
void EntryEnter(UiModel& ui, std::string_view control, const SettingImageT& image, int upsType,
                int lang);
// Focus left an entry: the hint label is cleared, EditOutV is clamped to its range (a text
// that is not a number becomes the value last read into register 304).
void EntryLeave(UiModel& ui, std::string_view control, const SettingImageT& image);

// Fixed tooltips of the entries whose largest value switches the function off.
void SetEntryTooltips(UiModel& ui);

// The power-on password rows: disabled once the UPS reports the password as enabled
// (register 371 is 1), enabled otherwise. Run when the text of EditSdEnableOld changes.
void PowerOnPasswordRows(UiModel& ui, const SettingImageT& image);

// SpeedButtonTime: both clock pickers take the PC's date and time.
void SpeedButtonTimeClick(UiModel& ui, const ClockValue& now);
// DateTimePickerDataNew changed: a year outside 2000..2099 becomes 2000 with the same month and
// day. A text that does not start with a whole date ("yyyy-MM-dd", still being typed) is left
// as it is.
void DatePickerDataChange(UiModel& ui);

// The pixels one wheel step moves a settings scroll box.
inline constexpr int kWheelStepPixels = 10;
// A wheel turn of `steps` (positive: down) on ScrollBox1 or ScrollBox2: moves the model's
// position by 10 pixels a step within 0..maxPosition and returns the new position.
int ScrollWheel(UiModel& ui, std::string_view scrollBox, int steps, int maxPosition);

}  // namespace vixa
