// The customer order notes seen from the sales window: the orders menu, the order icon
// and the notes reopened at start-up.
#include <QEvent>
#include <QFile>
#include <QLabel>

#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/PictureClick.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/Twips.h"
#include "sale/FrmPedido.h"
#include "sale/OrderNoteFile.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int16_t kNewNoteCascade = 142;  // DialogResult: the cascade makes room for a new note

FrmPedido* openNote(const QString& fileName) {
  M1.ParamStr = fileName;
  auto* note = new FrmPedido();
  M1.PedidosAbiertos.append(note);
  return note;
}

// A double click on the order icon brings every note forward.
class IconDoubleClick : public QObject {
 public:
  IconDoubleClick(QWidget* icon, FrmMain& main) : QObject(icon), main_(main) { icon->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonDblClick) return false;
    main_.IconPedido_DblClick();
    return true;
  }

 private:
  FrmMain& main_;
};

// The open notes stacked up and left from the centre of the sales area, the first opened
// on top; notes waiting for their alarm stay hidden unless `skipAlarmed` is false.
void stackNotes(bool skipAlarmed) {
  const int left = Vb::CInt(Vb::Val(MODULE1::GetSett(u"LeftForm"_s, 0)));
  const int top = Vb::CInt(Vb::Val(MODULE1::GetSett(u"TopForm"_s, 0)));
  const int room = M1.DialogResult == kNewNoteCascade ? 0 : 300;
  for (qsizetype i = M1.PedidosAbiertos.size(); i >= 1; --i) {
    auto* note = qobject_cast<FrmPedido*>(M1.PedidosAbiertos[i - 1]);
    if (!note || (skipAlarmed && note->AlarmSet)) continue;
    note->move(px(left + 3300 + room - 300 * int(i)), px(top + 2085 + room - 300 * int(i)));
    note->show();
  }
}

}  // namespace

void FrmMain::connectOrderNotes() {
  PictureClick::OnPress(IconPedido, [this](int button) {
    if (button == 2) IconPedido_DblClick();
    else IconPedido_Click();
  });
  new IconDoubleClick(IconPedido, *this);
}

void FrmMain::MnuPedidos_Click(int Index) {
  if (Index == 0) {
    IconPedido_Click();
  } else if (Index == 1) {
    if (OrderNoteFile::RecoverDeleted() == 0) {
      Prompt::MsgBox(u"No existen pedidos eliminados hoy que se puedan recuperar."_s);
      return;
    }
    MODULE1::SaveSett(u"DebugRestartVendalFrom"_s, u"frmmain.mnupedidos"_s);
    MODULE1::Restart_App();
  } else if (Index == 2) {
    M1.DialogResult = kNewNoteCascade;
    IconPedido_Click();
    M1.DialogResult = 0;
    FrmPedido* note = openNote(QString());
    IconPedido->show();
    MODULE1::Play_Sound(0);
    note->show();
  }
}

void FrmMain::IconPedido_Click() { stackNotes(true); }

void FrmMain::IconPedido_DblClick() { stackNotes(false); }

void FrmMain::reopenOrderNotes() {
  // Every name is taken before the first note opens: opening writes a new note file.
  for (const QString& name : OrderNoteFile::Pending()) {
    try {
      openNote(name);
    } catch (const VbError& e) {
      // A note that cannot be read or written again stays in its file for the next start.
      ResumeNext([&] { MODULE1::WriteAppLog(e.number(), u"en frmmain.form_load ("_s + name + u')'); });
      continue;
    }
    IconPedido->show();
    QFile::remove(PathMapper::ToLocal(M1.DataPath + name));
  }
}
