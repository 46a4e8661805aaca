#include "printing/FrmTablaPrec3.h"

#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

#include "core/Ansi.h"
#include "core/DataFiles.h"
#include "core/Guard.h"
#include "core/RecordFile.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "platform/Fonts.h"
#include "platform/PathMapper.h"
#include "platform/WindowRegistry.h"
#include "printing/AbbrevCategories.h"
#include "printing/FrmPriceLU.h"

namespace {

constexpr int kCategoryRecord = 46;

// The categories of Rubr.dbe: record 1 holds their number less one, then one record each,
// the guide letters in characters 1 and 2, "," and the name. A list line is the letters,
// " | " and the record from its 4th character on. A missing file has no categories.
QStringList categoryLines() {
  const QString path = MODULE1::DataFile(11);
  if (!QFileInfo::exists(PathMapper::ToLocal(path))) return {};
  RecordFile file(path, kCategoryRecord);
  const int count = Vb::CInt(Vb::Val(Ansi::decode(file.Get(1)))) + 1;
  QStringList lines;
  for (int record = 2; record <= count + 1; ++record) {
    const QString category = Ansi::decode(file.Get(record));
    lines << Vb::Left(category, 2) + QStringLiteral(" | ") + Vb::Mid(category, 4);
  }
  return lines;
}

}  // namespace

FrmTablaPrec3::FrmTablaPrec3(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmTablaPrec3"));
  setWindowTitle(QStringLiteral("PriceLookUp - Código Abreviado (4 digitos) - Rubros habilitados"));
  setFixedSize(px(6720), px(4260));
  List1 = Twips::Place(new QListWidget(this), QStringLiteral("List1"), {60, 60, 6555, 3660});
  List1->setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8.25, true));
  const std::array<const char*, 2> captions = {"Aceptar", "Cancelar"};
  for (int i = 0; i < 2; ++i) {
    Command1[i] = Twips::Place(new QPushButton(QString::fromUtf8(captions[i]), this),
                               QStringLiteral("Command1_%1").arg(i), {1718 + i * 1710, 3810, 1575, 375});
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  Command1[0]->setDefault(true);  // Esc is the dialog's own reject: "Cancelar"
  WindowRegistry::Load(this);
  Form_Load();
}

void FrmTablaPrec3::Form_Load() {
  MODULE1::CenterForm(this);
  const QString enabled = AbbrevCategories::ReadEnabled();
  QStringList lines;
  ResumeNext([&] { lines = categoryLines(); });  // an unreadable category file lists nothing
  for (const QString& line : lines) {
    auto* item = new QListWidgetItem(line, List1);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(AbbrevCategories::IsEnabled(enabled, line) ? Qt::Checked : Qt::Unchecked);
  }
}

void FrmTablaPrec3::Command1_Click(int Index) {
  if (Index == 0) {
    QStringList ticked;
    for (int i = 0; i < List1->count(); ++i)
      if (List1->item(i)->checkState() == Qt::Checked) ticked << List1->item(i)->text();
    const QString line = AbbrevCategories::LineOf(ticked);
    ResumeNext([&] { AbbrevCategories::WriteEnabled(line); });  // the master's folder may be gone
    if (FrmPriceLU* screen = FrmPriceLU::Loaded()) screen->RubrEnabled = line;
  }
  close();
}

void FrmTablaPrec3::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}
