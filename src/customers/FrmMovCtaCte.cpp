/*
 * Lists the daily logs found by MovementLog and hands the chosen ones back to it for export.
 * Form_Load fills List1 and Files in step, so the row number is what links a visible line to its
 * path. Changes of selection reach the status bar through showSelected, and exportSelected opens
 * the result only after it has been written.
 */
#include "customers/FrmMovCtaCte.h"

#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>

#include "core/Twips.h"
#include "customers/MovementLog.h"
#include "platform/Prompt.h"
#include "platform/Shell.h"
#include "platform/WindowRegistry.h"
#include "windows/WindowLook.h"

using namespace Qt::StringLiterals;

FrmMovCtaCte::FrmMovCtaCte(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(u"FrmMovCtaCte"_s);
  setWindowTitle(u"Copias de Seguridad - Movimientos en Cta.Cte"_s);
  setFixedSize(px(5505), px(5445));
  List1 = Twips::Place(new QListWidget(this), u"List1"_s, {120, 120, 5175, 4215});
  List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  List1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  Command1[0] = Twips::Place(new QPushButton(u"Exportar"_s, this), u"Command1_0"_s, {120, 4440, 2535, 375});
  Command1[1] = Twips::Place(new QPushButton(u"Seleccionar Todo"_s, this), u"Command1_1"_s, {2760, 4440, 2535, 375});
  auto* bar = Twips::Place(new QStatusBar(this), u"StatusBar1"_s, {0, 5025, 5505, 420});
  bar->setSizeGripEnabled(false);
  // The loop variable is a reference to the pointer, so the StatusBar1 slots themselves are
  // filled; Form_Load writes to both labels and must run after this.
  for (QLabel*& panel : StatusBar1) {
    panel = new QLabel(bar);
    bar->addWidget(panel, 1);
  }
  for (int i = 0; i < 2; ++i) connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  connect(List1, &QListWidget::itemSelectionChanged, this, &FrmMovCtaCte::showSelected);
  WindowRegistry::Load(this);
  Form_Load();
}

void FrmMovCtaCte::Form_Load() {
  MODULE1::CenterForm(this);
  for (const MovementLog::Day& day : MovementLog::Days()) {
    List1->addItem(day.Line);
    Files.append(day.File);
  }
  if (List1->count() > 0) {
    // Choosing the newest day would fire itemSelectionChanged, already connected to showSelected;
    // the blocker keeps it quiet, and the status text is set directly below.
    const QSignalBlocker quiet(List1);
    List1->setCurrentRow(List1->count() - 1);
  }
  StatusBar1[0]->setText(QString::number(List1->count()) + u" Archivos disponibles."_s);
  StatusBar1[1]->setText(u"1 archivo seleccionado."_s);
}

void FrmMovCtaCte::showSelected() {
  StatusBar1[1]->setText(QString::number(List1->selectedItems().size()) + u" archivo(s) seleccionado(s)."_s);
}

void FrmMovCtaCte::Command1_Click(int Index) {
  if (Index == 1) {
    // selectAll fires itemSelectionChanged, so showSelected updates the count without a call here.
    List1->selectAll();
    return;
  }
  exportSelected();
}

void FrmMovCtaCte::exportSelected() {
  QList<QString> chosen;
  // Walked by row rather than through selectedItems, so the days are exported in list order,
  // whatever order they were clicked in.
  for (int row = 0; row < List1->count(); ++row)
    if (List1->item(row)->isSelected()) chosen.append(Files[row]);
  if (!MovementLog::Export(chosen)) {
    Prompt::MsgBox(u"No se pudo escribir el archivo "_s + MovementLog::ExportPath(), vbCritical);
    return;
  }
  Shell::Open(MovementLog::ExportPath());
}
