#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

// The protocol every printed list follows: the title and the list font in the shared
// print state (M1.PrintPurpose, M1.PrintFontName, ...), the print dialog, the turn-over
// question between the pages of the page printer and the message of a printer error.
namespace PrintedList {

// Names the list and reads its font from the settings PrefFontName and PrefFontSize
// (with the list's own defaults) and PrefFontBold (default true).
void SetUp(const QString& purpose, const QString& defaultFontName, double defaultFontSize);
// Shows FrmPrint modally; true when the user chose "&Imprimir".
bool AskPrintDialog();
// "De vuelta la hoja en la impresora" with OK and Cancel: true to print the next page.
bool TurnOver();
// The page printer's error message ("Error de Impresión. ...").
void ShowPrintError();

// Runs the page printer's part of a list. A printer error is told, its document dropped,
// and the result is false, as it is when `print` gives false (the user stopped the list).
bool PrintPages(const std::function<bool()>& print);
// One non-fiscal document on the receipt printer: the fiscal receipt opened in advance
// closed first, the title centred, the lines, and the next receipt opened in advance when
// the station does so.
void PrintOnReceipt(const QString& title, const QStringList& lines);

// The hourglass pointer while a list prints, whatever way it ends.
class Hourglass {
 public:
  Hourglass();
  ~Hourglass();
  Hourglass(const Hourglass&) = delete;
  Hourglass& operator=(const Hourglass&) = delete;
};

// A setting's true or false: "True" or a number other than 0.
bool SettingTrue(const QString& value);
// The font of the list as the print dialog describes it: "Arial, 9.75, Normal".
QString FontDescription();

// The list title: M1.PrintPurpose without its padding.
QString Purpose();
// The list font: M1.PrintFontName without its padding.
QString FontName();

}  // namespace PrintedList
