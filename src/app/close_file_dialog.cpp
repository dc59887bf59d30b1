/*
 * A Qt dialog over a TfmCloseFile model built from the given path: two captioned lists and an OK
 * button that only closes the dialog through reject. Activate runs the model's FormActivate, then
 * Fill copies listbox1 into the first list, selecting row 0, and ListBox2 into the second. Picking
 * a row in the first list stores it as listbox1Selected, runs listbox1Click and refills the second
 * list from ListBox2.
 */
#include "app/close_file_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qt_convert.h"
#include "texts/shutdown_texts.h"

namespace vixa::app {

CloseFileDialog::CloseFileDialog(const std::string& path, int lang, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      model_(path) {
  setObjectName("fmCloseFile");
  setWindowTitle(ToQ(CloseFileCaption.Str(lang)));
  auto* layout = new QVBoxLayout(this);
  label1_ = new QLabel(ToQ(CloseFileAppsLabel.Str(lang)), this);
  label1_->setObjectName("Label1");
  listbox1_ = new QListWidget(this);
  listbox1_->setObjectName("listbox1");
  label2_ = new QLabel(ToQ(CloseFileDocsLabel.Str(lang)), this);
  label2_->setObjectName("Label2");
  listBox2_ = new QListWidget(this);
  listBox2_->setObjectName("ListBox2");
  button1_ = new QPushButton(ToQ(OkCaption.Str(lang)), this);
  button1_->setObjectName("Button1");
  layout->addWidget(label1_);
  layout->addWidget(listbox1_);
  layout->addWidget(label2_);
  layout->addWidget(listBox2_);
  layout->addWidget(button1_, 0, Qt::AlignHCenter);
  connect(button1_, &QPushButton::clicked, this, &QDialog::reject);
  connect(listbox1_, &QListWidget::currentRowChanged, this, [this](int row) {
    // -1 arrives when the list is cleared or emptied; it leaves the model and the second list as
    // they were.
    if (row < 0) return;
    model_.listbox1Selected = row;
    model_.listbox1Click();
    listBox2_->clear();
    for (const auto& f : model_.ListBox2) listBox2_->addItem(ToQ(f));
  });
}

void CloseFileDialog::Activate() {
  model_.FormActivate();
  Fill();
}

void CloseFileDialog::Fill() {
  // Blocked so that clear and setCurrentRow(0) do not run the row handler; the second list is
  // filled from the model right after.
  const QSignalBlocker block(listbox1_);
  listbox1_->clear();
  for (const auto& a : model_.listbox1) listbox1_->addItem(ToQ(a));
  if (!model_.listbox1.empty()) listbox1_->setCurrentRow(0);
  listBox2_->clear();
  for (const auto& f : model_.ListBox2) listBox2_->addItem(ToQ(f));
}

}  // namespace vixa::app
