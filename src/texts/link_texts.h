// Texts of the communication bar: fixed list items and the connect and type messages.
#pragma once

#include <array>
#include <string_view>

#include "texts/hint_texts.h"
#include "texts/local_text.h"

namespace vixa {

// ComboBoxProto items.
inline constexpr std::array<std::string_view, 2> kProtoItems = {"MODBUS_ASCII", "MODBUS_RTU"};
// ComboBox1 items: the fixed baud rates, then "Auto" (the automatic search, item 7).
inline constexpr std::array<std::string_view, 8> kBaudItems = {"1200",  "2400",  "4800",  "9600",
                                                               "14400", "19200", "38400", "Auto"};

// Shown when the automatic type detection reads an unknown type code.
extern const LocalText SelectUpsTypeText;
// Shown when ComboBoxUpsType has no valid item; the same in every language.
inline constexpr std::string_view kUpsTypeErrorText = "upsType Error!";

// Connect messages, kept in the hint table because other pages show them too.
inline const LocalText& WrongAddressText() { return HintText[kHintWrongAddress]; }
inline const LocalText& PortUnavailableText() { return HintText[kHintPortUnavailable]; }

// Why the link fails, as the status bar's tool tip and the headless monitor tell it. "{}" stands
// for the count.
extern const LocalText LinkNoReplyText;       // requests that got no reply
extern const LocalText LinkBadChecksumText;   // replies with a bad CRC / LRC
extern const LocalText LinkWrongAddressText;  // replies from another slave address
extern const LocalText LinkExceptionText;     // exception replies
extern const LocalText LinkGarbledText;       // replies of the wrong length or garbled
// Damaged replies (bad checksum or garbled) and unanswered requests, when line noise shows as
// both: the damaged count first, then the unanswered one.
extern const LocalText LinkDamagedText;
extern const LocalText LinkLostText;          // good cycles before the link was lost
extern const LocalText LinkReasonSeparator;

}  // namespace vixa
