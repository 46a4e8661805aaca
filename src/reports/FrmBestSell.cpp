/*
 * Shows the best-sellers list in a window and prints it. The constructor builds the controls and
 * ends with Form_Load, which shows the window before the slow reading starts, lets
 * Load_BestSellers fill the string model, and only then reveals the list and the print panel.
 * Printing takes its lines back from that model, along with the scope and the category kept from
 * loading. Keys reach List1_KeyDown through an event filter on the list.
 */
#include "reports/FrmBestSell.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>
#include <QStyledItemDelegate>

#include "core/DateText.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/PathMapper.h"
#include "platform/Printer.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "reports/BestSellersList.h"
#include "windows/WindowLook.h"

namespace {

// A small printer: the paper above, the body below.
QIcon printerIcon() {
  // The order of drawing matters: the grey body covers the lower edge of the paper, and the last
  // white sheet lies over the body.
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter paint(&picture);
  paint.setPen(Qt::black);
  paint.setBrush(Qt::white);
  paint.drawRect(4, 1, 7, 6);
  paint.setBrush(Qt::gray);
  paint.drawRect(1, 6, 13, 6);
  paint.setBrush(Qt::white);
  paint.drawRect(4, 10, 7, 4);
  return QIcon(picture);
}

// Every line as high as one line and as wide as the widest: the view asks one size and
// lays out only the lines in sight, however many thousands the list holds.
class WidestLine : public QStyledItemDelegate {
 public:
  WidestLine(const QStringListModel* lines, QObject* parent) : QStyledItemDelegate(parent) {
    // The longest line is sought again only when the model is reset, as setStringList does;
    // changing a single line would leave the old width in use.
    connect(lines, &QAbstractItemModel::modelReset, this, [this, lines] {
      widest_.clear();
      for (const QString& line : lines->stringList())
        if (line.size() > widest_.size()) widest_ = line;
    });
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QSize one = QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics metrics(option.font);
    // The margin is what the style adds around the text. If a line measures 200 and its hint is
    // 206, the margin is 6, and a widest line of 480 gives a width of 486.
    const int margin = one.width() - metrics.horizontalAdvance(index.data().toString());
    return {qMax(one.width(), margin + metrics.horizontalAdvance(widest_)), one.height()};
  }

 private:
  QString widest_;  // the longest line: in the list's font of fixed pitch, the widest
};

}  // namespace

FrmBestSell::FrmBestSell(const QString& scope, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      scope_(scope) {
  setObjectName(QStringLiteral("FrmBestSell"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(px(8880), px(5670));
  // The same text is placed twice, the white label 30 twips left and 15 up from the black one and
  // stacked over it, which gives the words a shadow.
  const std::array<QRect, 2> waits = {QRect{3465, 2708, 2400, 330}, QRect{3435, 2693, 2400, 330}};
  for (int i = 0; i < 2; ++i) {
    Label1[i] = Twips::Place(new QLabel(QStringLiteral("Espere por favor..."), this),
                             QStringLiteral("Label1_%1").arg(i), waits[i]);
    Label1[i]->setFont(Fonts::Font(QStringLiteral("Arial"), 11.25, true));
    Label1[i]->setStyleSheet(i == 0 ? QStringLiteral("color: black") : QStringLiteral("color: white"));
  }
  List1 = Twips::Place(new QListView(this), QStringLiteral("List1"), {60, 420, 8745, 5010});
  lines_ = new QStringListModel(this);
  List1->setModel(lines_);
  // The view then takes one item's size for all of them, which is why the delegate has to answer
  // with the widest line for any index.
  List1->setUniformItemSizes(true);
  // The view does not take ownership of a delegate, so the list is also given as its parent.
  List1->setItemDelegate(new WidestLine(lines_, List1));
  List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  List1->setSelectionMode(QAbstractItemView::SingleSelection);
  List1->setFont(Fonts::Font(QStringLiteral("Fixedsys"), 9));
  List1->hide();
  List1->installEventFilter(this);
  Picture1 = Twips::Place(new QWidget(this), QStringLiteral("Picture1"), {6240, 60, 2310, 345});
  Picture1->hide();
  const std::array<const char*, 2> columns = {"1 Col.", "2 Col."};
  for (int i = 0; i < 2; ++i) {
    Option1[i] = Twips::Place(new QRadioButton(QString::fromLatin1(columns[i]), Picture1),
                              QStringLiteral("Option1_%1").arg(i), {30 + i * 840, 60, 780, 255});
    // Esc is handled by the filter on List1, so the focus goes back there after a choice.
    connect(Option1[i], &QRadioButton::clicked, List1, [this] { List1->setFocus(); });
  }
  Option1[1]->setChecked(true);
  Command1 = Twips::Place(new QPushButton(Picture1), QStringLiteral("Command1"), {1665, 0, 615, 315});
  Command1->setIcon(printerIcon());
  Command1->setToolTip(QStringLiteral("Imprimir"));
  connect(Command1, &QPushButton::clicked, this, [this] { Print_BestSellers(); });
  WindowRegistry::Load(this);
  // Comes last because loading uses the model, the labels, the options and scope_.
  Form_Load();
}

// The window shows at once, so that "Espere por favor..." is seen while it reads.
void FrmBestSell::Form_Load() {
  MODULE1::CenterForm(this);
  show();
  repaint();
  Load_BestSellers(M1.DataPath + QStringLiteral("BestSeller.dbe"));
  // When the catalogue window is registered, its list's font replaces Fixedsys, so both lists look
  // alike.
  if (QWidget* catalogue = WindowRegistry::Find("FrmBusq"))
    if (auto* first = catalogue->findChild<QListView*>(QStringLiteral("List1_0")))
      List1->setFont(first->font());
  List1->show();
  for (QLabel* wait : Label1) wait->hide();  // the list covers them
  // A category header always comes with at least one article, so a filled list has two lines or
  // more. When nothing was listed or the file is missing, the print panel stays hidden.
  if (lines_->rowCount() > 1) {
    Picture1->show();
    List1->setCurrentIndex(lines_->index(0));
  }
  // The whole catalogue prints its display lines as they are, so two columns are not offered.
  // Checking the first option also unchecks the second, as both share a parent.
  if (scope_ == QStringLiteral("***")) {
    Option1[1]->setEnabled(false);
    Option1[0]->setChecked(true);
  }
}

bool FrmBestSell::Load_BestSellers(const QString& path) {
  const auto listing = BestSellersList::Build(path, scope_, [this](int percent) {
    setWindowTitle(QStringLiteral(" Completado ") + QString::number(percent) + QStringLiteral(" %"));
    // Lets the new title be painted during the long build while holding back keys and clicks, so
    // that no command runs on a half-loaded window.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  if (!listing) {
    Prompt::MsgBox(QStringLiteral("No existen datos disponibles."), vbCritical | vbOKOnly);
    return false;
  }
  lines_->setStringList(listing->lines);
  category_ = listing->lastCategory;
  // The date shown is that of the file's last change, not today's.
  setWindowTitle(QStringLiteral(" Los artículos mas vendidos al ") +
                 MODULE1::DateText(QFileInfo(PathMapper::ToLocal(path)).lastModified()));
  MODULE1::Play_Sound(0);
  return true;
}

void FrmBestSell::Print_BestSellers() {
  MODULE1::Play_Sound(0);
  const bool twoColumns = Option1[1]->isChecked();
  const QStringList lines = lines_->stringList();
  Printer.setFontName(QStringLiteral("Courier New"));
  // Two columns need the smaller type: a full line has 40 + 3 + 40 = 83 characters, against 52 in
  // one column.
  Printer.setFontSize(twoColumns ? 10 : 11);
  Printer.setFontBold(true);
  for (const QString& line : BestSellersList::PrintLines(lines, scope_, twoColumns, category_)) Printer.Print(line);
  Printer.EndDoc();
  // Takes the focus from the print button back to the list, where Esc is heard.
  List1->setFocus();
}

void FrmBestSell::List1_KeyDown(int16_t& KeyCode, int16_t) {
  if (KeyCode != KeyCodes::vbKeyEscape) return;
  KeyCode = 0;
  MODULE1::Play_Sound(14);
  WindowRegistry::Unload(this);
}

bool FrmBestSell::eventFilter(QObject* watched, QEvent* event) {
  const auto listKeyDown = [this](int16_t& code, int16_t&) { List1_KeyDown(code, 0); };
  // Returning true keeps a key the handler took from reaching the list as well; other events go on
  // to the base class.
  if (watched == List1 && event->type() == QEvent::KeyPress &&
      KeyCodes::HandlerTakes(*static_cast<QKeyEvent*>(event), listKeyDown))
    return true;
  return QDialog::eventFilter(watched, event);
}

void FrmBestSell::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}
