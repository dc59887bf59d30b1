/*
 * Parses the program's command line into LaunchOptions and copies its communication settings into
 * the UI model. Each call builds a fresh Parser with its QCommandLineParser and options, so
 * LaunchUsage and ParseLaunchOptions list the same set. ParseLaunchOptions checks each value and
 * stops at the first bad one: it writes a message to error and returns no options. Options not
 * given stay unset, and ApplyLaunchOptions writes only the set ones into the controls.
 */
#include "app/launch_options.h"

#include <QCommandLineParser>

#include "app/qt_convert.h"
#include "link/monitor_link.h"
#include "model/controls/comm_bar_controls.h"

namespace vixa::app {

namespace {

// The options are members so that isSet and value can be asked per option object after parsing.
struct Parser {
  QCommandLineParser p;
  QCommandLineOption port{"port", "Serial device to connect to (typed into the port box).", "DEV"};
  QCommandLineOption connect{"connect", "Press Connect once the window shows."};
  QCommandLineOption baud{"baud", "Baud rate: auto, 1200, 2400, 4800, 9600, 14400, 19200, 38400.",
                          "RATE"};
  QCommandLineOption proto{"proto", "Framing: ascii or rtu.", "FRAMING"};
  QCommandLineOption addr{"addr", "Slave address of the UPS (1..254).", "N"};
  QCommandLineOption type{"type", "UPS type: auto or 0..8.", "TYPE"};
  QCommandLineOption lang{"lang", "Language: cn, en or cht.", "LANG"};
  QCommandLineOption page{"page", "Navigation page to show at start (0..15).", "N"};
  QCommandLineOption grab{"grab", "Save a picture of the window to FILE (PNG).", "FILE"};
  QCommandLineOption grabAfter{"grab-after", "Take the picture after MS milliseconds.", "MS"};
  QCommandLineOption quitAfter{"quit-after", "End the program after MS milliseconds.", "MS"};
  QCommandLineOption help{{"h", "help"}, "Show this help."};

  Parser() {
    p.setApplicationDescription("Monitoring and service tool for online UPS units.");
    // Read before the application object exists (no display needed for --help); the toolkit's
    // own settings go through its environment variables (QT_QPA_PLATFORM, ...).
    p.addOptions(
        {help, port, connect, baud, proto, addr, type, lang, page, grab, grabAfter, quitAfter});
  }
};

// Decimal only, with both bounds inclusive. "12x", an empty text or a value outside lo..hi gives
// no value. Example: ToInt("15", 0, 15) gives 15, while ToInt("16", 0, 15) gives nothing.
std::optional<int> ToInt(const QString& text, int lo, int hi) {
  bool ok = false;
  const int v = text.toInt(&ok, 10);
  if (!ok || v < lo || v > hi) return std::nullopt;
  return v;
}

}  // namespace

QString LaunchUsage() {
  Parser parser;
  return parser.p.helpText().replace(QStringLiteral("<executable_name>"),
                                     QStringLiteral("upsvixa"));
}

std::optional<LaunchOptions> ParseLaunchOptions(const QStringList& arguments, QString& error) {
  Parser parser;
  if (!parser.p.parse(arguments)) {
    error = parser.p.errorText();
    return std::nullopt;
  }
  // Positional arguments are refused; only the first one is named in the message.
  if (!parser.p.positionalArguments().isEmpty()) {
    error = QStringLiteral("unexpected argument: %1").arg(parser.p.positionalArguments().first());
    return std::nullopt;
  }
  LaunchOptions o;
  o.help = parser.p.isSet(parser.help);
  o.connect = parser.p.isSet(parser.connect);
  if (parser.p.isSet(parser.port)) o.port = ToStd(parser.p.value(parser.port));
  if (parser.p.isSet(parser.addr)) o.address = ToStd(parser.p.value(parser.addr));
  if (parser.p.isSet(parser.baud)) {
    const QString v = parser.p.value(parser.baud).toLower();
    if (v == QLatin1String("auto")) {
      // Auto is item 7 of the baud combo, after the seven fixed rates at items 0..6.
      o.baudItem = 7;
    } else {
      // Example: --baud 9600 matches its rate in kComboBaudRates and takes that item. --baud 9601
      // matches nothing, so baudItem stays unset and the check below fails.
      const auto rate = ToInt(v, 1, 1000000);
      for (int k = 0; rate && k < 7; ++k) {
        if (kComboBaudRates[k] == *rate) o.baudItem = k;
      }
    }
    if (!o.baudItem) {
      error = QStringLiteral("--baud must be auto or one of 1200 2400 4800 9600 14400 19200 38400");
      return std::nullopt;
    }
  }
  if (parser.p.isSet(parser.proto)) {
    const QString v = parser.p.value(parser.proto).toLower();
    if (v == QLatin1String("ascii")) {
      o.protoItem = 0;
    } else if (v == QLatin1String("rtu")) {
      o.protoItem = 1;
    } else {
      error = QStringLiteral("--proto must be ascii or rtu");
      return std::nullopt;
    }
  }
  if (parser.p.isSet(parser.type)) {
    const QString v = parser.p.value(parser.type).toLower();
    if (v == QLatin1String("auto")) {
      o.typeItem = 0;
    } else if (const auto t = ToInt(v, 0, 8)) {
      // Item 0 of the type combo is auto, so type N goes to item N + 1. For example, --type 3
      // selects item 4.
      o.typeItem = *t + 1;
    } else {
      error = QStringLiteral("--type must be auto or 0..8");
      return std::nullopt;
    }
  }
  if (parser.p.isSet(parser.lang)) {
    const QString v = parser.p.value(parser.lang).toLower();
    if (v == QLatin1String("cn")) {
      o.language = 0;
    } else if (v == QLatin1String("en")) {
      o.language = 1;
    } else if (v == QLatin1String("cht")) {
      o.language = 2;
    } else {
      error = QStringLiteral("--lang must be cn, en or cht");
      return std::nullopt;
    }
  }
  if (parser.p.isSet(parser.page)) {
    // A bad value leaves page empty, which the check below turns into an error.
    o.page = ToInt(parser.p.value(parser.page), 0, 15);
    if (!o.page) {
      error = QStringLiteral("--page must be 0..15");
      return std::nullopt;
    }
  }
  if (parser.p.isSet(parser.grab)) o.grabFile = parser.p.value(parser.grab);
  if (parser.p.isSet(parser.grabAfter)) {
    // The upper bounds are one hour for the grab delay and, below, one day for the quit delay.
    const auto ms = ToInt(parser.p.value(parser.grabAfter), 0, 3'600'000);
    if (!ms) {
      error = QStringLiteral("--grab-after must be 0..3600000 milliseconds");
      return std::nullopt;
    }
    o.grabAfterMs = *ms;
  }
  if (parser.p.isSet(parser.quitAfter)) {
    const auto ms = ToInt(parser.p.value(parser.quitAfter), 0, 86'400'000);
    if (!ms) {
      error = QStringLiteral("--quit-after must be 0..86400000 milliseconds");
      return std::nullopt;
    }
    o.quitAfterMs = *ms;
  }
  return o;
}

void ApplyLaunchOptions(const LaunchOptions& o, UiModel& ui) {
  // Only options given on the command line overwrite the model; every other control keeps the
  // value it already holds. The address and the port are written as caption text, the others as
  // item indexes.
  if (o.typeItem) ui[ctl::ComboBoxUpsType].itemIndex = *o.typeItem;
  if (o.protoItem) ui[ctl::ComboBoxProto].itemIndex = *o.protoItem;
  if (o.address) ui[ctl::EditUpsAddr].caption = *o.address;
  if (o.baudItem) ui[ctl::ComboBox1].itemIndex = *o.baudItem;
  if (o.port) ui[ctl::ComboBox2].caption = *o.port;
}

}  // namespace vixa::app
