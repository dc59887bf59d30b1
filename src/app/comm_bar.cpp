/*
 * Builds the group box of link settings: captioned combos for UPS type, protocol, baud and port, a
 * fixed-width address edit, a connect button and two link-state pictures in one row. Each widget
 * is bound to its model control as soon as it is created, so the binder paints it at the next sync
 * and writes user edits back. Only the connect button gets a click handler, which calls the form's
 * ButtonConnectClick. The form is captured by reference in that handler, so it must outlive the
 * binder.
 */
#include "app/comm_bar.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/binder.h"
#include "app/link_pictures.h"
#include "model/controls/comm_bar_controls.h"
#include "shell/main_form.h"

namespace vixa::app {

namespace {

// The side in pixels passed to both picture builders; each label is then fixed to its pixmap's
// size.
constexpr int kPictureSize = 24;

// The caption label is the combo's buddy, so its mnemonic focuses the combo. An editable combo
// uses NoInsert so typed text is not added to its items; the binder writes that text into the
// control's caption.
QComboBox* AddCombo(QWidget* bar, QHBoxLayout* row, const char* label, const char* name,
                    Binder& binder, bool editable = false) {
  auto* caption = new QLabel(QString::fromLatin1(label), bar);
  auto* combo = new QComboBox(bar);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(editable);
  if (editable) combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  caption->setBuddy(combo);
  row->addWidget(caption);
  row->addWidget(combo);
  row->addSpacing(8);
  binder.Bind(name, combo);
  return combo;
}

QLabel* AddPicture(QWidget* bar, QHBoxLayout* row, const char* name, const QPixmap& picture,
                   Binder& binder) {
  auto* label = new QLabel(bar);
  label->setObjectName(QString::fromLatin1(name));
  label->setPixmap(picture);
  label->setFixedSize(picture.size());
  row->addWidget(label);
  binder.BindPicture(name, label);
  return label;
}

}  // namespace

QGroupBox* BuildCommBar(QWidget* parent, Binder& binder, MainForm& form) {
  auto* bar = new QGroupBox(parent);
  bar->setObjectName(QStringLiteral("GroupBoxCom"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 4, 8, 4);

  AddCombo(bar, row, "UPS type", ctl::ComboBoxUpsType, binder);
  AddCombo(bar, row, "Protocol", ctl::ComboBoxProto, binder);

  auto* addressCaption = new QLabel(QStringLiteral("Address"), bar);
  auto* address = new QLineEdit(bar);
  address->setObjectName(QString::fromLatin1(ctl::EditUpsAddr));
  // Room for four '0' digits plus 12 pixels.
  address->setFixedWidth(address->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
  addressCaption->setBuddy(address);
  row->addWidget(addressCaption);
  row->addWidget(address);
  row->addSpacing(8);
  binder.Bind(ctl::EditUpsAddr, address);

  AddCombo(bar, row, "Baud", ctl::ComboBox1, binder);
  // Only the port combo is editable, so only its typed text reaches the model as caption; its
  // minimum contents length keeps it at least 14 characters wide.
  QComboBox* port = AddCombo(bar, row, "Port", ctl::ComboBox2, binder, true);
  port->setMinimumContentsLength(14);

  auto* connect = new QPushButton(bar);
  connect->setObjectName(QString::fromLatin1(ctl::ButtonConnect));
  connect->setMinimumWidth(96);
  row->addWidget(connect);
  binder.Bind(ctl::ButtonConnect, connect);
  // Bound as a button first, so its clicks are forwarded to this handler, then settled.
  binder.OnClick(ctl::ButtonConnect, [&form] { form.ButtonConnectClick(); });

  row->addSpacing(6);
  // Bound as pictures, the model can only show, hide, enable or disable them; their pixmaps are
  // never replaced by a caption.
  AddPicture(bar, row, ctl::ImageConned, ConnectedPicture(kPictureSize), binder);
  AddPicture(bar, row, ctl::ImageDisConn, DisconnectedPicture(kPictureSize), binder);
  row->addStretch(1);
  return bar;
}

}  // namespace vixa::app
