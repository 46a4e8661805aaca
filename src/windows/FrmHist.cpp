/*
 * Builds and runs the about window: the constructor lays out the name, the information rows and
 * the two buttons, registers and centres the window, then fills in the values. The value labels
 * have to exist before they are filled, so buildInformation runs ahead of fillInformation. Version
 * and revision come from constants built into the running program, while date and size are read
 * from a program file on disk.
 */
#include "windows/FrmHist.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/ProgramVersion.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "platform/PathMapper.h"
#include "platform/SystemTools.h"
#include "platform/WindowRegistry.h"

namespace {

// The program file in the data folder, where the till is installed; else the running one.
QFileInfo programFile() {
  const QFileInfo installed(PathMapper::ToLocal(M1.DataPath + QStringLiteral("vendal")));
  // isFile is false for a missing path and for a folder; the date and size shown are then those of
  // the running program.
  return installed.isFile() ? installed : QFileInfo(QCoreApplication::applicationFilePath());
}

// Takes its rectangle in twips and converts each side to pixels; the parent owns the label and
// deletes it.
QLabel* label(QWidget* parent, const QString& name, const QString& text, QRect twipsRect, bool bold = false) {
  auto* made = new QLabel(text, parent);
  made->setObjectName(name);
  made->setGeometry(px(twipsRect.x()), px(twipsRect.y()), px(twipsRect.width()), px(twipsRect.height()));
  if (bold) {
    QFont font = made->font();
    font.setBold(true);
    made->setFont(font);
  }
  return made;
}

}  // namespace

FrmHist::FrmHist(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmHist"));
  setWindowTitle(QStringLiteral("Acerca de Vendal"));
  setAttribute(Qt::WA_DeleteOnClose);  // closing it from its title bar unloads it
  setFixedSize(px(7410), px(3390));
  buildNameLabels();
  buildInformation();
  Command1[0] = new QPushButton(QStringLiteral("Información del Sistema..."), this);
  Command1[1] = new QPushButton(QStringLiteral("Explorar la carpeta Vendal..."), this);
  for (int i = 0; i < 2; ++i) {
    Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
    Command1[i]->setGeometry(px(4560), px(1200 + 600 * i), px(2640), px(480));
    // The index is captured by value, so each button keeps its own number after the loop has
    // ended.
    connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  }
  WindowRegistry::Load(this);
  MODULE1::CenterForm(this);
  fillInformation();
}

void FrmHist::buildNameLabels() {
  QFont font(QStringLiteral("Arial Black"), 36);
  font.setBold(true);
  font.setItalic(true);
  // The black copy lies 60 twips right and 15 down, under the grey name.
  Label3[1] = label(this, QStringLiteral("Label3_1"), QStringLiteral("Vendal"), QRect(300, 135, 4200, 960));
  // Siblings made later are stacked higher, so the grey label has to be made after the black one
  // to lie on top of it.
  Label3[0] = label(this, QStringLiteral("Label3_0"), QStringLiteral("Vendal"), QRect(240, 120, 4200, 960));
  const std::array<QColor, 2> colors = {QColor(0x80, 0x80, 0x80), Qt::black};
  for (size_t i = 0; i < Label3.size(); ++i) {
    Label3[i]->setFont(font);
    QPalette palette = Label3[i]->palette();
    palette.setColor(QPalette::WindowText, colors[i]);
    Label3[i]->setPalette(palette);
  }
}

void FrmHist::buildInformation() {
  Frame2[0] = new QGroupBox(QStringLiteral("Información:"), this);
  Frame2[0]->setObjectName(QStringLiteral("Frame2_0"));
  Frame2[0]->setGeometry(px(240), px(1200), px(4080), px(1920));
  struct Row {
    int caption, value;
    const char* text;
  };
  // Caption and value are indexes into Label5, not positions on screen: the revision row uses slot
  // 3 for its caption and slot 4 for its value. Slots 0, 1, 5 and 6 get no label and stay null.
  const std::array<Row, 4> rows = {Row{7, 2, "Versión:"}, Row{3, 4, "Revisión:"}, Row{8, 10, "Fecha:"},
                                   Row{9, 11, "Tamaño EXE:"}};
  for (size_t r = 0; r < rows.size(); ++r) {
    // The tops are 360, 720, 1080 and 1440 twips; the last row ends at 1725, inside the frame's
    // 1920.
    const int top = 360 + 360 * static_cast<int>(r);
    Label5[rows[r].caption] = label(Frame2[0], QStringLiteral("Label5_%1").arg(rows[r].caption),
                                    QString::fromUtf8(rows[r].text), QRect(120, top, 1200, 285));
    Label5[rows[r].value] = label(Frame2[0], QStringLiteral("Label5_%1").arg(rows[r].value), {},
                                  QRect(1380, top, 2580, 285), true);
  }
}

void FrmHist::fillInformation() {
  const QFileInfo program = programFile();
  Label5[2]->setText(QStringLiteral("%1.%2").arg(kProgramMajor).arg(kProgramMinor));
  Label5[4]->setText(QString::number(kProgramRevision));
  Label5[10]->setText(Vb::Format(program.lastModified(), QStringLiteral("dd/mm/yyyy hh:nn:ss")));
  // Dividing by 1024.0 keeps the fraction that an integer division would drop: 1536 bytes gives
  // 1.5.
  Label5[11]->setText(Vb::Format(program.size() / 1024.0, QStringLiteral("0.0")) + QStringLiteral(" Kb."));
}

void FrmHist::Command1_Click(int Index) {
  if (Index == 0) {
    ResumeNext([] { MODULE1::Play_Sound(0); });
    ResumeNext([] { SystemTools::ShowSystemInformation(); });
  } else {
    SystemTools::ExploreFolder(QStringLiteral("c:\\vendal\\"));  // the install folder, whatever the data folder
  }
}

// Esc is taken here and not passed on, so that it beeps and unloads the window through the
// registry; other keys keep QDialog's handling.
void FrmHist::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Escape) {
    QDialog::keyPressEvent(event);
    return;
  }
  MODULE1::Play_Sound(0);
  WindowRegistry::Unload(this);
}
