/*
 * Asks for a password before a restricted function and leaves the answer, "Si" or "No", in
 * M1.AccessGranted. The caller names the function through M1.DialogResult before creating the
 * window, because the constructor already uses it to look up the role and load the passwords of
 * the employees admitted to it. Enter in the box checks the typed text against that list, Escape
 * refuses, and both unload the window, so the answer is read from M1 and not from the dialog.
 */
#include "windows/FrmCode.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>

#include "core/DataControl.h"
#include "core/DataFiles.h"
#include "core/ErrorLog.h"
#include "core/LayerHooks.h"
#include "core/Module1State.h"
#include "core/Passwords.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"

namespace {

constexpr int kPasswordLength = 9;

// The employees whose level admits them to a role; nobody for any other role.
QString employeesOfRole(const QString& role) {
  // Each value is the level just below the lowest one admitted, as the query compares with ">". An
  // employee of level 1 passes for "Operador" (1 > -1) and "Administrador" (1 > 0), but not for
  // "Propietario" (1 > 1 is false).
  static const QMap<QString, QString> lowestLevelBelow = {{QStringLiteral("Operador"), QStringLiteral("-1")},
                                                         {QStringLiteral("Administrador"), QStringLiteral("0")},
                                                         {QStringLiteral("Propietario"), QStringLiteral("1")}};
  const auto it = lowestLevelBelow.constFind(role);
  // The empty text makes selectEmployees stop before any query, so the password list stays empty
  // and whatever is typed is refused.
  if (it == lowestLevelBelow.constEnd()) return {};
  return QStringLiteral("Select Empleados.* from Empleados where Empleados.Level > ") + *it;
}

}  // namespace

FrmCode::FrmCode(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      SSTab1(new QTabWidget(this)),
      Image1(new QLabel),
      Label1(new QLabel(QStringLiteral("El acceso a esta función está restringido. "))),
      Label2(new QLabel(QStringLiteral("Introduzca su contraseña:"))),
      Text1(new QLineEdit),
      Data1(new DataControl(QStringLiteral("Data1"), this)) {
  setObjectName(QStringLiteral("FrmCode"));
  setWindowTitle(QStringLiteral("Acceso Restringido"));
  setFixedSize(px(4155), px(2790));
  // Until a right password is typed the answer is a refusal, however the window closes.
  M1.AccessGranted = QStringLiteral("No");
  auto* page = new QWidget;
  SSTab1->setObjectName(QStringLiteral("SSTab1"));
  SSTab1->setGeometry(px(60), px(60), px(4035), px(2670));
  SSTab1->addTab(page, QStringLiteral("Acceso Restringido"));
  Image1->setParent(page);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
  Image1->setGeometry(px(120), px(180), px(600), px(600));
  Label1->setParent(page);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  Label1->setGeometry(px(840), px(180), px(3000), px(600));
  Label2->setParent(page);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setGeometry(px(840), px(960), px(3000), px(285));
  Text1->setParent(page);
  Text1->setObjectName(QStringLiteral("Text1"));
  Text1->setEchoMode(QLineEdit::Password);
  Text1->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));  // "*"
  Text1->setMaxLength(kPasswordLength);
  Text1->setGeometry(px(840), px(1320), px(2400), px(375));
  // The filter sees Enter and Escape before the line edit and the dialog do, so neither key
  // triggers QDialog's own accept or reject handling.
  Text1->installEventFilter(this);
  Text1->setFocus();  // the password is typed at once, not after a Tab from the page's tab
  WindowRegistry::Load(this);
  MODULE1::CenterForm(this);
  MODULE1::Play_Sound(0);
  selectEmployees();
}

void FrmCode::selectEmployees() {
  const int function = M1.DialogResult;
  // The index is checked against both ends of AccessRoles; outside them the role is empty, which
  // admits nobody.
  const QString role = function >= 0 && function < static_cast<int>(M1.AccessRoles.size()) ? M1.AccessRoles[function] : QString();
  Data1->DatabaseName = MODULE1::DataFile2(2);
  Data1->RecordSource = employeesOfRole(role);
  if (Data1->RecordSource.isEmpty()) return;
  try {
    for (const QSqlRecord& employee : Data1->Recordset())
      passwords_.append(MODULE1::DecodePwd(employee.value(QStringLiteral("Pwd")).toString()));
  } catch (const VbError& e) {
    MODULE1::WriteAppLog(e.number(), QStringLiteral("FrmCode"));  // nobody can be admitted
  }
}

void FrmCode::checkPassword() {
  // Outer spaces and capitals in the typed text do not count. The comparison is then exact,
  // against the passwords as DecodePwd returned them.
  const QString typed = Vb::Trim(Text1->text()).toLower();
  if (passwords_.contains(typed)) {
    M1.AccessGranted = QStringLiteral("Si");
    return;
  }
  MODULE1::Play_Sound(1);
  Prompt::MsgBox(QStringLiteral("Acceso no Autorizado."), vbCritical | vbOKOnly);
  LayerHooks::LogActivity(QStringLiteral("Intento de acceso No Autorizado a función restringida."));
  // Set again after the message and the log entry, so a refusal is what stands in M1 when the
  // window unloads.
  M1.AccessGranted = QStringLiteral("No");
}

bool FrmCode::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Text1 || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (key == Qt::Key_Escape) {
    M1.AccessGranted = QStringLiteral("No");
  } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    checkPassword();
  } else {
    // Other keys go on to the line edit, which does the typing.
    return false;
  }
  // Reached after Enter with a right or a wrong password, and after Escape: each showing allows
  // one attempt. The window's members are not used after the unload, and true stops the key from
  // going any further.
  WindowRegistry::Unload(this);
  return true;
}

void FrmCode::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}
