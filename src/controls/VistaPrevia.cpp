#include "controls/VistaPrevia.h"

#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTableWidget>
#include <cmath>

#include "controls/AmountLabel.h"
#include "controls/ColumnFit.h"
#include "controls/ValueText.h"
#include "core/Ansi.h"
#include "core/ArticleFile.h"
#include "core/Module1State.h"
#include "core/Settings.h"
#include "core/TextFile.h"
#include "core/Twips.h"
#include "core/VbColor.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "platform/Fonts.h"

namespace Vendal {
namespace {

constexpr int kHeaderValues = 9;
constexpr int kCellsPerLine = 12;
constexpr int kShownRows = 8;  // 9 with the header row
const QString kTitle = QStringLiteral("Vendal - Vista Previa");

struct Column {
  const char* header;
  int width;  // twips
};
constexpr Column kColumns[] = {{"Código", 1275}, {"Cant.", 660}, {"Descripción", 2430}, {"Pr.Unit.", 765}, {"Total", 765}};

QLabel* place(QLabel* made, const char* name, const QRect& twipsRect) {
  made->setObjectName(QString::fromLatin1(name));
  made->setGeometry(px(twipsRect.x()), px(twipsRect.y()), px(twipsRect.width()), px(twipsRect.height()));
  return made;
}

QLabel* label(QWidget* parent, const char* name, const QRect& twipsRect) {
  return place(new QLabel(parent), name, twipsRect);
}

void paint(QWidget* widget, QPalette::ColorRole role, const QColor& color) {
  QPalette palette = widget->palette();
  palette.setColor(role, color);
  widget->setPalette(palette);
}

QColor settingColour(const char* key, uint32_t defaultColour) {
  return Vb::ColorFromVb(static_cast<uint32_t>(Vb::Val(MODULE1::GetSett(QString::fromLatin1(key), defaultColour))));
}

QPixmap gradient(QSize size) {
  QPixmap picture(size);
  QPainter painter(&picture);
  QLinearGradient shade(0, 0, 0, size.height());
  shade.setColorAt(0, QColor(70, 70, 70));
  shade.setColorAt(1, Qt::black);
  painter.fillRect(picture.rect(), shade);
  return picture;
}

// A Single of the article record as the decimal number it was typed as.
double amountOf(float value) { return QString::number(value, 'g', 7).toDouble(); }

QString money(double amount) { return Vb::Format(amount, M1.MoneyFormat); }

// A weighed quantity counts as one item.
double itemsOf(const QString& quantity) {
  const double q = Vb::Val(quantity);
  return q == std::floor(q) ? q : 1;
}

QString customerCode(const QString& value) {
  try {
    return QString::number(Vb::CInt(Vb::Val(value)));
  } catch (const VbError&) {
    return Vb::Trim(value);  // a damaged document: the code as it stands
  }
}

QString titleOf(const QStringList& values) {
  if (values.value(6) != QStringLiteral("Si")) return kTitle;
  return kTitle + QStringLiteral(" - Cli: ") + customerCode(values.value(7)) + QStringLiteral(" - ") +
         Vb::Trim(Vb::Left(values.value(4), 30));
}

// A department line shows its stored amount: the line total of a single unit, else the
// unit price; a discount without its sign.
QStringList departmentRow(const QStringList& cells) {
  const double quantity = Vb::Val(cells[1]);
  const double amount = std::fabs(Vb::Val(quantity == 1 ? cells[4] : cells[3]));
  return {QString(), cells[1], Vb::Trim(cells[2]), quantity == 1 ? QString() : money(amount), money(amount * quantity)};
}

// An article line shows the article as the article file holds it now; an article the
// file no longer holds shows the line as it was stored.
QStringList articleRow(const QStringList& cells) {
  const double quantity = Vb::Val(cells[1]);
  QString code = cells[0];
  if (!MODULE1::Get_Plu(code, false))
    return {cells[0], cells[1], Vb::Trim(cells[2]), quantity == 1 ? QString() : Vb::Trim(cells[3]), Vb::Trim(cells[4])};
  const double price = amountOf(cells[8] == QStringLiteral("#") ? M1.PluRec.Precio2 : M1.PluRec.Precio);
  return {cells[0], cells[1], Vb::Trim(M1.PluRec.DescLarga), quantity == 1 ? QString() : money(price),
          money(quantity * price)};
}

// The twelve cells of line k; cells past the end of a short document are empty.
QStringList cellsOf(const QStringList& values, int k) {
  QStringList cells;
  for (int c = 0; c < kCellsPerLine; ++c) cells << values.value(kHeaderValues + kCellsPerLine * k + c);
  return cells;
}

}  // namespace

VistaPrevia::VistaPrevia(QWidget* parent)
    : QWidget(parent),
      Label1(label(this, "Label1", {360, 60, 5775, 195})),
      Picture1(label(this, "Picture1", {180, 750, 3630, 660})),
      Label2(place(new AmountLabel({}, Picture1), "Label2", {0, 0, 3630, 660})),
      Picture2(label(this, "Picture2", {4080, 600, 735, 240})),
      Label3(label(Picture2, "Label3", {0, 0, 735, 240})),
      Picture3(label(this, "Picture3", {180, 750, 3630, 660})),
      Grd2(new QTableWidget(this)) {
  setFixedSize(px(6285), px(3360));
  setAutoFillBackground(true);
  paint(this, QPalette::Window, QColor(0, 0, 64));
  Label1->setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8.25, true));
  for (QLabel* panel : {Picture1, Picture2}) {
    panel->setAutoFillBackground(true);
    paint(panel, QPalette::Window, Qt::black);
  }
  Label2->setFont(Fonts::Font(QStringLiteral("Arial"), 32.25, true));
  Label2->setFrameStyle(QFrame::Box);
  Label3->setFont(Fonts::Font(QStringLiteral("Arial"), 11.25, true));
  for (QLabel* text : {Label1, Label2, Label3}) paint(text, QPalette::WindowText, Qt::white);
  Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  Label2->setText(QStringLiteral("0.00"));
  Label3->setText(QStringLiteral("0"));
  Picture3->setPixmap(gradient(Picture3->size()));
  Picture3->hide();
  Grd2->setObjectName(QStringLiteral("Grd2"));
  Grd2->setGeometry(px(60), px(1500), px(6150), px(1830));
  buildGrid();
  applyColours();
}

void VistaPrevia::buildGrid() {
  Grd2->setColumnCount(std::size(kColumns));
  for (int c = 0; c < Grd2->columnCount(); ++c) {
    Grd2->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(kColumns[c].header)));
    Grd2->setColumnWidth(c, px(kColumns[c].width));
  }
  Grd2->horizontalHeaderItem(2)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Grd2->verticalHeader()->hide();
  Grd2->verticalHeader()->setDefaultSectionSize(px(240));
  Grd2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Grd2->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void VistaPrevia::applyColours() {
  QPalette palette = Grd2->palette();
  palette.setColor(QPalette::Text, settingColour("FacturaForeColor", 0));
  palette.setColor(QPalette::HighlightedText, settingColour("FacturaForeColorSel", 65535));
  palette.setColor(QPalette::Base, settingColour("FacturaBackColor", 0xFFFFFF));
  palette.setColor(QPalette::Highlight, settingColour("FacturaBackColorSel", 192));
  if (MODULE1::GetSett(QStringLiteral("MonoCromo"), QStringLiteral("1")) == QStringLiteral("1")) {
    paint(Label2, QPalette::WindowText, Vb::ColorFromVb(0xFF00));
    paint(Label3, QPalette::WindowText, Vb::ColorFromVb(0xFF00));
  } else {
    palette.setColor(QPalette::HighlightedText, Vb::ColorFromVb(0xFFFFFF));
  }
  Grd2->setPalette(palette);
  if (MODULE1::GetSett(QStringLiteral("ShowGradientInMain"), QStringLiteral("Si")) == QStringLiteral("Si")) {
    Picture1->setPixmap(Picture3->pixmap());
    Picture1->setScaledContents(true);
  }
}

void VistaPrevia::setFilename(const QVariant& filename) {
  filename_ = filename;
  QString text;
  try {
    text = Ansi::decode(TextFile::ReadAll(TextOf(filename)));
  } catch (const VbError&) {
    // an unreadable file shows as an empty document, not as the one shown before
    Label1->setText(kTitle);
    fillGrid({QStringLiteral("1")});
    return;
  }
  showDocument(text);
}

void VistaPrevia::setFactura(const QVariant& text) {
  factura_ = text;
  showDocument(TextOf(text));
}

void VistaPrevia::setTotal(const QVariant& total) {
  total_ = total;
  Label2->setText(TextOf(total));
}

void VistaPrevia::ReadProperties(const QVariantMap& properties) {
  enabled_ = properties.value(QStringLiteral("Enabled"), false).toBool();
  filename_ = properties.value(QStringLiteral("Filename"), 0);
  factura_ = properties.value(QStringLiteral("Factura"), 0);
  total_ = properties.value(QStringLiteral("Total"), 0);
}

void VistaPrevia::showDocument(const QString& text) {
  const QStringList values = text.split(QLatin1Char(','));
  if (values.size() == 1) return;
  Label1->setText(titleOf(values));
  fillGrid(values);
}

// Value 0 is the number of lines plus one; a document that ends sooner shows the lines
// it holds.
void VistaPrevia::fillGrid(const QStringList& values) {
  Grd2->setRowCount(0);
  const double lastLine = Vb::Val(values[0]) - 2;
  double items = 0;
  for (int k = 0; k <= lastLine && kHeaderValues + kCellsPerLine * k < values.size(); ++k) {
    const QStringList cells = cellsOf(values, k);
    if (cells[0].startsWith(QLatin1Char('*'))) continue;
    addRow(cells[0].isEmpty() ? departmentRow(cells) : articleRow(cells));
    items += itemsOf(cells[1]);
  }
  Label3->setText(Vb::CStr(items));
  if (Grd2->rowCount() < kShownRows) Grd2->setRowCount(kShownRows);
  fitColumns();
}

// A quantity or an amount wider than its column widens it, taken from the description:
// a figure is shown whole. Each document starts from the design widths.
void VistaPrevia::fitColumns() {
  for (int c = 0; c < Grd2->columnCount(); ++c) Grd2->setColumnWidth(c, px(kColumns[c].width));
  ColumnFit::WidenToContents(*Grd2, {1, 3, 4}, 2);
}

// The grid's own alignment: numbers to the right, texts to the left; descriptions left.
void VistaPrevia::addRow(const QStringList& texts) {
  const int row = Grd2->rowCount();
  Grd2->insertRow(row);
  for (int c = 0; c < texts.size(); ++c) {
    auto* item = new QTableWidgetItem(texts[c]);
    const bool right = c != 2 && Vb::IsNumeric(texts[c]);
    item->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    Grd2->setItem(row, c, item);
  }
}

}  // namespace Vendal
