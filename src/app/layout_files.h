// The per-language window layouts in the desktop program: a layout file (upsvixa.CHS, .ENU,
// .CHT) is a compiled Qt translation of the windows' fixed captions, loaded with QTranslator.
//
// Fixed captions are the texts of unnamed labels, buttons and group boxes, set when a window is
// built; named controls show what the presentation model says and are left alone.
// ReloadFormLayouts re-reads every open window's fixed captions from the loaded file, in place:
// the built-in caption is remembered the first time, so each reload translates from it, and a
// caption that the program changed since the last reload is not touched again.
#pragma once

#include <QByteArray>
#include <QTranslator>
#include <memory>
#include <string>

#include "shell/app_shell.h"

class QWidget;

namespace vixa::app {

// Context of the fixed captions in the layout files.
inline constexpr const char* kLayoutContext = "Layout";

class QtLayoutFiles : public LayoutResources {
 public:
  QtLayoutFiles() = default;
  ~QtLayoutFiles() override;
  QtLayoutFiles(const QtLayoutFiles&) = delete;
  QtLayoutFiles& operator=(const QtLayoutFiles&) = delete;

  // Reads the file, checks it is a layout file and makes it the application's translator in
  // place of the one loaded before. False (nothing changed) when absent or not a layout file.
  bool Load(const std::string& path) override;
  // Every top-level window and its children.
  void ReloadFormLayouts() override;

  // One window (a dialog built after the last reload, for instance).
  static void ReloadLayout(QWidget* window);
  bool Loaded() const { return translator_ != nullptr; }

 private:
  QByteArray data_;  // the translator reads from this buffer
  std::unique_ptr<QTranslator> translator_;
};

}  // namespace vixa::app
