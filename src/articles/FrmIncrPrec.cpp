/*
 * Shows a table of average cost and price changes, five periods by two columns. The constructor
 * builds the empty panels first, then reads the article records in one block, has PriceRiseStats
 * compute the averages and writes them into the panels, which are matched to periods by index.
 */
#include "articles/FrmIncrPrec.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>

#include "articles/PriceRiseStats.h"
#include "core/ArticleFile.h"
#include "core/OpenFiles.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "windows/WindowLook.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/WindowRegistry.h"

using namespace Qt::StringLiterals;
using Twips::Place;

namespace {

// Row k starts at 780 + 660 * k, so the fifth starts at 3420 and, 495 high, ends at 3915, the full
// height of Picture1.
constexpr int kRowTop = 780;
constexpr int kRowStep = 660;
constexpr std::array<int, 2> kColumnLeft = {1620, 3060};

QLabel* panel(QWidget* parent, const QString& name, const QString& text, const QRect& rect, const QFont& font) {
  auto* label = Place(new QLabel(text, parent), name, rect);
  label->setFrameStyle(QFrame::Panel | QFrame::Raised);
  label->setLineWidth(2);
  label->setAlignment(Qt::AlignCenter);
  label->setAutoFillBackground(true);
  label->setFont(font);
  return label;
}

}  // namespace

FrmIncrPrec::FrmIncrPrec(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(u"FrmIncrPrec"_s);
  setWindowTitle(u"Estadísticas de Incremento de Precios"_s);
  setFixedSize(px(4875), px(4380));
  buildControls();
  WindowRegistry::Load(this);
  Form_Load();
}

FrmIncrPrec::~FrmIncrPrec() { MODULE1::Play_Sound(14); }

void FrmIncrPrec::buildControls() {
  Picture1 = Place(new QFrame(this), u"Picture1"_s, {120, 120, 4515, 3915});
  // The selector names the frame because QLabel is itself a QFrame: a plain QFrame rule would
  // blacken the panels too.
  Picture1->setStyleSheet(u"QFrame#Picture1 { background-color: black; }"_s);
  const QFont head = Fonts::Font(u"Arial Black"_s, 9);
  const QFont values = Fonts::Font(u"Arial"_s, 10, true);
  // Created before the row heads so that they are stacked on top of it.
  SSPanel2[8] = panel(Picture1, u"SSPanel2_8"_s, {}, {120, 120, 1395, 3675}, head);
  SSPanel2[7] = panel(Picture1, u"SSPanel2_7"_s, u"Ultima:"_s, {120, 120, 1395, 555}, head);
  SSPanel2[0] = panel(Picture1, u"SSPanel2_0"_s, u"Costo"_s, {kColumnLeft[0], 120, 1335, 555}, head);
  SSPanel2[1] = panel(Picture1, u"SSPanel2_1"_s, u"Precio al Público"_s, {kColumnLeft[1], 120, 1335, 555}, head);
  SSPanel2[1]->setWordWrap(true);
  // There are five names to match kPeriods. A sixth period would have a null name, overwrite
  // SSPanel2[7] and run past the ten panels of SSPanel1.
  const char16_t* periods[PriceRiseStats::kPeriods] = {u"Semana", u"Mes", u"Trimestre", u"Semestre", u"Año"};
  for (int k = 0; k < PriceRiseStats::kPeriods; ++k) {
    const int top = kRowTop + k * kRowStep;
    SSPanel2[size_t(k + 2)] = panel(Picture1, u"SSPanel2_"_s + QString::number(k + 2), QString::fromUtf16(periods[k]),
                                    {120, top, 1395, 495}, head);
    for (int column = 0; column < 2; ++column) {
      const int index = 2 * k + column;
      SSPanel1[size_t(index)] = panel(Picture1, u"SSPanel1_"_s + QString::number(index), {},
                                      {kColumnLeft[size_t(column)], top, 1335, 495}, values);
    }
  }
}

void FrmIncrPrec::Form_Load() {
  MODULE1::CenterForm(this);
  const int16_t next = MODULE1::PluCount();
  // Articles start at record 2: with next at 12, ten records are read, 2 to 11. Without articles
  // the file is not read and Compute gets an empty array.
  const QByteArray records = next > 2 ? OpenFiles::Get(MODULE1::kPluFile).GetRange(2, next - 2) : QByteArray();
  const auto periods = PriceRiseStats::Compute(records, Clock::Today());
  for (int k = 0; k < PriceRiseStats::kPeriods; ++k) {
    const PriceRiseStats::Average* columns[2] = {&periods[size_t(k)].cost, &periods[size_t(k)].price};
    for (int column = 0; column < 2; ++column) {
      QLabel* value = SSPanel1[size_t(2 * k + column)];
      value->setText(columns[column]->Text());
      value->setToolTip(QString::number(columns[column]->count));
    }
  }
}

void FrmIncrPrec::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // The window is hidden, not destroyed, and the figures are loaded in the constructor alone, so
    // showing the same object again shows the old ones.
    hide();
    return;
  }
  QDialog::keyPressEvent(event);
}
