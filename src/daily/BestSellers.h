#pragma once
#include <QString>

// The best-seller statistics of a period: every article record counts the units sold
// since the period began (VendidasPeriodo). Once a period is over two weeks old, an exit
// of the master lists the articles that sold in it, and still sold in the last 30 days,
// in BestSeller.dbe, clears every count and begins a new period.
namespace BestSellers {

// BestSeller.dbe in the data folder: a count line (empty for none), then the code and the
// units of each listed article on a line each, in article-record order, as numbers in
// print form (" 12 ").
QString FilePath();

// On a master or stand-alone station keeping statistics (setting KeepStadistic, default
// true), when the period begun at BestSellerDate (default 01/01/2001) is more than 14 days old.
bool Due();

// Writes the list, clears the period counts of every record of the article file and
// stamps BestSellerDate with the present moment. A failure is a VbError for the caller,
// and leaves the period open: the rebuild is due again at the next exit.
void Rebuild();

}  // namespace BestSellers
