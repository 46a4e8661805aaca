// The price-list line of the sales window: the catalogue line of the article in PluRec,
// which the catalogue's loader and the network's list changes add to the lists.

#include "catalogue/CatalogueLines.h"
#include "mainwindow/FrmMain.h"

QString FrmMain::ItemListaPrec() const { return MODULE1::Format_PluLine(); }
