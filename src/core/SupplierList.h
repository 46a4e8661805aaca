#pragma once
#include <QString>
#include <QStringList>

// The supplier names offered by the article editors, kept one a line in Proveedores.dbe
// (DataFile2(1)).
namespace MODULE1 {

// The names of Proveedores.dbe, in upper case, cut to 20 characters, blank lines left
// out. A missing file is first written from the company names ("Empresa") of table
// "Main" of Proveedores.mdb (DataFile(6)) in table order and upper case, then "DOZOR" and
// "RERARIZ"; a shop without a supplier database has only those two. Failures reach the
// caller.
QStringList ProvComboItems();

// Switches the auto-complete box to upper case and adds the supplier names to it.
template <typename AutoCompleteBox>
void Load_ProvCombo(AutoCompleteBox& box) {
  box.setUcaseMode(true);
  for (const QString& name : ProvComboItems()) box.AddItem(name);
}

}  // namespace MODULE1
