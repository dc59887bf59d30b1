// Qt's own texts (the file dialogs, the standard buttons of message boxes, the edit menu of
// entries) in the program's language: Qt's translations of simplified and traditional Chinese
// ("qtbase_zh_CN", "qtbase_zh_TW" in Qt's translations folder) are loaded whenever the language
// changes; English needs none. A missing translation file leaves Qt's English texts.
#pragma once

#include <QObject>
#include <QString>
#include <QTranslator>
#include <memory>

namespace vixa {
struct AppState;
}

namespace vixa::app {

class Binder;

class QtTranslations : public QObject {
 public:
  // Follows the language of `state` after every settle of `binder`.
  QtTranslations(Binder& binder, const AppState& state, QObject* parent);
  ~QtTranslations() override;

  // The translation file base name for a language ("" for English).
  static QString FileFor(int lang);
  // Installs the translation of `lang` in place of the one before; false when its file is
  // missing (Qt's English texts stay then).
  bool Apply(int lang);

 private:
  std::unique_ptr<QTranslator> translator_;
  int lang_ = -1;
};

}  // namespace vixa::app
