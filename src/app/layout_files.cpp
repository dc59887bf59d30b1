#include "app/layout_files.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace vixa::app {

namespace {

// Dynamic properties of a widget with a fixed caption: the built-in caption and the caption
// last put there by a reload.
constexpr const char* kSourceProperty = "vixaLayoutSource";
constexpr const char* kShownProperty = "vixaLayoutShown";

QString Translated(const QString& source) {
  return QCoreApplication::translate(kLayoutContext, source.toUtf8().constData());
}

// Translates the caption that `get` reads and `set` writes, keeping its built-in form and the
// form last shown in properties of `owner`.
template <class Get, class Set>
void Retranslate(QObject* owner, Get get, Set set) {
  const QString current = get();
  QVariant source = owner->property(kSourceProperty);
  if (!source.isValid()) {
    if (current.isEmpty()) return;  // no caption: nothing to translate
    source = current;
    owner->setProperty(kSourceProperty, current);
  } else if (current != owner->property(kShownProperty).toString()) {
    return;  // changed by the program since: not a fixed caption
  }
  const QString text = Translated(source.toString());
  owner->setProperty(kShownProperty, text);
  if (text != current) set(text);
}

void ReloadWidget(QWidget* w) {
  // Named controls belong to the presentation model.
  if (!w->objectName().isEmpty()) return;
  if (auto* label = qobject_cast<QLabel*>(w)) {
    if (!label->pixmap().isNull()) return;
    Retranslate(label, [label] { return label->text(); },
                [label](const QString& t) { label->setText(t); });
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    Retranslate(button, [button] { return button->text(); },
                [button](const QString& t) { button->setText(t); });
  } else if (auto* box = qobject_cast<QGroupBox*>(w)) {
    Retranslate(box, [box] { return box->title(); },
                [box](const QString& t) { box->setTitle(t); });
  }
}

}  // namespace

QtLayoutFiles::~QtLayoutFiles() {
  if (translator_) QCoreApplication::removeTranslator(translator_.get());
}

bool QtLayoutFiles::Load(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  QByteArray data = file.readAll();
  auto translator = std::make_unique<QTranslator>();
  if (data.isEmpty() ||
      !translator->load(reinterpret_cast<const uchar*>(data.constData()),
                        static_cast<int>(data.size()))) {
    return false;
  }
  // The language file loaded before is released first.
  if (translator_) QCoreApplication::removeTranslator(translator_.get());
  translator_ = std::move(translator);
  data_ = std::move(data);
  QCoreApplication::installTranslator(translator_.get());
  return true;
}

void QtLayoutFiles::ReloadFormLayouts() {
  for (QWidget* window : QApplication::topLevelWidgets()) ReloadLayout(window);
}

void QtLayoutFiles::ReloadLayout(QWidget* window) {
  if (window == nullptr) return;
  ReloadWidget(window);
  for (QWidget* child : window->findChildren<QWidget*>()) ReloadWidget(child);
}

}  // namespace vixa::app
