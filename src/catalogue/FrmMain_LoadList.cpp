// The catalogue list loader: the category file gives one list per category (and the
// category index), the article file one line per article in the list of its guide
// letters, the marked articles the news list and the selected ones the selection list.
// The first build makes the list controls; a reload clears and fills them again.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <utility>

#include "catalogue/CatalogueLines.h"
#include "catalogue/FrmBusq.h"
#include "core/Ansi.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/OpenFiles.h"
#include "core/PluListFields.h"
#include "core/RecordFile.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/VbFormat.h"
#include "windows/frmhelp.h"
#include "mainwindow/FrmMain.h"
#include "platform/PathMapper.h"
#include "printing/FrmPriceLU.h"
#include "sale/FrmF1imp.h"
#include "sale/FrmVKeyb.h"

namespace {

constexpr int kCategoryRecord = 46;
constexpr int kListHeight = 5685;
constexpr int kProgressEvery = 201;  // article records between two progress steps
constexpr int kBlockRecords = 256;   // article records read at once
const QString kIndexHeader = QStringLiteral("       ============= INDICE GENERAL DE RUBROS ==========");
const QString kNews = QStringLiteral("LISTA DE NOVEDADES");
const QString kFound = QStringLiteral("RESULTADOS DE LA BÚSQUEDA:");
const QString kSelected = QStringLiteral("ARTÍCULOS SELECCIONADOS:");
const QStringList kSpecialIndexLines = {
    QStringLiteral("       XX | LISTA DE NOVEDADES                         | "),
    QStringLiteral("       ZZ | RESULTADOS DE LA BÚSQUEDA                  | "),
    QStringLiteral("       YY | ARTÍCULOS SELECCIONADOS                    | "),
};

void pump() { QCoreApplication::processEvents(); }

// A new installation has no categories: its category file holds only the count record,
// the number of categories minus one.
void createCategoryFileIfMissing(const QString& platformPath) {
  if (QFileInfo::exists(PathMapper::ToLocal(platformPath))) return;
  const QString count = Vb::Left(QStringLiteral("-1") + Vb::Space(kCategoryRecord), kCategoryRecord);
  RecordFile(platformPath, kCategoryRecord).Put(1, Ansi::encode(count));
}

QString categoryRecord(RecordFile& file, int recordNumber) { return Ansi::decode(file.Get(recordNumber)); }

void openArticleFile(const QString& platformPath) {
  OpenFiles::Close(MODULE1::kPluFile);
  OpenFiles::Open(MODULE1::kPluFile, platformPath, PluRecord::kLength);
}

// A slave scans a local copy of the master's article file, so that the reads of the scan
// do not cross the network; when the copy fails it scans the master's file itself.
void openLocalCopy() {
  const QString copy = M1.DataPath + QStringLiteral("plu.dbe");
  OpenFiles::Close(MODULE1::kPluFile);
  openArticleFile(MODULE1::CopyFileTo(MODULE1::DataFile(0), copy) ? copy : MODULE1::DataFile(0));
}

int16_t listedCount(const FrmBusq& busq) {
  int listed = 0;
  for (int16_t list = 1; list <= M1.RubroCount; ++list) listed += busq.ListAt(list)->ListCount();
  return int16_t(listed);
}

void preloadWindows() {
  if (MODULE1::GetSett(QStringLiteral("PreloadWnd"), QStringLiteral("No")) != QLatin1String("Si")) return;
  frmhelp::Instance();
  pump();
  FrmVKeyb::Instance();
  pump();
  FrmF1imp::Instance();
}

}  // namespace

void FrmMain::Load_List(int16_t Modo) {
  // A reload asked for by an event served during a load runs after it (a full reload
  // before a plain one); the first build runs once.
  if (loadRunning_) {
    if (Modo != 0 && pendingReload_ != 1) pendingReload_ = Modo;
    return;
  }
  if (Modo == 0 && listsBuilt_) return;
  if (Modo != 0 && !listsBuilt_) return;
  loadRunning_ = true;
  struct Running {
    bool& flag;
    ~Running() { flag = false; }  // a load that fails lets the next one run
  } running{loadRunning_};
  setCursor(Qt::BusyCursor);
  M1.ListsLoading = true;
  FrmBusq& busq = FrmBusq::Instance();
  busq.hide();
  busq.List1[0]->resize(busq.List1[0]->width(), px(kListHeight));  // the lists made later take its size
  const int16_t news = M1.RubroCount + 1;
  if (Modo == 0) {
    readCategories(true);
  } else {
    QFile::remove(PathMapper::ToLocal(M1.DataPath + QStringLiteral("Listas de Precios.dbp")));
    for (int16_t list : {int16_t(0), news, int16_t(news + 2)}) busq.ListAt(list)->clear();
    readCategories(false);
    if (Modo == 1) {
      MODULE1::Load_CodeIndex(true);
      M1.AliasIndex.clear();
      M1.ProvCodeIndex.clear();
    }
  }

  M1.ListedCount = 0;
  const int16_t lastRecord = int16_t(MODULE1::PluCount() - 1);
  const bool slave = M1.StationMode == 2;
  if (slave) openLocalCopy();
  scanArticles(lastRecord);
  M1.ListedCount = listedCount(busq);
  busq.RefreshList(M1.RubroCount + 2);
  if (slave) openArticleFile(MODULE1::DataFile(0));

  Flood->repaint();
  TmrCnslt->start();
  busq.List1[0]->SetListIndex(0);
  pump();
  preloadWindows();
  Flood->setValue(100);
  busq.BlinkLedRefresh = false;
  if (M1.StationMode == 1 && MODULE1::GetSett(QStringLiteral("FAutom1"), QStringLiteral("Si")) == QLatin1String("Si"))
    CommandToNet(QStringLiteral("ListRefr"));
  if (M1.PriceLookUpMode == QLatin1String("Si")) {
    FrmPriceLU::ShowForStyle();
  } else if (Modo != 0) {
    busq.show();
  }
  M1.ListsLoading = false;
  // Once the start is over, while the till waits for the cashier's first key.
  QTimer::singleShot(0, &busq, &FrmBusq::PrepareFirstShowing);
  MODULE1::Play_Sound(6);
  unsetCursor();
  for (const QString& change : std::exchange(heldListChanges_, {})) ApplyListChange(change);
  loadRunning_ = false;
  if (const int16_t next = std::exchange(pendingReload_, int16_t(0))) Load_List(next);
}

// Category record 1 holds the number of categories minus one; each further record is a
// category: two guide letters, ",", and the name. The first build makes one list per
// category and the three special lists; a reload keeps the lists of the first build and
// reads as many categories as they hold, since the controls are made only once a run.
void FrmMain::readCategories(bool create) {
  FrmBusq& busq = FrmBusq::Instance();
  const QString path = MODULE1::DataFile(11);
  createCategoryFileIfMissing(path);
  RecordFile rubr(path, kCategoryRecord);
  M1.RubroIndex.clear();
  if (create) {
    M1.RubroCount = int16_t(qMax(0, int(Vb::CInt(Vb::Val(categoryRecord(rubr, 1)) + 1))));
    M1.RubroNames = QStringList(M1.RubroCount + 1);
  }
  CatalogueList& index = *busq.List1[0];
  for (int16_t i = 0; i <= M1.RubroCount; ++i) {
    const QString record = categoryRecord(rubr, i + 1);
    const QString name = Vb::Mid(record, 4, 43);
    M1.RubroIndex += Vb::Left(record, 2) + QLatin1Char(',');
    if (i >= 1) {
      if (create) busq.AddList(Vb::Trim(name));
      else busq.ListAt(i)->clear();
      index.AddItem(Vb::Space(7) + Vb::Left(record, 2) + QStringLiteral(" | ") + name + QStringLiteral("| "));
    }
    if (create) M1.RubroNames[i] = name;
    pump();
  }
  if (create) {
    busq.AddList(kNews);
    busq.AddList(kFound);
    busq.AddList(kSelected);
  }
  M1.RubroIndex += QStringLiteral("xx,zz,yy,");
  for (const QString& line : kSpecialIndexLines) index.AddItem(line);
  if (create) busq.WriteHeader(kIndexHeader);
  Flood->setValue(5);
  Flood->repaint();
  if (create) listsBuilt_ = true;
}

// One pass over the article file: each article whose first two guide letters name a list
// goes into it, and into the news and selection lists when marked or selected. Lines are
// sorted once at the end rather than one by one.
void FrmMain::scanArticles(int16_t lastRecord) {
  FrmBusq& busq = FrmBusq::Instance();
  CatalogueList& news = *busq.ListAt(M1.RubroCount + 1);
  CatalogueList& selected = *busq.ListAt(M1.RubroCount + 3);
  for (CatalogueList* list : busq.List1) list->HoldSorting(true);
  // The categories stay as they are while the lists load: each guide is looked up once.
  QHash<uint32_t, int16_t> listsOfGuides;
  const auto listOf = [&listsOfGuides](const PluListFields& article) {
    const uint32_t letters = uint32_t(article.Guia[0]) << 16 | article.Guia[1];
    const auto known = listsOfGuides.constFind(letters);
    if (known != listsOfGuides.cend()) return *known;
    const QString guide(reinterpret_cast<const QChar*>(article.Guia.data()), 2);
    return *listsOfGuides.insert(letters, MODULE1::ListOfGuide(guide, Qt::CaseSensitive));
  };
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  const int nextFree = lastRecord + 1;
  int counted = 0;
  QByteArray block;  // the file is read a block of records at a time, between two pumps
  int blockFirst = 2;
  // Each record gives the fields of its line alone; the record is read whole into
  // M1.PluRec wherever other code may look at it: before the events are served and at
  // the end.
  const auto readWhole = [&block](qsizetype at) {
    M1.PluRec = PluRecord::FromBytes(block.mid(at, PluRecord::kLength));
  };
  qsizetype at = 0;
  bool whole = true;
  for (int r = 2; r <= lastRecord; ++r) {
    if (r - blockFirst >= kBlockRecords || block.isEmpty()) {
      blockFirst = r;
      block = plu.GetRange(r, qMin(kBlockRecords, lastRecord - r + 1));
    }
    at = qsizetype(r - blockFirst) * PluRecord::kLength;
    whole = at + PluRecord::kLength > block.size();  // a short file's record is read padded
    if (whole) readWhole(at);
    const PluListFields article = whole ? PluListFields::Of(M1.PluRec) : PluListFields::Read(block.constData() + at);
    const int16_t list = listOf(article);
    if (list > 0) {
      const QString line = MODULE1::Format_PluLine(article);
      busq.List1[list]->AddItem(line);
      if (article.PrecioModif) news.AddItem(line);
      if (article.Seleccion != 0) selected.AddItem(line);
    }
    if (++counted == kProgressEvery) {
      if (!whole) readWhole(at);
      whole = true;
      Flood->setValue(10 + 90 * r / nextFree);
      counted = 0;
      pump();
      block.clear();  // what the events served meanwhile wrote is read afresh
    }
  }
  if (!whole) readWhole(at);
  for (CatalogueList* list : busq.List1) list->HoldSorting(false);
}
