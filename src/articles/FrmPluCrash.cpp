/*
 * Shows a frameless modal window when the article file is damaged, offering to repair it in place
 * or to replace it with the hourly copy or one of the weekday copies. The window is laid out
 * first, then Form_Load captions and enables the choices from what the main window reports about
 * the copies. One number ties it together: a radio button's place in SSOption1 is also its group
 * id and the choice that proceed() acts on. A repair or a successful restore leads to a restart,
 * cancelling ends the program, and a failed restore leaves the window open for another choice.
 */
#include "articles/FrmPluCrash.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "articles/PluRepair.h"
#include "core/ErrorLog.h"
#include "core/Module1State.h"
#include "core/Twips.h"
#include "core/VbDate.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Modal.h"
#include "platform/Process.h"
#include "platform/Prompt.h"
#include "windows/WindowLook.h"

namespace {

// These values index SSOption1 and, as group ids, reach PluRepair::BackupCopy, so reordering the
// buttons changes which copy is restored. Rows from kToday upwards are the weekday copies.
constexpr int kRepair = 0;
constexpr int kHourly = 1;
constexpr int kToday = 2;

const QString kWarning = QStringLiteral(
    "     ATENCION:  El archivo PLU.DBE está dañado. No se puede iniciar Vendal sin tomar una acción. Puede intentar "
    "reparar el archivo o sustituirlo por una copia de seguridad anterior. IMPORTANTE: Cierre Vendal  en todos los "
    "esclavos  antes de proceder.");

}  // namespace

void FrmPluCrash::Show(QWidget* parent) {
  FrmPluCrash window(parent);
  Modal::ShowModal(&window);
}

FrmPluCrash::FrmPluCrash(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("FrmPluCrash"));
  buildWindow();
  Form_Load();
}

void FrmPluCrash::buildWindow() {
  setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8));
  setFixedSize(px(6600), px(5880));
  Image1 = Twips::Place(new QLabel(this), QStringLiteral("Image1"), {240, 240, 480, 480});
  Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(px(480), px(480)));
  Label1 = Twips::Place(new QLabel(kWarning, this), QStringLiteral("Label1"), {900, 180, 5460, 1440});
  Label1->setWordWrap(true);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);

  choices_ = new QButtonGroup(this);
  SSOption1[kRepair] = Twips::Place(new QRadioButton(QStringLiteral("Intentar reparar el archivo"), this),
                                    QStringLiteral("SSOption1_0"), {600, 1800, 5700, 285});
  Label2 = Twips::Place(new QLabel(QStringLiteral("Reponer Copia de Seguridad de:"), this), QStringLiteral("Label2"),
                        {600, 2220, 5700, 255});
  // Rows are 300 twips apart: the hourly copy (k = 1) sits at 2520, today's (k = 2) at 2820. Their
  // captions depend on the copies and are set in Form_Load.
  for (int k = kHourly; k < int(SSOption1.size()); ++k)
    SSOption1[k] = Twips::Place(new QRadioButton(this), QStringLiteral("SSOption1_%1").arg(k),
                                {840, 2520 + (k - 1) * 300, 5460, 285});
  for (int k = 0; k < int(SSOption1.size()); ++k) choices_->addButton(SSOption1[k], k);

  // Position 0 is cancel and 1 is proceed, the Index that Command1_Click tests; cancel stands on
  // the right although it comes first.
  const QStringList captions = {QStringLiteral("Cancelar y cerrar Vendal"), QStringLiteral("Proceder y re-iniciar Vendal")};
  const std::array<QRect, 2> places = {QRect(3480, 5160, 2820, 435), QRect(600, 5160, 2820, 435)};
  for (int i = 0; i < 2; ++i) {
    Command1[i] = Twips::Place(new QPushButton(captions[i], this), QStringLiteral("Command1_%1").arg(i), places[i]);
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  Command1[1]->setDefault(true);
}

void FrmPluCrash::Form_Load() {
  MODULE1::CenterForm(this);
  const FrmMain& sales = FrmMain::Instance();
  const QString hourly = sales.GetFechaInfH();
  // A "?" means there is no hourly copy to offer, so today's weekday copy is preselected instead.
  if (hourly == QLatin1String("?")) {
    SSOption1[kHourly]->setEnabled(false);
    SSOption1[kToday]->setChecked(true);
  } else {
    SSOption1[kHourly]->setText(hourly + QStringLiteral(" (Recomendado)"));
    SSOption1[kHourly]->setChecked(true);
  }
  // Repair needs a file longer than one record; at exactly kLength bytes the choice stays
  // disabled.
  SSOption1[kRepair]->setEnabled(PluRepair::ArticleFileLength() > PluRecord::kLength);
  // The weekday copies as the restore menu names them: today's first.
  const int today = Vb::Weekday(Clock::Today());
  // Counts back one day per row: on weekday 4, row 2 asks for 4 and row 3 for 3. The number is not
  // wrapped here, so on weekday 1 row 3 asks for 0.
  for (int k = kToday; k < int(SSOption1.size()); ++k)
    SSOption1[k]->setText(sales.GetFechaInf(int16_t(today - (k - kToday))));
}

void FrmPluCrash::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (SSOption1[kHourly]->isEnabled()) SSOption1[kHourly]->setFocus();
}

void FrmPluCrash::Command1_Click(int Index) {
  // Relies on End not returning, since proceed() follows without a return.
  if (Index == 0) Process::End(0);
  proceed();
}

void FrmPluCrash::proceed() {
  // With nothing marked, today's weekday copy.
  const int choice = choices_->checkedId() < 0 ? kToday : choices_->checkedId();
  if (choice == kRepair) {
    PluRepair::RepairInPlace(M1.PluRec);
    MODULE1::Restart_App();
  }
  setCursor(Qt::WaitCursor);
  const QString backup = PluRepair::BackupCopy(choice, Clock::Today());
  // Reaching the next line means the restore failed, so the cursor is put back and the user can
  // choose again.
  if (PluRepair::RestoreFrom(backup)) MODULE1::Restart_App();
  unsetCursor();
  Prompt::MsgBox(QStringLiteral("No se pudo leer la copia de seguridad ") + backup +
                     QStringLiteral(". El archivo Plu.dbe no fue modificado: elija otra copia."),
                 vbExclamation);
}

void FrmPluCrash::keyPressEvent(QKeyEvent* event) {
  // QDialog would merely close the window on Escape and let the caller carry on with the damaged
  // file; here it counts as cancel and ends the program.
  if (event->key() == Qt::Key_Escape) {
    Command1_Click(0);
    return;
  }
  QDialog::keyPressEvent(event);
}

void FrmPluCrash::mousePressEvent(QMouseEvent* event) {
  QDialog::mousePressEvent(event);
  MODULE1::DragForm(this, *event);
}

void FrmPluCrash::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}
