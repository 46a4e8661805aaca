// The catalogue window's two popup menus: their trees, the upkeep as the category menu
// opens, and the handlers of their items that the catalogue carries out itself (hidden
// lines, the lists' font, the sales-history switch, the deletion of a whole category, the
// reset of the units sold, and the searches for chained articles, for the same supplier,
// by alias and by Dorizoreda code).

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QTabWidget>
#include <array>
#include <utility>

#include "articles/FrmProperty.h"
#include "catalogue/ArticleBulk.h"
#include "catalogue/CatalogueLines.h"
#include "catalogue/FrmBusq.h"
#include "catalogue/FrmExport.h"
#include "catalogue/FrmSearch.h"
#include "catalogue/ShownListPrint.h"
#include "controls/ComboAuto.h"
#include "core/ArticleFile.h"
#include "core/BulkWrite.h"
#include "core/Guard.h"
#include "core/OpenFiles.h"
#include "core/Settings.h"
#include "core/SideIndexes.h"
#include "core/Sounds.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/KeyHold.h"
#include "platform/MenuItems.h"
#include "platform/Modal.h"
#include "platform/Prompt.h"
#include "platform/WindowRegistry.h"
#include "printing/CatalogueLists.h"
#include "printing/FrmPrintTable.h"
#include "printing/PrintMarks.h"
#include "reports/FrmBestSell.h"
#include "reports/FrmPluHist.h"
#include "reports/FrmPluHist2.h"

namespace {

// The heading listFound gives the result list, whichever of the two code searches filled it.
const QString kFoundTitle = QStringLiteral("RESULTADOS DE LA BÚSQUEDA:");
// Height given to the article lists after a font change. It goes through px() first, so it is not
// a number of pixels.
constexpr int kListHeight = 5685;

// Decodes the captions as UTF-8, so accented letters survive whatever the system's own code page.
// The position of a caption in the list becomes the item number its click handler receives.
QStringList utf8(std::initializer_list<const char*> captions) {
  QStringList list;
  for (const char* caption : captions) list << QString::fromUtf8(caption);
  return list;
}

// A shortcut the item shows; the key itself is the window's key handler's.
void showShortcut(QAction* item, QKeySequence key) {
  item->setShortcut(key);
  // With Qt's default window context the action would claim the key for itself. Confined to its
  // own widget, it leaves the key press to the window, where functionKey carries out the command.
  item->setShortcutContext(Qt::WidgetShortcut);
  // These menus open as popups, and on some platforms Qt leaves shortcuts out of such menus unless
  // an item asks for them.
  item->setShortcutVisibleInContextMenu(true);
}

// One row for each item of the font menu, in the same order. The row number is also what the
// ListFont setting stores, so moving a row would give stations already set up another font; a new
// font belongs at the end, with its caption.
struct ListFontChoice {
  const char* name;
  double points;
  bool bold;
};
constexpr std::array<ListFontChoice, 3> kListFonts = {{{"Fixedsys", 9, false}, {"Courier", 10, false},
                                                        {"Courier New", 10, true}}};

}  // namespace

// ---- Menu trees -------------------------------------------------------------------------

// A menu of `captions`: "-" a separator, an empty caption an item kept invisible; an index
// of `submenus` opens that submenu, titled with its caption.
QMenu* FrmBusq::makeMenu(const QString& name, const QStringList& captions, QList<QAction*>& items,
                         const std::function<void(int16_t)>& click, const std::map<int, QMenu*>& submenus) {
  // The window is the parent, so Qt deletes the menu with it. `items` gets one entry for each
  // caption, separators and invisible ones included, so that items[n] is the item whose handler
  // gets n. In the category menu, for instance, "Selección" is 19 only because the empty caption
  // 17 and the separator 18 are counted.
  auto* menu = new QMenu(this);
  menu->setObjectName(name);
  items.clear();
  for (int i = 0; i < captions.size(); ++i) {
    QAction* item = nullptr;
    // An item that opens a submenu gets no click connection: its number never reaches the `click`
    // of this menu, and the submenu's items report to their own handler. Its action still goes
    // into `items`, where it can be enabled or hidden like the others.
    if (const auto sub = submenus.find(i); sub != submenus.end()) {
      sub->second->setTitle(captions[i]);
      item = menu->addMenu(sub->second);
    } else {
      item = MenuItems::Add(menu, captions[i]);
      item->setVisible(!captions[i].isEmpty());
      // The lambda keeps copies of `click` and of the number, since both are gone or changed by
      // the time the user clicks. An item with an empty caption is connected too, though it cannot
      // be clicked while invisible.
      if (click && !item->isSeparator()) connect(item, &QAction::triggered, this, [click, i] { click(int16_t(i)); });
    }
    // Names follow the pattern menu_number: the sixth item of mnuHide is "mnuHide_5".
    item->setObjectName(QStringLiteral("%1_%2").arg(name).arg(i));
    items << item;
  }
  return menu;
}

// Builds the innermost menus first, because makeMenu needs the finished submenus for its map. The
// map keys are caption positions: inserting a caption means moving the keys after it, the case
// numbers in the click handler, and the fixed indexes used here, in mnuMain_Click and in
// functionKey.
void FrmBusq::buildMenus() {
  QMenu* history = makeMenu(QStringLiteral("mnuPluHist"), utf8({"Del PLU actualmente seleccionado", "De todos los PLU's"}),
                            mnuPluHist, [this](int16_t i) { mnuPluHist_Click(i); });
  QMenu* marks = makeMenu(QStringLiteral("mnuMarca"), utf8({"Marcar", "Desmarcar"}), mnuMarca,
                          [this](int16_t i) { mnuMarca_Click(i); });
  QMenu* stock = makeMenu(QStringLiteral("mnuStockOp"),
                          utf8({"Modificar Stock...", "Modificar Stock Mínimo...",
                                "Establecer Modo de Stock Mínimo Automático...", "Modificar Unidades por caja (stock)...",
                                "Control de Stock..."}),
                          mnuStockOp, [this](int16_t i) { mnuStockOp_Click(i); });
  QMenu* shortDesc = makeMenu(QStringLiteral("mnuDescrCta"),
                              utf8({"Primeros 20 caract. de la descripción larga", "Convertir en invisibles",
                                    "Convertir en visibles"}),
                              mnuDescrCta, [this](int16_t i) { mnuDescrCta_Click(i); });
  QMenu* historySwitch = makeMenu(QStringLiteral("mnuPluHistEnabled"), utf8({"Habilitar", "Deshabilitar"}),
                                  mnuPluHistEnabled, [this](int16_t i) { mnuPluHistEnabled_Click(i); });
  // The empty captions 15 and 18 hold their places, so that the reset of units sold stays 19 and
  // the sales-history submenu stays 20.
  QMenu* modify = makeMenu(
      QStringLiteral("MnuModif"),
      utf8({"Modificar Costos...", "Modificar Precios...", "Actualizar Precios en base a Costos...",
            "Modificar Porcentaje de Utilidad...", "Modificar Precios y Costos...", "-",
            "Modificar pertenencia a Departamento...", "Modificar formato de Impresión...", "Operaciones de Stock",
            "Modificar Unidades por Bulto...", "Modificar Descripción Corta", "Modificar Precio 2", "Modificar Grupo",
            "Modificar Descuento", "Modificar Proveedor", "", "Modificar letras de Guía...",
            "Establecer margen actual como predeterminado", "", "Establecer a cero el contador de unidades vendidas",
            "Registro de Ventas por PLU"}),
      MnuModif, [this](int16_t i) { MnuModif_Click(i); }, {{8, stock}, {10, shortDesc}, {20, historySwitch}});
  QMenu* hide = makeMenu(QStringLiteral("mnuHide"),
                         utf8({"El artículo seleccionado", "-", "Los artículos marcados", "Los artículos no marcados", "-",
                               "Los artículos señalados", "Los artículos no señalados"}),
                         mnuHide, [this](int16_t i) { mnuHide_Click(i); });
  // These only display the keys. The pairing that acts is in functionKey, which sends F6, F7 and
  // F8 to items 0, 5 and 6; the two places must be changed together.
  showShortcut(mnuHide[0], QKeySequence(Qt::Key_F6));
  showShortcut(mnuHide[5], QKeySequence(Qt::Key_F7));
  showShortcut(mnuHide[6], QKeySequence(Qt::Key_F8));
  QMenu* selection = makeMenu(QStringLiteral("mnuSel"),
                              utf8({"Quitar el artículo actual                 F2", "Quitar todos los artículos visibles",
                                    "Seleccionar el artículo actual", "Seleccionar todos los artículos visibles", "-",
                                    "Abrir selección...", "Guardar selección...", "-", "Configurar Tablas PriceLookUp"}),
                              mnuSel, [this](int16_t i) { mnuSel_Click(i); });
  // F2 serves two items: it removes the article in the selection list and selects it in the
  // others. Item 0 has the key typed into its caption and item 2 shows it as a shortcut;
  // mnuMain_Click keeps only one of the two visible.
  showShortcut(mnuSel[2], QKeySequence(Qt::Key_F2));
  mnuMain[0] = makeMenu(
      QStringLiteral("mnurubro"),
      utf8({"OPERACIONES POR RUBRO", "-", "&1. Exportar arts. de este rubro", "&2. Ver historial de ventas por PLU",
            "&3. Modificar Marca de de los arts. de este Rubro", "&4. Modificar artículos del Rubro actual...",
            "&5. Imprimir Listado de este Rubro", "&6. Eliminar todos los artículos de este Rubro...",
            "&7. Ver artículos encadenados al Plu seleccionado", "&8. Ocultar",
            "&9. Modificar el Alias del art. seleccionado...", "10. Ver otros productos del mismo Proveedor",
            "11. Ver Propiedades de este PLU", "12. Buscar Cód. Dorizoreda", "13. Buscar Cód. Alias",
            "14. Imprimir precios en forma de Tabla...", "15. Ver los artículos mas vendidos", "", "-", "Selección"}),
      mnurubro, [this](int16_t i) { mnurubro_Click(i); },
      {{3, history}, {4, marks}, {5, modify}, {9, hide}, {19, selection}});
  mnuMain[0]->setTitle(QStringLiteral("mnubusq"));
  // Item 10 stands for F9, 11 for F11, 13 for F4 and 14 for F12, the same pairs as in functionKey.
  showShortcut(mnurubro[10], QKeySequence(Qt::Key_F9));
  showShortcut(mnurubro[11], QKeySequence(Qt::Key_F11));
  showShortcut(mnurubro[13], QKeySequence(Qt::Key_F4));
  showShortcut(mnurubro[14], QKeySequence(Qt::Key_F12));
  // aboutToShow comes before the menu is painted, so visibility and enabling are worked out afresh
  // from the shown list at each opening.
  connect(mnuMain[0], &QMenu::aboutToShow, this, [this] { mnuMain_Click(0); });

  QMenu* print = makeMenu(QStringLiteral("mnuPrint"),
                          utf8({"&1. Nota de Pedido", "&2. Lista de Precios", "&3. Costos y Stock",
                                "&4. Planilla de Faltantes", "", "", "", "", "-", "&5. Libro de Precios y Códigos", "-",
                                "&6. Precios en formato individual", "&7. Precios en forma de Tabla"}),
                          mnuPrint, [this](int16_t i) { mnuPrint_Click(i); });
  QMenu* exchange = makeMenu(
      QStringLiteral("mnuExport"),
      utf8({"&1. Exportar a MS Excel", "&2. Importar desde MS Excel", "-", "&3. Exportar a CasiFw - Casio",
            "&4. Importar desde CasiFw - Casio", "-", "&5. Exportar a Base de Datos", "&6. Importar desde Base de Datos",
            "-", "&7. Exportar a Palm DeskTop", "&8. Importar desde Palm DeskTop", "-", "&9. Exportar a archivo de Texto"}),
      mnuExport, [this](int16_t i) { mnuExport_Click(i); });
  mnuExport[4]->setEnabled(false);
  mnuExport[7]->setEnabled(false);
  QMenu* font = makeMenu(QStringLiteral("mnuFuente"), utf8({"Fixedsys", "Courier", "Courier New"}), mnuFuente,
                         [this](int16_t i) { mnuFuente_Click(i); });
  for (QAction* item : mnuFuente) item->setCheckable(true);
  mnuMain[1] = makeMenu(QStringLiteral("mnugral"),
                        utf8({"OPERACIONES GENERALES", "-", "&1. Imprimir", "", "", "",
                              "&2. Des-Marcar articulos según formato", "", "&3. Importar - Exportar",
                              "&4. Imprimir Listado de Rubros", "&5. Imprimir Lista de Arts. en Oferta",
                              "&6. Establecer a cero Unidades Vendidas", "", "-", "&7. Seleccionar fuente", "-",
                              "&8. Ver los artículos más vendidos"}),
                        mnugral, [this](int16_t i) { mnugral_Click(i); }, {{2, print}, {8, exchange}, {14, font}});
  mnuMain[1]->setTitle(QStringLiteral("mnubusq2"));
  // The general menu has no items 3 to 5.
  for (int i = 3; i <= 5; ++i) {
    // The actions leave the menu but their places in mnugral stay, as null pointers, so items 6 to
    // 16 keep their numbers. Code that walks mnugral must expect null at 3, 4 and 5.
    mnuMain[1]->removeAction(mnugral[i]);
    delete std::exchange(mnugral[i], nullptr);
  }
  connect(mnuMain[1], &QMenu::aboutToShow, this, [this] { mnuMain_Click(1); });
}

// Over an article list the category menu, its history item offered only for an article
// whose sales are recorded; over the index the general menu. Centred across the window,
// a third of the way down.
void FrmBusq::popupMenu() {
  QMenu* menu = mnuMain[1];
  if (M1.ShownList != 0) {
    // The test reads the shared record M1.PluRec, not the line, so the selected article must be
    // the one last read into it.
    mnuPluHist[0]->setEnabled(M1.PluRec.Historial != 0);
    menu = mnuMain[0];
  }
  // popup() returns at once, without waiting for a choice. In a window 1000 wide and 600 high, a
  // menu 300 wide opens at x = 500 - 150 = 350 and y = 200, then mapped to screen coordinates.
  menu->popup(mapToGlobal(QPoint(width() / 2 - menu->sizeHint().width() / 2, height() / 3)));
}

// Fits the category menu to the list on show. Lists are numbered with 0 for the index, then the
// categories, then news, search results and selection: with 20 categories those last three are 21,
// 22 and 23.
void FrmBusq::mnuMain_Click(int16_t Index) {
  if (Index != 0) return;
  const bool selection = M1.ShownList == M1.RubroCount + 3;
  // Removing lines and opening or saving a selection make sense only in the selection list; adding
  // to the selection only outside it. The separator 4 goes with the first group.
  for (int i : {0, 1, 4, 5, 6}) mnuSel[i]->setVisible(selection);
  for (int i : {2, 3}) mnuSel[i]->setVisible(!selection);
  // The news list mixes categories, while deleteCategory works on whatever lines the shown list
  // holds, so the deletion is greyed there.
  mnurubro[7]->setEnabled(M1.ShownList != M1.RubroCount + 1);
}

// The items whose windows belong to other parts of the till are connected with them.
void FrmBusq::mnurubro_Click(int16_t Index) {
  // The cases are positions in the caption list, not the numbers printed in the captions: "&6.
  // Eliminar" arrives as 7. Items 3, 4, 5, 9 and 19 open submenus and do not come here.
  switch (Index) {
    case 2: showBeside<FrmExport>("FrmExport"); break;
    case 6:
      // An offers search heads its result list so; its printout is the offers list.
      if (ShownListPrint::IsOffersHeader(lstrubr->count() > 0 ? lstrubr->item(0)->text() : QString()))
        MODULE1::Print_Offers();
      else
        Imprimir();
      break;
    case 7: deleteCategory(); break;
    case 8: searchChained(); break;
    case 10: ChangeAlias(); break;
    case 11: searchSameSupplier(); break;
    case 12: {
      FrmProperty sheet(this);
      Modal::ShowModal(&sheet);
      break;
    }
    case 13: SearchProvCode(); break;
    case 14: SearchAlias(); break;
    case 15: showBeside<FrmPrintTable>("FrmPrintTable"); break;
    case 16:
      // The scope is the first two characters of the heading line and an asterisk: a heading that
      // starts with "07" gives "07*". With no heading line it is just "*". The general menu passes
      // "***" instead.
      showBestSellers(Vb::Left(lstrubr->count() > 0 ? lstrubr->item(0)->text() : QString(), 2) +
                      QLatin1Char('*'));
      break;
    default: break;
  }
}

void FrmBusq::mnugral_Click(int16_t Index) {
  if (Index == 6) MODULE1::Reset_PrintMarks();
  if (Index == 9) Imprimir();
  if (Index == 11) resetSoldUnits();
  if (Index == 16) showBestSellers(QStringLiteral("***"));
}

// The function keys of the catalogue; each beeps first.
FrmBusq::KeyEnd FrmBusq::functionKey(int16_t KeyCode) {
  const auto beepThen = [](const std::function<void()>& command) {
    MODULE1::Play_Sound(0);
    command();
  };
  // The key codes of the function keys run in sequence, so the subtraction gives the number on the
  // key: F1 becomes 1 and F12 becomes 12.
  switch (KeyCode - KeyCodes::vbKeyF1 + 1) {
    case 2:
      // In the selection list F2 removes the current article, in any other list it adds it.
      beepThen([this] { mnuSel_Click(M1.ShownList == M1.RubroCount + 3 ? 0 : 2); });
      break;
    case 4: beepThen([this] { mnurubro_Click(13); }); break;
    case 6: beepThen([this] { mnuHide_Click(0); }); break;
    case 7: beepThen([this] { mnuHide_Click(5); }); break;
    case 8: beepThen([this] { mnuHide_Click(6); }); break;
    case 9: beepThen([this] { ChangeAlias(); }); break;
    case 11: beepThen([this] { mnurubro_Click(11); }); break;
    case 12: beepThen([this] { mnurubro_Click(14); }); break;
    default: break;
  }
  // Returned for every key, also for those the switch does not handle.
  return KeyEnd::Price2Test;
}

// ---- Sales history --------------------------------------------------------------------------

void FrmBusq::mnuPluHist_Click(int16_t Index) {
  MODULE1::Play_Sound(0);
  // A dialog may delete itself on closing. The QPointer then turns null, and the check after
  // ShowModal keeps Unload off a window that no longer exists.
  QPointer<QDialog> history;
  if (Index == 0) {
    // The article code travels to the history window through the shared ParamStr, so it is set
    // before the window is created.
    M1.ParamStr = Vb::CStr(MODULE1::LineCode());
    history = new FrmPluHist(this);
  } else {
    // The wait cursor covers only the building of the window; it must be gone before the modal
    // dialog takes over.
    setCursor(Qt::WaitCursor);
    history = new FrmPluHist2(this);
    unsetCursor();
  }
  Modal::ShowModal(history);
  if (history) WindowRegistry::Unload(history);
  MODULE1::Play_Sound(14);
}

void FrmBusq::showBestSellers(const QString& scope) {
  // The scope is stored even when the window is already open; in that case the window is only
  // brought forward and no second one is made.
  paramFrmBestSell = scope;
  if (QWidget* open = WindowRegistry::Find("FrmBestSell")) {
    open->raise();
    KeyHold::BroughtForward(*open);
    return;
  }
  new FrmBestSell(paramFrmBestSell, this);  // it shows itself and stays beside the catalogue
}

// ---- Hidden lines -------------------------------------------------------------------------

void FrmBusq::mnuHide_Click(int16_t Index) {
  // Hiding takes lines out of the list on screen and leaves the article file alone, so a reload of
  // the list can bring them back. The index, list 0, has no article lines to hide.
  if (M1.ShownList == 0) return;
  CatalogueList* list = Shown();
  // The position advances only when a line stays, because a removal moves the next line into the
  // same place. With marks "*", "*", " " and "*" to hide, position 0 is tested three times and the
  // last line remains.
  const auto removeWhere = [list](int column, const std::function<bool(const QString&)>& hidden) {
    for (int i = 0; i < list->ListCount();) {
      if (hidden(Vb::Mid(list->List(i), column, 1))) list->RemoveItem(i);
      else ++i;
    }
  };
  switch (Index) {
    case 0: {
      const int selected = list->ListIndex();
      if (selected < 0) return;  // an empty list, or no line chosen: nothing to hide
      list->RemoveItem(selected);
      // The line that moved up is selected. Removing the last of 5 lines gives min(4, 3) = 3;
      // removing the only line gives -1, no selection.
      list->SetListIndex(qMin(selected, list->ListCount() - 1));
      break;
    }
    case 2: removeWhere(46, [](const QString& mark) { return mark == QLatin1String("*"); }); break;
    case 3: removeWhere(46, [](const QString& mark) { return mark == QLatin1String(" "); }); break;
    case 5:
    case 6: {
      if (list->ListCount() == 0) return;
      list->SetListIndex(0);
      // Items 2 and 3 name the character to hide, but 5 and 6 name the one to keep. A line whose
      // flag is neither "=" nor "-" therefore disappears under both of these.
      const QString kept = Index == 5 ? QStringLiteral("=") : QStringLiteral("-");
      removeWhere(36, [&kept](const QString& flag) { return flag != kept; });
      break;
    }
    default: break;
  }
  // Raised for category lists only; the news, search-result and selection lists have higher
  // numbers.
  if (M1.ShownList <= M1.RubroCount) BlinkLedRefresh = true;
  ShowQty(M1.ShownList);
  // Item 0 has already selected the neighbour of the hidden line and must keep it; the others
  // start again from the top.
  if (Index > 0 && list->ListCount() > 0) list->SetListIndex(0);
}

// ---- List font ----------------------------------------------------------------------------

void FrmBusq::mnuFuente_Click(int16_t Index) {
  // The number can come from the window's load as well as from a click, so it is checked before it
  // indexes kListFonts.
  if (Index < 0 || Index >= int16_t(kListFonts.size())) return;
  setCursor(Qt::WaitCursor);
  const ListFontChoice& choice = kListFonts[Index];
  const QString name = QString::fromLatin1(choice.name);
  // The first list speaks for all of them, since the loop below gives every list the same font.
  // When the family already matches, fonts and sizes are left as they are.
  if (List1[0]->font().family().compare(Fonts::Family(name), Qt::CaseInsensitive) != 0) {
    QFont font = Fonts::Font(name, choice.points, choice.bold);
    font.setStyleHint(QFont::TypeWriter);  // a fixed pitch keeps the columns of the lines
    for (CatalogueList* list : List1) {
      list->setFont(font);
      list->resize(list->width(), px(kListHeight));
    }
  }
  // Qt has already flipped the check of the clicked item when this runs, so choosing the current
  // font again would leave it unchecked. Setting every item restores exactly one check.
  for (int i = 0; i < mnuFuente.size(); ++i) mnuFuente[i]->setChecked(i == Index);
  // The window's load applies the font in force through here: a choice equal to it (the
  // default of a new station included) leaves the settings file as it is, unflushed.
  const QString chosen = QString::number(Index);
  if (MODULE1::GetSett(QStringLiteral("ListFont"), QStringLiteral("0")) != chosen)
    MODULE1::SaveSett(QStringLiteral("ListFont"), chosen);
  // Back to the index: until a list is opened, popupMenu offers the general menu and mnuHide_Click
  // does nothing.
  M1.ShownList = 0;
  ResumeNext([&] {
    List1[0]->setFocus();
    unsetCursor();
  });
}

// ---- Sales-history switch ---------------------------------------------------------------

void FrmBusq::mnuPluHistEnabled_Click(int16_t Index) {
  // Works on the lines now in the shown list, so a line hidden beforehand is passed over. For each
  // line Get_Plu loads the article into M1.PluRec and gives its record number; the switch is
  // changed there and the whole record written back. Nothing may read another article between
  // those two steps.
  setCursor(Qt::WaitCursor);
  const CatalogueList* list = Shown();
  BulkWrite bulk(QStringLiteral("el cambio del registro de ventas de los artículos del rubro"));
  for (int i = 0; i < list->ListCount(); ++i) {
    QString code = Vb::CStr(MODULE1::LineCode(int16_t(i)));
    int16_t record = 0;
    if (!MODULE1::Get_Plu(code, false, &record)) continue;  // never onto the record read before
    // -1 is Visual Basic's True; popupMenu takes any value but 0 as recorded.
    M1.PluRec.Historial = Index == 0 ? int16_t(-1) : int16_t(0);
    MODULE1::RewritePlu(record);
  }
  bulk.Commit();
  unsetCursor();
  MODULE1::Play_Sound(0);
}

// ---- Bulk operations ---------------------------------------------------------------------

void FrmBusq::deleteCategory() {
  // The second button, Cancel, is the default, so pressing Enter without reading deletes nothing.
  const int answer = Prompt::MsgBox(
      QStringLiteral("Esta operación eliminará TODOS los artículos de este rubro. Está ud. seguro?"),
      vbOKCancel | vbExclamation | vbDefaultButton2);
  if (answer != vbOK) return;
  setCursor(Qt::WaitCursor);
  // The articles to delete are those whose lines are in the list at this moment. Their texts are
  // copied first, so the deletion does not depend on the list staying unchanged while it runs.
  const CatalogueList* list = Shown();
  QStringList lines;
  for (int i = 0; i < list->ListCount(); ++i) lines << list->List(i);
  {
    // The guard gives the cursor back at the end of this block, even if the deletion throws, and
    // before the sound and the reload.
    const auto arrow = qScopeGuard([this] { unsetCursor(); });
    // The moment is passed as an OLE date: days since 30 December 1899, with the time of day as
    // the fraction, so noon adds 0.5.
    ArticleBulk::DeleteLines(lines, Vb::ToOADate(Clock::Now()));
  }
  MODULE1::Play_Sound(0);
  FrmMain& main = FrmMain::Instance();
  // The other stations are told only after the deletion has finished; then this station reloads
  // its own lists.
  main.CommandToNet(QStringLiteral("ReloadCB"));
  main.Load_List(1);
}

// Unlike deleteCategory it hands over no lines, so the list on show does not limit it. Here too
// the default button is the one that refuses.
void FrmBusq::resetSoldUnits() {
  const int answer = Prompt::MsgBox(
      QStringLiteral("Confirma que desea establecer a cero, el contador de Unidades Vendidas para TODOS los plu's?"),
      vbYesNo | vbExclamation | vbDefaultButton2);
  if (answer != vbYes) return;
  setCursor(Qt::WaitCursor);
  const auto arrow = qScopeGuard([this] { unsetCursor(); });
  ArticleBulk::ResetSoldUnits(Vb::ToOADate(Clock::Now()));
  MODULE1::Play_Sound(13);
}

// ---- Searches -------------------------------------------------------------------------------

// The search dialog on its numeric page: the slave codes whose master is the selected line's
// article.
void FrmBusq::searchChained() {
  // Drives the search dialog as a user would: page, field, value, then Extract. The dialog is a
  // local object, so it closes when this returns. The code is read before the dialog appears,
  // while the selected line is still at hand.
  const QString code = Vb::CStr(MODULE1::LineCode());
  FrmSearch search(this);
  search.show();
  search.SSTab1->setCurrentIndex(1);
  // The field is chosen by position, so the number must follow any change in the order of the
  // combo's entries.
  search.CboFNum->setCurrentIndex(10);  // "Código Máster"
  search.Text2->setText(code);
  // No event loop runs between show() and Extract, so the filled page is painted here at once.
  search.repaint();
  search.Extract();
}

// The search dialog on its text page: the articles of the selected article's supplier.
void FrmBusq::searchSameSupplier() {
  // Copied out of the shared M1.PluRec first, because reading other articles overwrites that
  // record.
  const QString supplier = Vb::Trim(M1.PluRec.Proveedor.str());
  FrmSearch search(this);
  search.show();
  search.SSTab1->setCurrentIndex(0);
  search.CboFText->setCurrentIndex(2);  // "Proveedor"
  // Qt sends activated() only for a choice made by the user, so the handler of the field is called
  // by hand, and before the text is filled in.
  search.CboFText_Click();
  search.Text1->setText(supplier);
  search.repaint();
  QCoreApplication::processEvents();
  search.Extract();
}

// The search-result list filled with `records` (those `accept` takes, with the record in
// M1.PluRec) and saved as a search file, so that the history can bring it back.
void FrmBusq::listFound(const QList<int16_t>& records, const std::function<bool()>& accept) {
  // The caller must already have made the search-result list the shown one and emptied it: lines
  // are only added here.
  CatalogueList* found = Shown();
  RecordFile& plu = OpenFiles::Get(MODULE1::kPluFile);
  // Sorting is held while the lines go in and released once after the last, rather than placing
  // each line as it arrives.
  found->HoldSorting(true);
  for (const int16_t record : records) {
    // `accept` takes no argument and Format_PluLine none either: both read M1.PluRec, so the
    // record has to be loaded there before either is called. An empty `accept` lets every record
    // through.
    M1.PluRec = PluRecord::FromBytes(plu.Get(record));
    if (!accept || accept()) found->AddItem(MODULE1::Format_PluLine());
  }
  found->HoldSorting(false);
  ShowFoundList(kFoundTitle);
  if (found->ListCount() > 0) found->SetListIndex(0);
  MODULE1::Save_SearchList();
  MODULE1::Play_Sound(13);
}

// An alias is a whole number: "123" finds the alias 123, never 0123.
void FrmBusq::SearchAlias() {
  // Called while ShownList still names the list being left; further down it changes to the search
  // results.
  AddToNavigate();
  const QString answer = Prompt::InputBox(QStringLiteral("Introduzca el código Alias a buscar:"));
  if (Vb::Trim(answer).isEmpty()) return;
  // Text that does not pass as a whole number ends the search here, as does an alias of 0.
  const std::optional<double> alias = TypedNumber::Take(answer, {.name = QStringLiteral("Alias"), .whole = true});
  if (!alias || *alias == 0) return;
  // Index keys are 13 characters, padded with blanks on the left, and a comma: "123" becomes ten
  // blanks, "123" and ",". A typed "0123" has nine blanks before it and so is a different key.
  const QString key = Vb::Right(Vb::Space(13) + answer, 13) + QLatin1Char(',');
  // The index is built at the first search and reused as long as it is not empty.
  if (M1.AliasIndex.isEmpty()) {
    setCursor(Qt::WaitCursor);
    MODULE1::Build_AliasIndex();
    unsetCursor();
  }
  // Set before Shown() is used, so that the list emptied and filled is the search-result list and
  // not the one the user came from.
  M1.ShownList = int16_t(M1.RubroCount + 2);
  Shown()->clear();
  listFound(MODULE1::SearchIndex(M1.AliasIndex, MODULE1::kAliasWidth, key));
}

// The supplier's product code is digits 8 to 10 of the article code: 5, 05 and 005 are one
// code. Only the supplier Dorizoreda's articles are listed.
void FrmBusq::SearchProvCode() {
  AddToNavigate();
  const QString answer =
      Prompt::InputBox(QStringLiteral("Introduzca el código de producto de Dorizoreda a buscar:"));
  if (answer.isEmpty()) return;
  M1.ShownList = int16_t(M1.RubroCount + 2);
  Shown()->clear();
  // Zeros in front and the last three characters kept: "5" gives "0005" and then "005", "05" gives
  // the same, and "1234" is cut to "234". The comma closes the key.
  const QString key = Vb::Right(QStringLiteral("000") + answer, 3) + QLatin1Char(',');
  if (M1.ProvCodeIndex.isEmpty()) MODULE1::Build_ProvCodeIndex();
  listFound(MODULE1::SearchIndex(M1.ProvCodeIndex, MODULE1::kProvCodeWidth, key), [] {
    // The index knows only the three digits, which articles of other suppliers can share, so the
    // supplier is checked on each record once it is read. Blanks at the ends and upper or lower
    // case do not count.
    return Vb::Trim(M1.PluRec.Proveedor.str()).compare(QLatin1String("Dorizoreda"), Qt::CaseInsensitive) == 0;
  });
}
