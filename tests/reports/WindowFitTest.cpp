// The look check of the report windows finds what a user would see cut or covered.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "WindowFit.h"

namespace {

// Builds small dialogs from controls at fixed places and runs LookFaults on them once they are
// shown. The first dialog has room for its texts and must give an empty list; the second provokes
// each kind of fault. placed sets the object name because the messages identify a control by it,
// and returns the widget in its own type so that the grid can be filled afterwards.
template <typename W>
W* placed(W* widget, const QString& name, const QRect& rect) {
  widget->setObjectName(name);
  widget->setGeometry(rect);
  return widget;
}

TEST(WindowFit, AWindowWhoseTextsFitHasNoFaults) {
  QDialog window;
  window.resize(300, 200);
  placed(new QLabel("Ventas:", &window), "Label1", {10, 10, 120, 20});
  placed(new QPushButton("CLR", &window), "Command1", {140, 10, 60, 24});
  window.show();
  EXPECT_EQ(LookFaults(&window), QStringList());
}

TEST(WindowFit, FindsCutCaptionsValuesAndCoveredControls) {
  QDialog window;
  window.resize(300, 200);
  placed(new QLabel("Ventas diarias por Departamento:", &window), "Label1", {10, 10, 40, 20});
  placed(new QPushButton("Eliminar Seleccionados", &window), "Command1", {60, 10, 40, 24});
  // Overlaps Command1, which spans x 60 to 99 and y 10 to 33, in the area from 90,20 to 99,33.
  placed(new QCheckBox("Imp. Mem. Fiscal", &window), "SSCheck2", {90, 20, 30, 20});
  auto* grid = placed(new QTableWidget(1, 1, &window), "Grd", {10, 60, 200, 100});
  grid->setColumnWidth(0, 20);
  grid->setItem(0, 0, new QTableWidgetItem("1234567.89"));
  // Starts inside the window but ends at x 339, past its width of 300.
  placed(new QLabel("Fuera", &window), "Label2", {280, 180, 60, 20});
  window.show();
  const QStringList faults = LookFaults(&window);
  const QStringList expected = {"Label1: \"Ventas diarias por Departamento:\" is cut",
                                "Command1: \"Eliminar Seleccionados\" is cut",
                                "SSCheck2: \"Imp. Mem. Fiscal\" is cut",
                                "Command1 covers SSCheck2",
                                "Grd row 1: \"1234567.89\" is cut",
                                "Label2: outside "};
  // Each message is looked up by itself, so neither the order nor further faults matter.
  for (const QString& fault : expected) EXPECT_TRUE(faults.contains(fault)) << fault.toStdString();
}

}  // namespace
