/*
 * Builds the fixed-size tool window that shows an article's sales history, leaving the data itself
 * to derived classes. The constructor creates the grid and the button but reads nothing; a derived
 * window's showRows is to read the entries and pass them to fill, which rebuilds the grid and sets
 * the button's state. Clearing asks first, then runs clearRows and showRows in that order.
 */
#include "reports/ArticleHistoryWindow.h"

#include <QPushButton>

#include "controls/FlexGrid.h"
#include "core/DataFiles.h"
#include "core/DateText.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/Prompt.h"
#include "platform/VbError.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

ArticleHistoryWindow::ArticleHistoryWindow(QWidget* parent, const QString& name, int width, int height,
                                           const QRect& gridTwips, const QRect& buttonTwips)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(name);
  // Closing deletes the window, so it has to be created with new and no pointer to it may be used
  // after it closes.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("  Historial de Ventas por PLU"));
  setFixedSize(px(width), px(height));
  Grd = Twips::Place(new FlexGrid(this, QStringLiteral("Grd"), 0), QStringLiteral("Grd"), gridTwips);
  Grd->setFont(Fonts::Font(QStringLiteral("Fixedsys"), 9));
  Command1 = Twips::Place(new QPushButton(QStringLiteral("Limpiar"), this), QStringLiteral("Command1"), buttonTwips);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  auto* keys = new KeyPreview(this, [this](int16_t& keyCode, int16_t& shift) { Form_KeyDown(keyCode, shift); });
  // Makes the window the owner of the key filter, so both are deleted together.
  keys->setParent(this);
  WindowRegistry::Load(this);
}

QString ArticleHistoryWindow::databasePath() { return MODULE1::DataFile2(8); }

QString ArticleHistoryWindow::momentText(const QDateTime& moment) { return MODULE1::DayDateTimeText(moment); }

void ArticleHistoryWindow::fill(const QStringList& headings, const QList<int>& widths,
                                const QList<ArticleHistoryRows::Entry>& entries,
                                const std::function<QStringList(const ArticleHistoryRows::Entry&)>& cellsOf) {
  QList<QStringList> cells = {headings};
  for (const ArticleHistoryRows::Entry& entry : entries) cells << cellsOf(entry);
  Grd->SetCells(cells);
  for (int c = 0; c < widths.size(); ++c) Grd->SetColWidth(c, widths[c]);
  // Rows() counts the heading row while the table's own item and range calls do not, hence last -
  // 1 below. With 3 entries last is 3 and the newest entry is table row 2; with none last is 0 and
  // nothing is selected.
  const int last = Grd->Rows() - 1;
  Command1->setEnabled(last >= 1);
  if (last < 1) return;
  Grd->SetCurrentRow(last, 0);
  Grd->setRangeSelected(QTableWidgetSelectionRange(last - 1, 0, last - 1, Grd->columnCount() - 1), true);
  Grd->scrollToItem(Grd->item(last - 1, 0), QAbstractItemView::PositionAtTop);
}

void ArticleHistoryWindow::Command1_Click() {
  // The second button, No, is the default, so pressing Enter at once deletes nothing.
  if (Prompt::MsgBox(QStringLiteral("Confirma que desea eliminar toda la información actualmente visible?"),
                     vbYesNo | vbDefaultButton2 | vbInformation) != vbYes)
    return;
  try {
    clearRows(databasePath());
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en ") + objectName() + QStringLiteral(".Command1_Click")), vbCritical);
    return;
  }
  showRows();
  // Comes after showRows because fill sets the button's state from the rows it is given.
  Command1->setEnabled(false);
  MODULE1::Play_Sound(0);
}

void ArticleHistoryWindow::Form_KeyDown(int16_t& KeyCode, int16_t) {
  if (KeyCode != KeyCodes::vbKeyEscape) return;
  // A zeroed code marks the key as used up; it is cleared before the window unloads.
  KeyCode = 0;
  WindowRegistry::Unload(this);
}

void ArticleHistoryWindow::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this, false);
}
