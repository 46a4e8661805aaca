/*
 * Loads the shop's letterhead picture into a window of its own and keeps it for the printing code,
 * which can ask for the image and for the size of its box in twips.
 */
#include "printing/FrmMembrete.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPointer>

#include "core/Module1State.h"
#include "core/Twips.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"

using namespace Qt::StringLiterals;

FrmMembrete::FrmMembrete(QWidget* parent) : QWidget(parent) {
  setObjectName(u"FrmMembrete"_s);
  setWindowTitle(u"Form1"_s);
  PctMembrete = Twips::Place(new QLabel(this), u"PctMembrete"_s, {0, 0, 2235, 615});
  WindowRegistry::Load(this);
  Form_Load();
}

FrmMembrete& FrmMembrete::Instance() {
  // The pointer turns null when the window is destroyed, so the next call loads a new one and
  // reads the file again.
  static QPointer<FrmMembrete> loaded;
  if (!loaded) loaded = new FrmMembrete();
  return *loaded;
}

// A shop without a letterhead prints its lists without one; a file that is there but
// cannot be read is told.
void FrmMembrete::Form_Load() {
  const QString file = PathMapper::ToLocal(M1.DataPath + u"Membrete.bmp"_s);
  if (!QFileInfo::exists(file)) return;
  picture_.load(file);
  if (picture_.isNull()) {
    Prompt::MsgBox(u"No se encuentra el archivo Membrete.bmp. Si no dispone de este archivo, puede crearlo con "
                   u"cualquier programa editor de gráficos."_s,
                   vbCritical);
    return;
  }
  PctMembrete->setPixmap(QPixmap::fromImage(picture_));
  // BoxSize reports this size; without a picture the box stays as the constructor placed it.
  PctMembrete->resize(picture_.size());
}

QSizeF FrmMembrete::BoxSize() const { return {double(twips(PctMembrete->width())), double(twips(PctMembrete->height()))}; }
