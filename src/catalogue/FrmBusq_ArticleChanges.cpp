// The catalogue's changes to the selected line's article: its deletion, a new code and a
// new alias. Each writes the record in place, journals it, keeps the code index or the
// side indexes right, updates the lists of this station and tells the others.

#include <random>

#include "articles/NewArticleRules.h"
#include "catalogue/ArticleBulk.h"
#include "catalogue/CatalogueLines.h"
#include "catalogue/CodeAnswer.h"
#include "catalogue/FrmBusq.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/PluJournal.h"
#include "core/RecycleBin.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Prompt.h"
#include "sale/SaleEntry.h"

namespace {

constexpr int16_t kActivityType = 3;
constexpr int kDiskFull = 61;

void warnWhenShared() {
  if (M1.CentralFiles[0] == QLatin1String("Si")) MODULE1::WarnNetDown();
}

QString money(float price) { return Vb::Format(SaleEntry::FromSingle(price), M1.MoneyFormat); }

void logScale(const QString& code, const QString& text) {
  if (NewArticleRules::IsScaleCode(Vb::Val(code))) MODULE1::Log_ScalePlu(code, text, money(M1.PluRec.Precio));
}

// The hourglass from here to the end of the operation, whichever way it ends.
struct WaitPointer {
  explicit WaitPointer(QWidget* window) : window(window) { window->setCursor(Qt::WaitCursor); }
  ~WaitPointer() { window->unsetCursor(); }
  WaitPointer(const WaitPointer&) = delete;
  WaitPointer& operator=(const WaitPointer&) = delete;
  QWidget* window;
};

void removeCodeLine(CatalogueList& list, double code) {
  const int at = MODULE1::FindCodeLine(list, code);
  if (at >= 0) list.RemoveItem(at);
}

// The article's copy in the recycle bin comes first: a bin that cannot take it keeps the
// article where it is, and the user is told which file refused it.
bool toRecycleBin(PluRecord& rec) {
  try {
    MODULE1::ToRecycleBin(rec);
    return true;
  } catch (const VbError& e) {
    MODULE1::Play_Sound(1);
    const QString failure = e.number() == kDiskFull ? e.description()
                                                    : QStringLiteral("No se pudo escribir la papelera de reciclaje ") +
                                                          MODULE1::RecycleBinPath() + QStringLiteral(" (") +
                                                          e.description() + u')';
    Prompt::MsgBox(failure + QStringLiteral(".\nEl artículo no se eliminó."), vbCritical);
    return false;
  }
}

std::mt19937_64& randomCodes() {
  static std::mt19937_64 random(uint64_t(Clock::Now().toMSecsSinceEpoch()));
  return random;
}

}  // namespace

// ---- Deletion --------------------------------------------------------------------------------

void FrmBusq::DeleteArticle() {
  warnWhenShared();
  CatalogueList* shown = Shown();
  const int selected = shown->ListIndex();
  if (selected < 0) return;
  const int answer = Prompt::MsgBox(QStringLiteral("Confirma que desea Eliminar este artículo?"),
                                    vbYesNo | vbExclamation | vbDefaultButton2);
  if (answer != vbYes) return;
  const WaitPointer pointer(this);
  const QString line = shown->List(selected);
  const int16_t record = ArticleBulk::ReadLineRecord(line);
  if (record == 0) return;
  PluRecord& rec = M1.PluRec;
  const QString code = MODULE1::CodeText(rec.Codigo);
  if (!toRecycleBin(rec)) return;
  FrmMain& main = FrmMain::Instance();
  if (!line.startsWith(QLatin1String("@@@"))) {  // a slave code record is no line of the other stations
    main.CommandToNet(QStringLiteral("ModLista"),
                      QStringLiteral("KillArt;") + code + u';' + QString::number(M1.ShownList));
    main.CommandToNet(QStringLiteral("ClrLNStr"));
    M1.LongNameIndex.clear();
  }
  MODULE1::Log_PluChange(MODULE1::kLogDeleted, rec, rec);
  main.Write_Bkspc(QStringLiteral("Plu Eliminado: ") + code, kActivityType, true);
  logScale(code, QStringLiteral("Artículo Eliminado"));
  const bool marked = rec.PrecioModif;
  const QString guide = rec.Guia.str().left(2);
  MODULE1::MarkDeleted(rec);
  MODULE1::RewritePlu(record);

  shown->RemoveItem(selected);
  removeDeletedLines(Vb::Val(code), guide, marked);
  M1.ListedCount -= 1;
  MODULE1::SetCodeIndexEntry(record, rec.Codigo);
  MODULE1::SaveCodeIndex();
  main.CommandToNet(QStringLiteral("ReloadCB"));
  if (shown->ListCount() > 0) shown->SetListIndex(qMin(selected, shown->ListCount() - 1));
  ShowQty(M1.ShownList);
  List1_KeyUp(M1.ShownList, 0, 0);
}

// The deleted article's other line: its category line when deleted from the news list,
// its news line when deleted marked from any other list.
void FrmBusq::removeDeletedLines(double code, const QString& guide, bool marked) {
  if (M1.ShownList == M1.RubroCount + 1) {
    const int16_t category = MODULE1::ListOfGuide(guide, Qt::CaseInsensitive);
    if (category > 0) removeCodeLine(*ListAt(category), code);
  } else if (marked) {
    removeCodeLine(*ListAt(M1.RubroCount + 1), code);
  }
}

// ---- Code change ------------------------------------------------------------------------------

void FrmBusq::ChangeCode() {
  warnWhenShared();
  QString code = Vb::CStr(MODULE1::LineCode());
  if (!MODULE1::Get_Plu(code, false)) {
    Prompt::MsgBox(QStringLiteral("Este Plu no está habilitado. Posiblemente se deba a que las listas no están "
                                  "actualizadas"),
                   vbCritical);
    return;
  }
  const QString oldCode = MODULE1::CodeText(M1.PluRec.Codigo);
  const QString answer = Prompt::InputBox(
      QStringLiteral("Introduzca el nuevo Código para el producto:\n\n") + M1.PluRec.DescLarga.str() +
      QStringLiteral("\n\n( b = cód. bajo libre )\n( e = código EAN13 al azar )\n( z = código de Balanza ).\n"
                     "        < z20 a z29 para cambiar de Grupo >"),
      {}, oldCode);
  if (answer.isEmpty()) return;
  const CodeAnswer::NewCode chosen = CodeAnswer::FromAnswer(answer, randomCodes());
  if (chosen.outcome == CodeAnswer::Outcome::Stop) return;
  if (chosen.outcome == CodeAnswer::Outcome::Refused || !CodeAnswer::CheckDigitsHold(chosen.code)) {
    Prompt::MsgBox(QStringLiteral("Código incorrecto. Repita la lectura, por favor."), vbExclamation);
    return;
  }
  if (!newCodeFree(chosen.code)) return;
  int16_t record = 0;
  if (!MODULE1::Get_Plu(code, false, &record)) return;
  writeNewCode(record, oldCode, chosen.code);
}

// Whether no article holds `code`; one that does is shown. A slave code left by a deleted
// master may be deleted on the spot to free the code.
bool FrmBusq::newCodeFree(const QString& code) {
  M1.PluRec.Codigo = Vb::Currency::fromRaw(-10000);
  QString lookup = code;
  if (MODULE1::Get_Plu(lookup, false)) {
    MODULE1::Play_Sound(1);
    Prompt::MsgBox(QStringLiteral("El número de PLU ya existe:\n\nCód.: ") + MODULE1::CodeText(M1.PluRec.Codigo) +
                       QStringLiteral("\nDescr.: ") + M1.PluRec.DescLarga.str() + u'.',
                   vbCritical, QStringLiteral("Vendal"));
    return false;
  }
  if (M1.PluRec.Codigo.raw == -10000) return true;
  const QString entry = MODULE1::CodeIndexEntry(code);
  const qsizetype at = MODULE1::FindCodeEntry(entry);
  if (at < 0) return true;
  return MODULE1::Delete_OrphanPlu(MODULE1::IndexRecord(at + 1, MODULE1::kCodeEntryWidth));
}

void FrmBusq::writeNewCode(int16_t record, const QString& oldCode, const QString& newCode) {
  const PluRecord old = M1.PluRec;
  M1.PluRec.Codigo = Vb::Currency::fromDouble(Vb::Val(newCode));
  MODULE1::RewritePlu(record);
  FrmMain& main = FrmMain::Instance();
  main.CommandToNet(QStringLiteral("PluDirty"));
  M1.PluChanged = true;
  MODULE1::Log_PluChange(MODULE1::kLogCode, M1.PluRec, old);
  main.Write_Bkspc(QStringLiteral("Cambio de Cód. Plu: ") + oldCode + QStringLiteral(" a ") + newCode, kActivityType,
                   true);
  logScale(newCode, QStringLiteral("Cambio de Código"));
  MODULE1::SetCodeIndexEntry(record, M1.PluRec.Codigo);
  MODULE1::SaveCodeIndex();
  const QString listIndex = replaceChangedLines(Vb::Val(oldCode));
  if (NewArticleRules::IsScaleCode(Vb::Val(newCode)))
    MODULE1::SaveSett(QStringLiteral("LastNewPluBal"), NewArticleRules::ScaleBlock(Vb::Val(newCode)));
  main.CommandToNet(QStringLiteral("ReloadCB"));
  main.CommandToNet(QStringLiteral("ModLista"), QStringLiteral("ChangeCodeBar;") + oldCode + u';' + newCode + u';' +
                                                    listIndex);
  MODULE1::Play_Sound(0);
}

// The selected line and the article's other line take the new code; returns the index of
// the category list the other stations change ("" when the news list's article has none).
QString FrmBusq::replaceChangedLines(double oldCode) {
  const QString line = MODULE1::Format_PluLine();
  CatalogueList* shown = Shown();
  shown->SetList(shown->ListIndex(), line);
  const int16_t category = MODULE1::ListOfGuide(M1.PluRec.Guia.str().left(2), Qt::CaseInsensitive);
  if (M1.ShownList == M1.RubroCount + 1) {
    if (category == 0) return {};
    CatalogueList& list = *ListAt(category);
    const int at = MODULE1::FindCodeLine(list, oldCode);
    if (at >= 0) list.SetList(at, line);
    return QString::number(category);
  }
  if (M1.PluRec.PrecioModif) {
    CatalogueList& news = *ListAt(M1.RubroCount + 1);
    removeCodeLine(news, oldCode);
    news.AddItem(line);
  }
  return QString::number(M1.ShownList);
}

// ---- Alias change -----------------------------------------------------------------------------

void FrmBusq::ChangeAlias() {
  QString code = Vb::CStr(MODULE1::LineCode());
  int16_t record = 0;
  // A line older than the code index names no record of its own: nothing is written.
  if (!MODULE1::Get_Plu(code, false, &record) || M1.PluRec.Codigo.toDouble() != Vb::Val(code)) return;
  const QString answer =
      Prompt::InputBox(QStringLiteral("Introduzca el nuevo Alias para este artículo:"), {},
                       MODULE1::CodeText(M1.PluRec.Alias));
  if (answer.isEmpty()) return;
  const std::optional<double> alias = CodeAnswer::WholeNumber(answer);
  if (!alias) {
    Prompt::MsgBox(QStringLiteral("Código incorrecto. Repita la lectura, por favor."), vbExclamation);
    return;
  }
  // Read again: while the question waited, the till may have read other articles.
  if (!MODULE1::Get_Plu(code, false, &record) || M1.PluRec.Codigo.toDouble() != Vb::Val(code)) return;
  const PluRecord old = M1.PluRec;
  M1.PluRec.Alias = Vb::Currency::fromDouble(*alias);
  MODULE1::RewritePlu(record);
  FrmMain& main = FrmMain::Instance();
  main.CommandToNet(QStringLiteral("PluDirty"));
  M1.PluChanged = true;
  MODULE1::Log_PluChange(MODULE1::kLogAlias, M1.PluRec, old);
  main.Write_Bkspc(QStringLiteral("Cambio de Alias Plu: ") + MODULE1::CodeText(M1.PluRec.Codigo) +
                       QStringLiteral(" a ") + MODULE1::CodeText(M1.PluRec.Alias),
                   kActivityType, true);
  M1.AliasIndex.clear();
  MODULE1::Play_Sound(0);
}
