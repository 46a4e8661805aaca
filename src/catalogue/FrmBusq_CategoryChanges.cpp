// The catalogue's changes to every article of the list on show: the frame of the pass
// (boxes, pointer, sounds, list upkeep, network commands) and each item's questions. The
// figures of each change are CategoryChanges'.

#include <QCursor>
#include <climits>

#include "articles/FrmStockRubr.h"
#include "catalogue/CatalogueLines.h"
#include "catalogue/CategoryChanges.h"
#include "catalogue/FrmBusq.h"
#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/Settings.h"
#include "core/Sounds.h"
#include "core/TypedNumber.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"

using CategoryChanges::Percent;
using CategoryChanges::PriceChange;
using CategoryChanges::PercentItem;

namespace {

const QChar kLf(10);
// The first line feed ends the sentence before it, the second leaves one empty line before what
// follows.
const QString kBlankLine = QString(2, kLf);

// Read once per operation, before the pass starts, and captured by value in the change, so that
// every article of one pass is given the same moment instead of one that drifts while the list is
// worked through.
double now() { return Vb::ToOADate(Clock::Now()); }
void keyBeep() { MODULE1::Play_Sound(0); }

// The error box of every range check: the error sound, then the message.
void refuseValues() {
  MODULE1::Play_Sound(1);
  Prompt::MsgBox(QStringLiteral("Valores incorrectos.") + kBlankLine + QStringLiteral("Vuelva a intentar la operación."),
                 vbCritical);
}

// The second button, No, is the default, so an Enter pressed out of habit declines and the item
// ends with nothing written. `icon` is added to the other flags: pass one icon constant there, not
// a set of buttons.
bool confirmed(const QString& question, int icon = vbQuestion) {
  return Prompt::MsgBox(question, vbYesNo + icon + vbDefaultButton2) == vbYes;
}

// A figure typed for `field`; nullopt after the message that refuses it.
std::optional<double> figure(const QString& answer, const QString& field) {
  return TypedNumber::Take(answer, {field});
}

// A figure typed for a Single of the record (a margin, a discount, a stock): one the field
// cannot keep to the cent is refused, never rounded into every article of the category.
std::optional<double> singleFigure(const QString& answer, const QString& field) {
  return TypedNumber::Take(answer, {.name = field, .store = TypedNumber::Store::Single});
}

// A number typed for `field` from lowest to highest, as a whole number (halves to the even
// neighbour); nullopt after the message that refuses it (the error box of the range
// checks for a number out of range).
std::optional<int16_t> wholeNumber(const QString& answer, const QString& field, double lowest, double highest) {
  const std::optional<double> number = figure(answer, field);
  if (!number) return std::nullopt;
  // The limits apply to the figure as typed, before rounding. For 1 to 24, both 0.6 and 24.4 are
  // refused, although they would round to 1 and 24. A caller that wants to accept figures just
  // below its lowest value passes a limit half a unit lower.
  if (*number < lowest || *number > highest) {
    refuseValues();
    return std::nullopt;
  }
  // CInt gives a 16-bit number, so `highest` must not exceed SHRT_MAX (32767). A half goes to the
  // even neighbour: 2.5 becomes 2, 3.5 becomes 4.
  return Vb::CInt(*number);
}

// A question's answer that ends the item without a word: nothing, or a plain 0.
bool emptyOrZero(const QString& answer) { return TypedNumber::Read(answer) == 0.0; }

}  // namespace

// ---- The pass -------------------------------------------------------------------------------

void FrmBusq::changeEveryArticle(const std::function<bool(PluRecord&)>& change,
                                 const std::function<void(int line)>& written) {
  // For each line on show the code is looked up, the article is read into the shared M1.PluRec,
  // `change` alters it there in place, and the record it came from is rewritten. A `change` that
  // returns false leaves the article unwritten, and `written` is not called for it.
  setCursor(Qt::WaitCursor);
  // The destructor gives the pointer back on every way out, an exception included. As `pointer` is
  // declared before `bulk`, it is destroyed after it, so the wait cursor stays until the bulk
  // write has ended.
  struct Pointer {
    QWidget* window;
    ~Pointer() { window->unsetCursor(); }
  } pointer{this};
  // Every article of the list changes or none does, whenever the process ends.
  BulkWrite bulk(QStringLiteral("la modificación de los artículos del rubro"));
  // The bound is read once, so lines that `written` adds to a list meanwhile do not lengthen the
  // loop.
  const int count = Shown()->ListCount();
  for (int i = 0; i < count; ++i) {
    QString code = Vb::CStr(MODULE1::LineCode(int16_t(i)));
    int16_t record = 0;
    if (!MODULE1::Get_Plu(code, false, &record)) continue;  // never onto the record read before
    if (!change(M1.PluRec)) continue;
    MODULE1::RewritePlu(record);
    // Called after the rewrite and before the next Get_Plu, while M1.PluRec still holds the
    // changed article. keepPriceLineInStep depends on that order.
    if (written) written(i);
  }
  // Reached only when the loop has gone through the whole list. An exception on the way leaves
  // `bulk` to be destroyed without its Commit.
  bulk.Commit();
}

// For changes that no article can refuse: there is no trial beforehand and no upkeep of lines or
// stations. The beep says that the pass has ended, even when the list was empty or `change`
// returned false throughout.
void FrmBusq::passThenBeep(const std::function<bool(PluRecord&)>& change) {
  changeEveryArticle(change);
  keyBeep();
}

// ---- Prices, costs and margins ------------------------------------------------------------

bool FrmBusq::everyPriceKept(const std::function<PriceChange(PluRecord&)>& change) {
  // A rehearsal of the pass that writes nothing. The first article whose change comes back with a
  // refusal text stops it, and the box shows that text. Lines whose code is not found are skipped,
  // as in changeEveryArticle, so both passes look at the same articles. An empty list counts as
  // kept.
  const int count = Shown()->ListCount();
  for (int i = 0; i < count; ++i) {
    QString code = Vb::CStr(MODULE1::LineCode(int16_t(i)));
    if (!MODULE1::Get_Plu(code, false)) continue;
    // The trial works on a copy that is thrown away. The real pass reads the article again and
    // calls `change` a second time, so `change` must depend on the record and its captured values
    // alone: one that counted or accumulated between calls would give other results in the second
    // pass.
    PluRecord trial = M1.PluRec;
    const PriceChange tried = change(trial);
    if (!tried.refusal.isEmpty()) {
      MODULE1::Play_Sound(1);
      Prompt::MsgBox(tried.refusal + kBlankLine + QStringLiteral("No se modificó ningún artículo."), vbCritical);
      return false;
    }
  }
  return true;
}

// Two passes over the list, the trial and then the writing one. False means that a refusal was
// shown and nothing was written; true means that the writing pass ran, even if no article came out
// as changed. The beep is left to the caller.
bool FrmBusq::changeEveryKept(const std::function<PriceChange(PluRecord&)>& change) {
  if (!everyPriceKept(change)) return false;
  // Only articles reported as changed are rewritten; for the others the record on disk is left
  // alone.
  changeEveryArticle([&change](PluRecord& rec) { return change(rec).changed; });
  return true;
}

// Like changeEveryKept, but for changes that show in the lists: after the trial it keeps the lines
// in step while writing, refreshes the special lists, beeps and tells the network. Callers
// therefore add no beep of their own.
void FrmBusq::changePrices(const std::function<PriceChange(PluRecord&)>& change) {
  if (!everyPriceKept(change)) return;
  // Carries the mark from one callback to the other. It has to be read before `change` runs, since
  // the change may set PrecioModif, and it is used for the same article right after the rewrite.
  bool wasMarked = false;
  CatalogueList* shown = Shown();
  shown->HoldSorting(true);  // a new price leaves a line's place as it was
  changeEveryArticle(
      [&](PluRecord& rec) {
        wasMarked = rec.PrecioModif;
        return change(rec).changed;
      },
      [&](int line) { keepPriceLineInStep(line, wasMarked); });
  // Released only when the last line has been written: the pass addresses lines by position, and a
  // line that moved under it could be skipped or changed twice.
  shown->HoldSorting(false);
  // Lists 1 to RubroCount are the categories; the special ones follow, the news list first. With
  // 40 categories the news are list 41 and the others 42 and 43. From category 5, lists 42 and 43
  // are refreshed, because the news were kept in step line by line. From list 42, lists 41 and 43
  // are.
  const int16_t news = int16_t(M1.RubroCount + 1);
  const QList<int16_t> others = M1.ShownList > M1.RubroCount ? QList<int16_t>{news, int16_t(news + 1), int16_t(news + 2)}
                                                              : QList<int16_t>{int16_t(news + 1), int16_t(news + 2)};
  for (int16_t list : others)
    if (list != M1.ShownList) RefreshList(list);
  keyBeep();
  // The stations are told last, when the changes have been committed and the lists here are up to
  // date.
  FrmMain& main = FrmMain::Instance();
  main.CommandToNet(QStringLiteral("ReloadCB"));
  main.CommandToNet(QStringLiteral("BlinkLed"));
}

// The line on show takes the new price; from a special list the article's category line
// too. The news list follows the mark: a line newly marked is added, an article marked
// before has its news lines rewritten (from a special list the refresh after the pass
// does it).
void FrmBusq::keepPriceLineInStep(int line, bool wasMarked) {
  // Format_PluLine is given no article: it relies on the one the pass has just left in M1.PluRec,
  // so nothing may read another article before this call.
  const QString text = MODULE1::Format_PluLine();
  Shown()->SetList(line, text);
  const bool special = M1.ShownList > M1.RubroCount;
  if (special) MODULE1::Update_RubroLine(text);
  CatalogueList& news = *ListAt(int16_t(M1.RubroCount + 1));
  // The loop does not stop at the first match, so every news line with this code is rewritten. An
  // article that was not marked before and is still not marked after the change leaves the news
  // list as it is.
  if (wasMarked && !special) {
    const double code = M1.PluRec.Codigo.toDouble();
    for (int i = 0; i < news.ListCount(); ++i)
      if (MODULE1::CodeOfLine(news.List(i)) == code) news.SetList(i, text);
  } else if (!wasMarked && M1.PluRec.PrecioModif) {
    news.AddItem(text);
  }
}

// Items 0, 1 and 4 differ only in their texts, in what ReadPercent accepts and in the change
// applied. The order is question, figure, range, confirmation, pass; until the confirmation is
// given nothing has been touched.
void FrmBusq::percentItem(int16_t Index) {
  struct Texts {
    PercentItem item;
    const char* sentence;
    const char* range;
  };
  static const std::map<int, Texts> kItems{
      {0,
       {PercentItem::Costs,
        "Introduzca el porcentaje en que serán incrementados o disminuídos los Costos de todos los artículos de este "
        "Rubro. Esta operación No actualiza los precios de Venta.",
        "(-99 hasta 2000) %"}},
      {1,
       {PercentItem::Prices,
        "Introduzca el porcentaje en que serán incrementados o disminuídos los Precios de todos los artículos de este "
        "Rubro.",
        "(-99 hasta 1000) %"}},
      {4,
       {PercentItem::CostsAndPrices,
        "Introduzca el porcentaje en que serán incrementados o disminuídos los Costos y los Precios de todos los "
        "artículos de este Rubro.",
        "(-99 hasta 2000) %"}},
  };
  // `at` throws for a number that is not in the table, so an item added to the menu's call of this
  // method needs its entry here too.
  const Texts& texts = kItems.at(Index);
  keyBeep();
  const QString answer =
      Prompt::InputBox(QString::fromUtf8(texts.sentence) + kBlankLine + QString::fromUtf8(texts.range));
  const std::optional<double> typed = figure(answer, QStringLiteral("Porcentaje"));
  if (!typed) return;
  const Percent percent = CategoryChanges::ReadPercent(texts.item, *typed);
  // An Empty outcome ends without a word, a Refused one with the error box. The confirmation shows
  // the percentage as typed, while the pass uses the factor made from it.
  if (percent.outcome == Percent::Empty) return;
  if (percent.outcome == Percent::Refused) return refuseValues();
  if (!confirmed(CategoryChanges::PercentQuestion(texts.item, percent.typed))) return;
  const double f = percent.factor;
  const double at = now();
  // Costs alone go through changeEveryKept, with no price lines to rewrite and no station to tell,
  // and so beep here. The two cases that touch prices go through changePrices, which does all that
  // itself.
  switch (texts.item) {
    case PercentItem::Costs:
      if (changeEveryKept([f, at](PluRecord& rec) { return CategoryChanges::ScaleCost(rec, f, at); })) keyBeep();
      return;
    case PercentItem::Prices:
      return changePrices([f, at](PluRecord& rec) { return CategoryChanges::ScalePrice(rec, f, at); });
    case PercentItem::CostsAndPrices:
      return changePrices([f, at](PluRecord& rec) { return CategoryChanges::ScaleCostAndPrice(rec, f, at); });
  }
}

void FrmBusq::priceFromCostItem() {
  keyBeep();
  if (!confirmed(QStringLiteral("Confirma que desea actualizar los precios de Venta en base a los Costos de todos los "
                                "artículos de este Rubro?.")))
    return;
  const double at = now();
  changePrices([at](PluRecord& rec) { return CategoryChanges::PriceFromCost(rec, at); });
}

// The margin typed becomes the next default even when it is refused.
void FrmBusq::marginItem() {
  keyBeep();
  const QString answer = Prompt::InputBox(
      QStringLiteral("Esta función establecerá a Todos los artículos del actual rubro al siguiente Porcentaje de "
                     "Utilidad:") +
          kBlankLine + QStringLiteral("Ej. 30%  ->  1.30") + kLf + QLatin1Char(' '),
      {}, MODULE1::GetSett(QStringLiteral("UtilityDef"), QStringLiteral("1.25")));
  // An empty answer leaves before the setting is saved, so cancelling keeps the earlier default.
  if (answer.isEmpty()) return;
  const std::optional<double> typed = singleFigure(answer, QStringLiteral("Porcentaje de Utilidad"));
  if (!typed) return;
  const double margin = *typed;
  // The margin is a multiplier, not a percentage: 30 % is typed as 1.30. Someone who types 30
  // finds "30.00" offered next time, and the figure is refused below because it is over 9.
  MODULE1::SaveSett(QStringLiteral("UtilityDef"), Vb::Format(margin, QStringLiteral("0.00")));
  if (margin < 0 || margin > 9) return refuseValues();
  // Only the margin field is written. Sale prices stay as they are until they are worked out from
  // the costs by the item for that.
  passThenBeep([margin](PluRecord& rec) {
    rec.Margen = float(margin);
    return true;
  });
}

void FrmBusq::price2Item() {
  keyBeep();
  const int answer = Prompt::MsgBox(
      QStringLiteral("Desea Ud. establecer como Precio 2 el valor del Precio 1 sumando o restando una determinada "
                     "cantidad fija?") +
          kLf +
          QStringLiteral("Presione SI para realizar ésto, NO para indicar un diferencia como un porcentaje del Precio "
                         "1, ó CANCELAR para no realizar ninguna operación."),
      vbYesNoCancel + vbQuestion);
  // Yes means a fixed amount, No a percentage, and both lead on to a second question; Cancel or a
  // closed box ends here.
  if (answer != vbYes && answer != vbNo) return;
  if (answer == vbYes) {
    const QString amount =
        Prompt::InputBox(QStringLiteral("Introduzca la cantidad fija a sumar o restar al Precio 1. Ej: 0.10, -0.10"));
    if (amount.isEmpty()) return;
    const std::optional<double> typed = figure(amount, QStringLiteral("Cantidad fija"));
    if (!typed) return;
    // One article whose second price is refused stops the change for all of them, as the trial
    // pass comes first.
    changeEveryKept([a = *typed](PluRecord& rec) { return CategoryChanges::Price2PlusAmount(rec, a); });
    return;
  }
  const QString percent = Prompt::InputBox(
      QStringLiteral("Introduzca el porcentaje en que se incrementará o disminuirá el Precio 1 a fin de obtener el "
                     "Precio 2. Ej: 10 (%), -10."));
  if (percent.isEmpty()) return;
  const std::optional<double> typed = figure(percent, QStringLiteral("Porcentaje"));
  if (!typed) return;
  changeEveryKept([q = *typed](PluRecord& rec) { return CategoryChanges::Price2PlusPercent(rec, q); });
}

// ---- Fields ----------------------------------------------------------------------------------

void FrmBusq::guideLettersItem() {
  keyBeep();
  const QString answer = Prompt::InputBox(
      QStringLiteral("Esta operación modificará las dos letras de guía a Todos los artículos del actual Rubro. "
                     "(Posteriormente, si no existe ningún rubro con la nueva Guía, serán cargadas al final del "
                     "Indice de Rubros.)") +
          kBlankLine + QStringLiteral("Las nuevas dos letras son:"),
      {}, lstrubr->count() > 0 ? lstrubr->item(0)->text().left(2) : QString());
  const QString letters = Vb::Trim(answer).toUpper();
  if (letters.isEmpty()) return;
  // Counted after trimming and upper-casing, so " ab " passes as "AB" and a single letter is
  // refused.
  if (letters.size() != 2) return refuseValues();
  changeEveryArticle([&letters](PluRecord& rec) {
    // Only the first two characters are replaced. With "AB", the guide "XYC" becomes "ABC"; a
    // guide of two characters or fewer becomes just "AB", since mid gives an empty text past the
    // end.
    rec.Guia = letters + rec.Guia.str().mid(2, 1);
    return true;
  });
  keyBeep();
  // The guide decides where articles are filed, so the stations are told and the list is loaded
  // again once all the records are written.
  FrmMain& main = FrmMain::Instance();
  main.CommandToNet(QStringLiteral("ReloadCB"));
  main.CommandToNet(QStringLiteral("BlinkLed"));
  main.Load_List(2);
}

// Each case asks, checks and then sets one field in every article. A cancelled or refused answer
// ends before the pass, and an index without a case does nothing.
void FrmBusq::fieldItem(int16_t Index) {
  const QString all = QStringLiteral("Esta función establecerá a Todos los artículos del actual rubro");
  const auto ask = [](const QString& prompt, const QString& defaultText) {
    return Prompt::InputBox(prompt, {}, defaultText);
  };
  switch (Index) {
    case 6: {
      keyBeep();
      const QString answer = ask(all + QStringLiteral(", como dependientes del siguiente Departamento:") + kBlankLine +
                                     QStringLiteral("(1 - 24)"),
                                 QStringLiteral("1"));
      if (emptyOrZero(answer)) return Show();
      // In these short lambdas the comma operator assigns first and then yields true, which makes
      // the pass rewrite every article, even one that already had the value.
      if (const auto dpto = wholeNumber(answer, QStringLiteral("Departamento"), 1, 24))
        passThenBeep([d = *dpto](PluRecord& rec) { return rec.Dpto = d, true; });
      return;
    }
    case 7: {
      keyBeep();
      const QString answer = ask(all + QStringLiteral(" al siguiente Formato de Impresión de Precios:") + kBlankLine +
                                     QStringLiteral("(0 - 9)") + kLf + QStringLiteral("(0 para No Imprimir)") + kLf +
                                     QLatin1Char(' '),
                                 QStringLiteral("1"));
      // Only an empty answer ends the item: 0 is a real choice here, unlike the department, where
      // it counts as no answer.
      if (answer.isEmpty()) return;
      if (const auto format = wholeNumber(answer, QStringLiteral("Formato de Impresión"), 0, 9))
        passThenBeep([f = *format](PluRecord& rec) { return rec.Formato = f, true; });
      return;
    }
    case 9: {
      keyBeep();
      const QString answer = ask(all + QStringLiteral(" el siguiente número de Unidades por Bulto:"), QStringLiteral("12"));
      if (answer.isEmpty()) return;
      // Prices are worked out per unit from the pack cost: a pack holds at least one.
      const auto units = wholeNumber(answer, QStringLiteral("Unidades por Bulto"), 0.5, SHRT_MAX);
      // 0.5 is inside the limits but rounds to the even neighbour 0, so the result is checked
      // again; 0.6 becomes 1 and is taken. When wholeNumber gave nothing it has already shown its
      // message, so no second box follows.
      if (units && *units >= 1)
        passThenBeep([u = *units](PluRecord& rec) { return rec.UnidPack = u, true; });
      else if (units)
        refuseValues();
      return;
    }
    case 12: {
      keyBeep();
      const QString answer = ask(all + QStringLiteral(" el siguiente número de Grupo:"), QStringLiteral("0"));
      if (answer.isEmpty()) return;
      const std::optional<double> typed = figure(answer, QStringLiteral("Grupo"));
      if (!typed) return;
      const Vb::Currency group = Vb::Currency::fromDouble(*typed);
      return passThenBeep([group](PluRecord& rec) { return rec.Grupo = group, true; });
    }
    case 13: {
      keyBeep();
      const QString answer = ask(all + QStringLiteral(" al siguiente Descuento (%):"), QStringLiteral("0.0"));
      if (answer.isEmpty()) return;
      const std::optional<double> typed = singleFigure(answer, QStringLiteral("Descuento"));
      if (!typed) return;
      const float discount = float(*typed);
      return passThenBeep([discount](PluRecord& rec) { return rec.Descuento = discount, true; });
    }
    case 14: {
      const QString answer = ask(QStringLiteral("Introduzca el Nombre del Proveedor (Máx. 20 cár.) de todos los "
                                                "artículos de este rubro."),
                                 QStringLiteral("Descripción"));
      if (answer.isEmpty()) return;
      const QString supplier = answer.toUpper();
      return passThenBeep([&supplier](PluRecord& rec) { return rec.Proveedor = supplier, true; });
    }
    case 19: {
      keyBeep();
      if (!confirmed(QStringLiteral("Confirma que desea establecer a cero el contador de unidades vendidas de todos "
                                    "los artículos del rubro actual?"),
                     vbExclamation))
        return;
      const double at = now();
      return passThenBeep([at](PluRecord& rec) {
        // The counter and its date go together: the date tells since when the units have been
        // counted, here from this reset.
        rec.Vendidas = 0;
        rec.FechaVendidas = at;
        return true;
      });
    }
    default: return;
  }
}

// ---- The menus -------------------------------------------------------------------------------

void FrmBusq::MnuModif_Click(int16_t Index) {
  // Items with questions of their own have a method each; all other numbers fall through to
  // fieldItem, which ignores those it does not know.
  switch (Index) {
    case 0:
    case 1:
    case 4: return percentItem(Index);
    case 2: return priceFromCostItem();
    case 3: return marginItem();
    case 11: return price2Item();
    case 16: return guideLettersItem();
    case 17:
      keyBeep();
      if (Prompt::MsgBox(
              QStringLiteral("Esta función establecerá como márgen predeterminado el margen real actual."),
              vbOKCancel + vbExclamation) != vbOK)
        return;
      return passThenBeep(CategoryChanges::MarginFromPrice);
    default: return fieldItem(Index);
  }
}

void FrmBusq::mnuStockOp_Click(int16_t Index) {
  const QString all = QStringLiteral("Esta función establecerá a Todos los artículos del actual rubro el siguiente ");
  switch (Index) {
    case 0: {
      keyBeep();
      const QString answer = Prompt::InputBox(all + QStringLiteral("Stock:"), QStringLiteral("Vendal"), QStringLiteral("0"));
      if (answer.isEmpty()) return;
      const std::optional<double> typed = singleFigure(answer, QStringLiteral("Stock"));
      if (!typed) return;
      const float stock = float(*typed);
      return passThenBeep([stock](PluRecord& rec) { return rec.Stock = stock, true; });
    }
    case 1: {
      keyBeep();
      const QString answer =
          Prompt::InputBox(all + QStringLiteral("Stock Mínimo:"), QStringLiteral("Vendal"), QStringLiteral("12"));
      if (answer.isEmpty()) return;
      const std::optional<double> typed = singleFigure(answer, QStringLiteral("Stock Mínimo"));
      if (!typed) return;
      const float least = float(*typed);
      if (least < 0) {
        MODULE1::Play_Sound(1);
        Prompt::MsgBox(QStringLiteral("Valor negativo incorrecto.") + kBlankLine +
                           QStringLiteral("Vuelva a intentar la operación."),
                       vbCritical, QStringLiteral("Vendal"));
        return;
      }
      return passThenBeep([least](PluRecord& rec) { return rec.StockMin = least, true; });
    }
    case 2: {
      keyBeep();
      const QString answer = Vb::Trim(Prompt::InputBox(
          QStringList{"Esta operación establecerá el Modo de Stock Mínimo automático a Todos los artículos del actual "
                      "Rubro.",
                      "Seleccione:", "0 para Modo Manual.", "1 para Actualiz. autom. Diaria.",
                      "2 para Actualiz. autom. Semanal.", "3 para Actualiz. autom. Quincenal.",
                      "4 para Actualiz. autom. Mensual."}
              .join(kLf),
          {}, QStringLiteral("0")));
      if (answer.isEmpty()) return;
      const std::optional<double> typed = figure(answer, QStringLiteral("Modo de Stock Mínimo"));
      if (!typed) return;
      const double mode = *typed;
      // The range is checked before rounding, so CInt below can give only 0 to 4; 2.5 becomes mode
      // 2.
      if (mode < 0 || mode > 4) {
        Prompt::MsgBox(QStringLiteral("El valor ingresado debe estar entre 0 y 4. Por favor, repita la operación."),
                       vbCritical);
        return;
      }
      const double at = now();
      return passThenBeep([m = Vb::CInt(mode), at](PluRecord& rec) {
        rec.ModoStockMin = m;
        rec.FechaStockMin = at;
        // A minimum below 1 is raised to 1 whichever mode is chosen, manual included: 0.5 becomes
        // 1, while 12 stays 12.
        if (rec.StockMin < 1) rec.StockMin = 1;
        return true;
      });
    }
    case 3: {
      keyBeep();
      const QString answer = Prompt::InputBox(
          all + QStringLiteral("número de Unidades por Caja, para efectos de Stock:"), {}, QStringLiteral("12"));
      if (answer.isEmpty()) return;
      // The lower limit of -0.5 lets 0 through, and -0.5 itself rounds to 0. Unlike the units per
      // pack, zero is an accepted value here.
      if (const auto units = wholeNumber(answer, QStringLiteral("Unidades por Caja"), -0.5, SHRT_MAX))
        passThenBeep([u = *units](PluRecord& rec) { return rec.UnidPackStock = u, true; });
      return;
    }
    case 4: {
      keyBeep();
      Modal::ShowModal(new FrmStockRubr(this));
      return;
    }
    default: return;
  }
}

void FrmBusq::mnuDescrCta_Click(int16_t Index) {
  // The index is cast to ShortText below, so only the three numbers 0 to 2 may get past this line.
  if (Index < 0 || Index > 2) return;
  keyBeep();
  const auto how = CategoryChanges::ShortText(Index);
  changeEveryArticle([how](PluRecord& rec) {
    CategoryChanges::SetShortText(rec, how);
    return true;
  });
}
