/*
 * Turns the controls of the current page into a SearchCriteria and fills the catalogue's
 * search-result list with the articles that meet it. "&Aceptar" runs Extract, which asks Criteria
 * first and then either hands over to the long-description index or calls scanArticleFile. The
 * scan adds lines to the list that Extract has selected through M1.ShownList, so that selection
 * has to come first. Both buttons and Esc end in Form_Unload, which on a slave station reopens the
 * usual article file and acts once per dialog.
 */
#include "catalogue/FrmSearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <string_view>

#include "catalogue/CatalogueLines.h"
#include "catalogue/FrmBusq.h"
#include "controls/ComboAuto.h"
#include "core/ArticleFile.h"
#include "core/DataFiles.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluListFields.h"
#include "core/PluRecord.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/SupplierList.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "windows/WindowLook.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Prompt.h"

namespace {

constexpr int kProgressEvery = 250;  // articles scanned between two steps of the bar
const QString kFoundTitle = QStringLiteral("RESULTADOS DE LA BÚSQUEDA:");
const QString kOffersTitle = QStringLiteral("ARTÍCULOS EN OFERTA:");

// Positions and sizes are given in twips. With no width the widget takes its natural size and the
// height is ignored.
template <typename W>
W* place(W* widget, const QString& name, int left, int top, int width = 0, int height = 0) {
  widget->setObjectName(name);
  widget->move(px(left), px(top));
  if (width > 0) widget->resize(px(width), px(height));
  else widget->adjustSize();
  return widget;
}

// Text wraps only when a width is given; otherwise the label grows to fit its single line.
QLabel* caption(QWidget* page, const QString& name, const QString& text, int left, int top, int width = 0,
                int height = 0) {
  auto* label = place(new QLabel(text, page), name, left, top, width, height);
  label->setWordWrap(width > 0);
  return label;
}

QComboBox* dropDown(QWidget* page, const QString& name, const QStringList& items, int chosen, int left, int top,
                    int width) {
  auto* list = place(new QComboBox(page), name, left, top, width, 315);
  list->addItems(items);
  list->setCurrentIndex(chosen);
  return list;
}

// Read from the settings on each call, with 9 as the default. The note on the offers page and the
// search itself both take the format from here.
int16_t offerFormat() { return Vb::CInt(Vb::Val(MODULE1::GetSett(QStringLiteral("FormatoOferta"), QStringLiteral("9")))); }

void openArticleFile(const QString& platformPath) {
  // One file number serves the master's file and the local copy in turn, so whatever it holds is
  // closed before the other path is opened.
  OpenFiles::Close(MODULE1::kPluFile);
  OpenFiles::Open(MODULE1::kPluFile, platformPath, PluRecord::kLength);
}

// A slave scans a copy of the master's article file in its own folder, fetched again
// only when the master reported a change; a failed copy scans the master's file.
void openScanFile() {
  const QString local = M1.DataPath + QStringLiteral("plu.dbe");
  if (M1.PluChanged) {
    // Closed before copying, since the open file may be the very local copy that is about to be
    // overwritten.
    OpenFiles::Close(MODULE1::kPluFile);
    if (MODULE1::CopyFileTo(M1.MasterPath + QStringLiteral("plu.dbe"), local)) {
      // Cleared only after a successful copy. After a failure the flag stays set and the next
      // search tries to fetch the file again.
      M1.PluChanged = false;
      openArticleFile(local);
    } else {
      openArticleFile(MODULE1::DataFile(0));
    }
    return;
  }
  openArticleFile(local);
}

}  // namespace

FrmSearch::FrmSearch(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      SSTab1(new QTabWidget(this)),
      chk(new QCheckBox(QStringLiteral("Eliminar los resultados de la búsqueda anterior"))),
      flood(new QProgressBar(this)) {
  setObjectName(QStringLiteral("FrmSearch"));
  setWindowTitle(QStringLiteral("Búsqueda"));
  setFixedSize(px(4950), px(4260));
  setFont(Fonts::Font(QStringLiteral("MS Sans Serif"), 8));  // the design's font keeps its captions within their places
  // The wait cursor is pushed for the whole application, so it has to be matched by the
  // restoreOverrideCursor at the end of the constructor.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Twips::Place(SSTab1, QStringLiteral("SSTab1"), {98, 120, 4755, 2895});
  buildPages();

  auto* panel = Twips::Place(new QFrame(this), QStringLiteral("Panel3D"), {240, 3015, 4515, 315});
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // chk was made without a parent because its panel did not exist yet. From here on the panel owns
  // it, and the place given next is measured from the panel's corner.
  chk->setParent(panel);
  Twips::Place(chk, QStringLiteral("chk"), {120, 60, 4230, 195});
  QFont bold = chk->font();
  bold.setBold(true);
  chk->setFont(bold);
  chk->setChecked(true);
  Twips::Place(flood, QStringLiteral("flood"), {825, 3420, 3315, 240});
  flood->setRange(0, 100);
  flood->setValue(0);
  Command1[0] = Twips::Place(new QPushButton(QStringLiteral("&Aceptar"), this), QStringLiteral("Command1_0"),
                             {2648, 3780, 1755, 375});
  Command1[1] = Twips::Place(new QPushButton(QStringLiteral("Cancelar"), this), QStringLiteral("Command1_1"),
                             {548, 3780, 1755, 375});
  Command1[0]->setDefault(true);
  for (int i = 0; i < 2; ++i) connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
  connect(SSTab1, &QTabWidget::currentChanged, this, &FrmSearch::SSTab1_Click);
  // activated is sent for a choice made by the user, not for an index set in code, so the
  // setCurrentIndex in dropDown does not lead to CboFText_Click.
  connect(CboFText, &QComboBox::activated, this, [this] { CboFText_Click(); });
  Text1->setFocus();  // opened to type what to look for: the keys go there at once
  MODULE1::CenterForm(this);
  QApplication::restoreOverrideCursor();
}

// The pages keep the places of their design, given within the tab control: the strip of
// tabs takes the top of it.
void FrmSearch::buildPages() {
  const QStringList tabs = {QStringLiteral("&Texto"), QStringLiteral("&Número"), QStringLiteral("&Fecha"),
                            QStringLiteral("&Precio 2"), QStringLiteral("&Ofertas")};
  std::array<QWidget*, 5> pages{};
  for (int i = 0; i < 5; ++i) {
    pages[i] = new QWidget;
    pages[i]->setObjectName(QStringLiteral("Page_%1").arg(i));
    SSTab1->addTab(pages[i], tabs[i]);
  }
  // Measured after the tabs are added, because the height of the strip depends on them. If the bar
  // were 300 twips high, strip would be 330 and a design top of 540 would become 210 within the
  // page.
  const int strip = twips(SSTab1->tabBar()->sizeHint().height()) + 30;
  const auto top = [strip](int designTop) { return designTop - strip; };

  QWidget* text = pages[0];
  caption(text, QStringLiteral("Label_0"), QStringLiteral("Buscar y extraer todos los artículos cuya "), 1020, top(540));
  // Criteria passes on the index of the chosen entry as the field, so the order of these entries
  // has to agree with constants such as SearchCriteria::Supplier. The same holds for the field and
  // operator lists of the other pages.
  CboFText = dropDown(text, QStringLiteral("CboFText"), SearchCriteria::TextFields(), 0, 1358, top(1020), 2235);
  auto* anywhere = caption(text, QStringLiteral("Label_1"),
                           QStringLiteral("contenga en cualquier posición el siguiente grupo de letras:"), 1215,
                           top(1380), 2520, 435);
  anywhere->setAlignment(Qt::AlignCenter);
  Text1 = place(new Vendal::ComboAuto(text), QStringLiteral("Text1"), 1388, top(1860), 2175, 315);
  auto* picture = place(new QLabel(text), QStringLiteral("Image1"), 300, top(480), 480, 480);
  picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(px(480), px(480)));

  QWidget* number = pages[1];
  caption(number, QStringLiteral("Label_2"), QStringLiteral("Buscar y extraer todos los artículos cuya:"), 990, top(540));
  CboFNum = dropDown(number, QStringLiteral("CboFNum"), SearchCriteria::NumberFields(), 0, 1358, top(1020), 2235);
  caption(number, QStringLiteral("Label_3"), QStringLiteral("sea"), 600, top(1770));
  CboOpNum = dropDown(number, QStringLiteral("CboOpNum"), SearchCriteria::NumberOperators(), 1, 1013, top(1710), 1215);
  caption(number, QStringLiteral("Label_4"), QStringLiteral("a:"), 2385, top(1770));
  Text2 = place(new QLineEdit(number), QStringLiteral("Text2"), 2775, top(1695), 1575, 330);
  QFont fixed = Fonts::Font(QStringLiteral("Fixedsys"), 9);
  fixed.setStyleHint(QFont::TypeWriter);
  Text2->setFont(fixed);

  QWidget* date = pages[2];
  caption(date, QStringLiteral("Label_5"), QStringLiteral("Buscar y extraer todos los artículos cuya:"), 990, top(540));
  CboFDate = dropDown(date, QStringLiteral("CboFDate"), SearchCriteria::DateFields(), 0, 728, top(1020), 3495);
  caption(date, QStringLiteral("Label_6"), QStringLiteral("sea"), 615, top(1770));
  CboOpDate = dropDown(date, QStringLiteral("CboOpDate"), SearchCriteria::DateOperators(), 1, 1028, top(1710), 1215);
  caption(date, QStringLiteral("Label_7"), QStringLiteral("a:"), 2400, top(1770));
  DTPicker1 = place(new QDateEdit(date), QStringLiteral("DTPicker1"), 2760, top(1695), 1575, 315);
  DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  DTPicker1->setCalendarPopup(true);

  QWidget* price2 = pages[3];
  caption(price2, QStringLiteral("Label_8"), QStringLiteral("Buscar y extraer todos los artículos cuyo:"), 1020, top(1140));
  caption(price2, QStringLiteral("Label_9"), QStringLiteral("Precio 2 sea:"), 510, top(1620));
  Combo1 = dropDown(price2, QStringLiteral("Combo1"), SearchCriteria::Price2Operators(), 0, 1590, top(1560), 1575);
  caption(price2, QStringLiteral("Label_11"), QStringLiteral("al Precio normal."), 3270, top(1620));

  QWidget* offers = pages[4];
  auto* onOffer = caption(offers, QStringLiteral("Label_12"),
                          QStringLiteral("Buscar y extraer todos los artículos en Oferta."), 1410, top(1140), 2130, 435);
  QFont bold = onOffer->font();
  bold.setBold(true);
  onOffer->setFont(bold);
  OfferLabel = caption(offers, QStringLiteral("Label2_10"), QString(), 120, top(1620), 4500, 255);
  // caption turned wrapping on because a width was given; this note has to stay on one line. Its
  // text is filled in by SSTab1_Click when the page is opened.
  OfferLabel->setWordWrap(false);
  OfferLabel->setAlignment(Qt::AlignCenter);
  SSTab1->setCurrentIndex(0);
}

void FrmSearch::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

// Goes through the button's path and not QDialog::reject, so that Form_Unload also runs when the
// dialog is left with Esc.
void FrmSearch::reject() { Command1_Click(1); }

void FrmSearch::SSTab1_Click(int tab) {
  // The day goes back to today each time the page is opened; a date picked earlier is lost by
  // visiting another page.
  if (tab == 2) DTPicker1->setDate(Clock::Today());
  if (tab == 4)
    OfferLabel->setText(QStringLiteral("(Arts. cuyo formato de Impresión es igual a ") + QString::number(offerFormat()) +
                        QLatin1Char(')'));
}

// Runs on any choice from the list, even of the entry already shown, so typed text is dropped then
// too. The supplier field passes the emptied box to Load_ProvCombo.
void FrmSearch::CboFText_Click() {
  ResumeNext([&] {
    Text1->Clear();
    if (CboFText->currentIndex() == SearchCriteria::Supplier) MODULE1::Load_ProvCombo(*Text1);
  });
  Text1->setFocus();
}

void FrmSearch::Command1_Click(int Index) {
  // A number to compare that is no number keeps the dialog open on it.
  if (Index == 0 && !Extract()) return;
  // After a search Extract has already done this, and the second call returns at once because of
  // unloaded_. For "Cancelar" it is the first call.
  Form_Unload();
}

std::optional<SearchCriteria> FrmSearch::Criteria() {
  SearchCriteria criteria;
  // The tab index is taken as the page value, so the tabs in buildPages must stand in the order of
  // SearchCriteria::Page. Each case fills in just the members its page uses.
  criteria.page = SearchCriteria::Page(SSTab1->currentIndex());
  switch (criteria.page) {
    case SearchCriteria::Page::Text:
      criteria.field = CboFText->currentIndex();
      criteria.text = Text1->text();
      break;
    case SearchCriteria::Page::Number: {
      criteria.field = CboFNum->currentIndex();
      criteria.op = CboOpNum->currentIndex();
      // The caption of the chosen field goes along with the box. A refused number leaves here as
      // an empty optional, which Extract turns into false and Command1_Click into a dialog that
      // stays open.
      const std::optional<double> number = TypedNumber::Take(Text2, {CboFNum->currentText()});
      if (!number) return std::nullopt;
      criteria.number = *number;
      break;
    }
    case SearchCriteria::Page::Date:
      criteria.field = CboFDate->currentIndex();
      criteria.op = CboOpDate->currentIndex();
      criteria.date = DTPicker1->date();
      break;
    case SearchCriteria::Page::Price2: criteria.op = Combo1->currentIndex(); break;
    case SearchCriteria::Page::Offers: break;
  }
  criteria.offerFormat = offerFormat();
  return criteria;
}

bool FrmSearch::Extract() {
  const std::optional<SearchCriteria> described = Criteria();
  // Left before anything is changed: the previous results are still in the list and the catalogue
  // still shows what it did.
  if (!described) return false;
  const SearchCriteria& criteria = *described;
  setCursor(Qt::WaitCursor);
  FrmBusq& busq = FrmBusq::Instance();
  busq.AddToNavigate();
  // The search list comes after the category lists: with 30 categories its number is 32. It is set
  // before Shown() is called here and again in scanArticleFile, so that both work on the same
  // list.
  M1.ShownList = int16_t(M1.RubroCount + 2);
  CatalogueList* found = busq.Shown();
  // Without the check mark the new articles join those of the previous search.
  if (chk->isChecked()) found->clear();
  if (criteria.page == SearchCriteria::Page::Text && criteria.field == SearchCriteria::LongDesc &&
      !M1.LongNameIndex.isEmpty()) {
    busq.ExtractLongName(*this);
    Form_Unload();
    return true;
  }
  try {
    scanArticleFile(criteria);
  } catch (const VbError& e) {
    Prompt::MsgBox(e.message(QStringLiteral(" en FrmSearch.Extract")));  // the articles read so far stay listed
  }
  // Reached after a failed scan as well, so the articles found up to the error are shown and saved
  // like a full result.
  flood->setValue(100);
  busq.ShowFoundList(criteria.page == SearchCriteria::Page::Offers ? kOffersTitle : kFoundTitle);
  MODULE1::Save_SearchList();
  if (found->ListCount() > 0) found->SetListIndex(0);
  MODULE1::Play_Sound(0);
  unsetCursor();
  Form_Unload();
  return true;
}

// One pass over the article file, read a block at a time; lines are sorted once, at the end.
// Each record's guide and listed fields are read from its image; the whole record is
// decoded only for a condition on another field.
void FrmSearch::scanArticleFile(const SearchCriteria& criteria) {
  CatalogueList* found = FrmBusq::Instance().Shown();
  if (M1.StationMode == 2) openScanFile();
  const int last = MODULE1::PluCount() - 1;
  found->HoldSorting(true);
  // The destructor releases the sorting on every way out of the scan, including an exception, so a
  // partial result does not stay with its sorting held back.
  struct Sorted {
    CatalogueList* list;
    ~Sorted() { list->HoldSorting(false); }
  } sorted{found};
  // fromRawData does not copy the bytes. The image has to stay valid while the record is decoded,
  // which holds here because decoding takes place inside the callback that received it.
  const auto whole = [](const char* image) { return PluRecord::FromBytes(QByteArray::fromRawData(image, PluRecord::kLength)); };
  int counted = 0;
  MODULE1::EachPluImage([&](const char* image, int16_t r) {
    const PluListFields listed = PluListFields::Read(image);
    const std::u16string_view guide(listed.Guia.data(), listed.Guia.size());
    // Returns from the callback, not from the scan: the record is neither matched nor counted, and
    // the pass goes on with the next one.
    if (guide == u"^^^") return;
    const bool slave = guide == u"@@@";
    // Records with the guide "@@@" have a test of their own, made on the whole record. For the
    // others a long-description search compares the text already at hand and avoids decoding the
    // record.
    const bool matches =
        slave ? criteria.MatchesSlaveCode(whole(image))
              : criteria.OnLongDescription()
                    ? criteria.MatchesText(QStringView(listed.DescLarga.data(), qsizetype(listed.DescLarga.size())))
                    : criteria.Matches(whole(image));
    if (matches) found->AddItem(MODULE1::Format_PluLine(listed));
    // The bar moves on the 251st counted article, then the count starts again. With r at 5000 and
    // last at 20000 it shows 25. A file with a single article, where last is 0, makes no step and
    // so does not reach the division.
    if (!slave && ++counted > kProgressEvery) {
      counted = 0;
      flood->setValue(r * 100 / last);
    }
  });
}

// On a slave the scan may have left the article file on the local copy: the file of the
// data-file table comes back.
void FrmSearch::Form_Unload() {
  // Once set, the flag is not cleared, which suits a dialog made anew for each search.
  if (unloaded_) return;
  unloaded_ = true;
  if (M1.StationMode == 2) ResumeNext([] { openArticleFile(MODULE1::DataFile(0)); });
  hide();
}
