/*
 * Gives grid report windows their common behaviour: a key preview routes Esc to an unload, and
 * every resize repaints the texture. A derived window supplies Grd before calling bodyRows, then
 * hands its own writer and path to exportAndOpen, which reaches the file's opening only when the
 * writer did not throw a VbError.
 */
#include "reports/GridReportDialog.h"

#include <QCloseEvent>

#include "controls/FlexGrid.h"
#include "core/Sounds.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/Prompt.h"
#include "platform/Shell.h"
#include "platform/VbError.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

GridReportDialog::GridReportDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setAttribute(Qt::WA_DeleteOnClose);
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  keys->setParent(this);
}

QList<QStringList> GridReportDialog::bodyRows() const {
  QList<QStringList> rows;
  // Row 0 is the heading, so reading starts at 1; a grid with nothing but its heading gives an
  // empty list.
  for (int r = 1; r < Grd->Rows(); ++r) {
    QStringList row;
    for (int c = 0; c < Grd->Cols(); ++c) row << Grd->TextMatrix(r, c);
    rows << row;
  }
  return rows;
}

void GridReportDialog::exportAndOpen(const std::function<void()>& write, const QString& path) {
  try {
    write();
  } catch (const VbError& e) {
    // objectName supplies the window's part of the message, so a derived window has to set it.
    Prompt::MsgBox(e.message(QStringLiteral(" en ") + objectName() + QStringLiteral(".Command1_Click")), vbCritical);
    return;
  }
  Shell::Open(path);
}

void GridReportDialog::Form_KeyDown(int16_t& KeyCode, int16_t) {
  if (KeyCode != KeyCodes::vbKeyEscape) return;
  KeyCode = 0;
  WindowRegistry::Unload(this);
}

void GridReportDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this, false);
}

void GridReportDialog::closeEvent(QCloseEvent* event) {
  if (!closed_) MODULE1::Play_Sound(14);
  closed_ = true;
  QDialog::closeEvent(event);
}
