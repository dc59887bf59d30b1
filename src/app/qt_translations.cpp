/*
 * Keeps at most one Qt translator installed, for the program's language, and swaps it whenever a
 * settle of the binder finds that the language has changed.
 */
#include "app/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include "app/binder.h"
#include "link/app_state.h"
#include "texts/local_text.h"

namespace vixa::app {

QtTranslations::QtTranslations(Binder& binder, const AppState& state, QObject* parent)
    : QObject(parent) {
  Apply(state.LanguageIndex);
  connect(&binder, &Binder::settled, this, [this, &state] {
    // Comparing with lang_ avoids reloading on every settle. Apply sets lang_ even when loading
    // fails, so a missing file is not tried again on each settle.
    if (state.LanguageIndex != lang_) Apply(state.LanguageIndex);
  });
}

QtTranslations::~QtTranslations() {
  if (translator_) QCoreApplication::removeTranslator(translator_.get());
}

QString QtTranslations::FileFor(int lang) {
  switch (lang) {
    case kLangCn:
      return QStringLiteral("qtbase_zh_CN");
    case kLangCht:
      return QStringLiteral("qtbase_zh_TW");
    default:
      return {};
  }
}

bool QtTranslations::Apply(int lang) {
  lang_ = lang;
  if (translator_) {
    // The old translator is removed before it is destroyed, so Qt never keeps a pointer to a
    // deleted translator.
    QCoreApplication::removeTranslator(translator_.get());
    translator_.reset();
  }
  const QString file = FileFor(lang);
  if (file.isEmpty()) return true;
  auto translator = std::make_unique<QTranslator>();
  // The base name is looked up in Qt's translations folder. load also tries the name with the .qm
  // suffix.
  if (!translator->load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return false;
  QCoreApplication::installTranslator(translator.get());
  translator_ = std::move(translator);
  return true;
}

}  // namespace vixa::app
