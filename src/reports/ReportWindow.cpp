/*
 * Builds and drives the widgets that report windows have in common. The builders parent what they
 * create to the window or button given, which then owns it, so the returned pointers must not
 * outlive that parent. ShowOpening works on the panel ProgressPanel made, and SelectNewest sets
 * the starting position of a filled grid.
 */
#include "reports/ReportWindow.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/FlexGrid.h"
#include "core/Twips.h"

namespace ReportWindow {

QLabel* Icon(QWidget* window, QFrame*& plate, const QRect& plateTwips, const QRect& iconTwips) {
  plate = Twips::Place(new QFrame(window), QStringLiteral("Shape1"), plateTwips);
  // The selector carries the name Shape1 so that the border stays off other frames, labels
  // included, as QLabel is a QFrame too.
  plate->setStyleSheet(QStringLiteral("QFrame#Shape1 { background: white; border: 1px solid gray; border-radius: 8px; }"));
  auto* icon = Twips::Place(new QLabel(window), QStringLiteral("Image1"), iconTwips);
  icon->setPixmap(window->style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(icon->size()));
  icon->setAlignment(Qt::AlignCenter);
  return icon;
}

QLabel* ProgressPanel(QWidget* window) {
  auto* panel = Twips::Place(new QLabel(window), QStringLiteral("SSP"), {2453, 2850, 4575, 1095});
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(2);
  panel->setAutoFillBackground(true);
  panel->setAlignment(Qt::AlignCenter);
  panel->setWordWrap(true);
  panel->hide();
  return panel;
}

void ShowOpening(QLabel* panel, const QString& path) {
  panel->setText(QStringLiteral("Abriendo ") + path);
  panel->show();
  panel->raise();
  // repaint draws at once, without waiting for the event loop, so the text is visible even if the
  // caller goes straight on to slow work.
  panel->repaint();
}

void WrapCaption(QPushButton* button, const QString& caption) {
  // A QPushButton does not wrap its own text, so a child label shows the caption. The button
  // itself then has no text, and the accessible name stands in for it.
  button->setAccessibleName(caption);
  auto* text = new QLabel(caption, button);
  text->setWordWrap(true);
  text->setAlignment(Qt::AlignCenter);
  // Without this the label would take the clicks meant for the button.
  text->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* layout = new QVBoxLayout(button);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(text);
}

void StationColumns(FlexGrid* grid, int labelWidth, int width) {
  grid->SetColWidth(0, labelWidth);
  for (int col = 1; col < grid->Cols(); ++col) {
    grid->SetColWidth(col, width);
    grid->SetColAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
  }
}

bool SelectNewest(QTableView* grid, int rowsInView) {
  const int rows = grid->model() ? grid->model()->rowCount() : 0;
  if (rows < 1) return false;
  // With 20 rows and 9 in view, row 11 goes to the top and row 19 becomes current; with fewer rows
  // than fit, max keeps the index at 0.
  grid->scrollTo(grid->model()->index(std::max(rows - rowsInView, 0), 0), QAbstractItemView::PositionAtTop);
  grid->setCurrentIndex(grid->model()->index(rows - 1, 0));
  return true;
}

}  // namespace ReportWindow
