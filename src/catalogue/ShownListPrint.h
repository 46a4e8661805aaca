#pragma once
#include <QString>

// What the catalogue prints of the list on show: its title, taken from the list header
// line, and its lines as the receipt printer gets them.
namespace ShownListPrint {

// The category index's header line.
bool IsIndexHeader(const QString& header);
// The title in the header: the text after "| --- " up to the blank before the next "-"
// (the index header has none: empty).
QString HeaderTitle(const QString& header);
// The title of the printout: "Indice general de Rubros", "Lista de Novedades", or
// "Rubro: " and the header's title with each word capitalised.
QString PrintTitle(const QString& header);
// Whether the header is that of an offers search ("ARTÍCULOS EN OFERTA:" from column 11).
bool IsOffersHeader(const QString& header);
// A list line on the receipt printer's 40 columns: its description (columns 7 to 36)
// trimmed, in 32, then its offer flag and `price` right-aligned in 8. A longer price keeps
// its value and takes its room from the description; an empty one is the line's own
// column (38 to 45).
QString ReceiptLine(const QString& line, const QString& price = {});
// The first letter of each word a capital, its other letters small: a word that opens with
// a sign takes its capital after it ("¿güemes?" gives "¿Güemes?").
QString ProperCase(const QString& text);

}  // namespace ShownListPrint
