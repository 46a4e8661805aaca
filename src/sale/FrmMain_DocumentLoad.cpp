// Rebuilding a sale from a receipt grid file: every stored line is sold again through the
// ordinary sale, at today's prices.
#include <QCheckBox>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <optional>

#include "controls/ReceiptView.h"
#include "core/ErrorLog.h"
#include "core/Guard.h"
#include "core/Module1State.h"
#include "core/ReceiptModel.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "mainwindow/FrmMain.h"
#include "sale/ReceiptGridFile.h"
#include "sale/SaleEntry.h"

using ReceiptGridFile::Row;

namespace {

// While a stored sale is sold again the sale asks nothing, the line beep is silent and
// the grid is not repainted; all of it ends with the load, however it ends.
class LoadingScope {
 public:
  explicit LoadingScope(FrmMain& main) : main_(main) {
    main.LoadingFile = true;
    main.Factura->setUpdatesEnabled(false);
    M1.MuteSound2 = true;
  }
  ~LoadingScope() {
    M1.MuteSound2 = false;
    main_.Factura->setUpdatesEnabled(true);
    main_.LoadingFile = false;
  }
  LoadingScope(const LoadingScope&) = delete;
  LoadingScope& operator=(const LoadingScope&) = delete;

 private:
  FrmMain& main_;
};

// A bare name is a file of the data folder.
QString fullName(const QString& fileName) {
  const bool bare = !fileName.contains(QLatin1Char('\\')) && !fileName.contains(QLatin1Char('/')) &&
                    !fileName.contains(QLatin1Char(':'));
  return bare ? M1.DataPath + fileName : fileName;
}

bool describedByLine(int16_t department) {
  return department == 1 || department == 25 || department == 26 || department == 30;
}

void tellDamaged(const QString& fileName, int linesLoaded) {
  SaleEntry::Refuse(QStringLiteral("El archivo ") + fileName +
                    QStringLiteral(" está dañado o incompleto. Se recuperaron ") + QString::number(linesLoaded) +
                    QStringLiteral(" líneas del comprobante."));
}

void tellFailure(const VbError& e, const QString& fileName) {
  MODULE1::WriteAppLog(e.number(), QStringLiteral("Factura_Load"));
  SaleEntry::Refuse(e.description() + QLatin1Char(' ') + fileName + QStringLiteral(" en Factura_Load"));
}

// A line that failed leaves no code, multiplier or sign behind for the next key.
void dropEntry(FrmMain& main) {
  M1.EntryBuffer.clear();
  main.BufferMult = QStringLiteral("1");
  main.LblMult->setText(QStringLiteral("1"));
  SaleEntry::SetNegative(main, false);
}

void sellDepartmentLine(FrmMain& main, const Row& c) {
  const double department = Vb::Val(c[6]);
  if (department < 1 || department > 30 || !SaleEntry::IsWhole(department)) RaiseError(9);
  main.KeyDpto = static_cast<int16_t>(department);
  if (describedByLine(main.KeyDpto)) M1.ParamStr = c[2];
  main.BufferMult = c[1];
  Vb::Currency amount = Vb::Currency::fromDouble(std::fabs(Vb::Val(Vb::Val(c[1]) == 1 ? c[4] : c[3])));
  if (M1.MoneyFormat == QLatin1String("0.00")) amount = amount * 100;  // the keypad enters cents
  M1.EntryBuffer = Vb::CStr(amount.toDouble());
  SaleEntry::SetNegative(main, c[9] == QLatin1String("-"));
  main.Add_Dpto();
}

// A line sold again counts its units by its quantity alone, one for any weight; the file
// keeps what the line counted (a unit for each weighed sale joined into it, besides the
// units of whole ones), and the line counts that again, on the receipt and in its
// recovery file.
void keepUnits(FrmMain& main, int row, const QString& stored) {
  bool read = false;
  const double units = stored.trimmed().toDouble(&read);
  const double counted = Vb::Val(main.Receipt->TextMatrix(row, 5));
  if (!read || units == counted) return;
  main.Receipt->SetTextMatrix(row, 5, Vb::CStr(units));
  main.LblItems->setText(Vb::CStr(Vb::Val(main.LblItems->text()) - counted + units));
  SaleEntry::SaveRecovery(main);
}

}  // namespace

void FrmMain::Factura_Load(const QString& FileName, bool NoError) {
  const QString file = fullName(FileName);
  const std::optional<StoredSale> loaded = sellStoredSale(file, NoError);
  if (loaded && !loaded->whole) tellDamaged(file, loaded->linesSold);
}

std::optional<FrmMain::StoredSale> FrmMain::sellStoredSale(const QString& file, bool NoError) {
  using ReceiptGridFile::kColumns;
  LoadingScope loading(*this);
  SetCaption(LblIntro, QString());

  QByteArray bytes;
  try {
    bytes = TextFile::ReadAll(file);
  } catch (const VbError& e) {
    tellFailure(e, file);
    return std::nullopt;
  }
  // A file of the format holds its whole header and twelve values per line. Only the
  // lines it holds whole are sold: a line cut short, or one its header announces but
  // the file lacks, is never made up from values left over from another.
  const QStringList values = ReceiptGridFile::Values(bytes);
  const qsizetype rowValues = values.size() - ReceiptGridFile::kHeaderValues;
  if (rowValues < 0) return StoredSale{false, 0};
  const ReceiptGridFile::Document document = ReceiptGridFile::Decode(bytes);
  const qsizetype whole = std::min<qsizetype>(rowValues / kColumns, document.Rows.size());
  const bool damaged = rowValues % kColumns != 0 || rowValues / kColumns != Vb::Val(values[0]) - 1;

  M1.CliCUIT = document.CliCUIT;
  M1.CliDir = document.CliDir;
  M1.CliDoc = document.CliDoc;
  M1.CliNombre = document.CliNombre;
  M1.CliResp = document.CliResp;
  M1.CliCodigo = document.CliCodigo;
  M1.CliPerfil = document.CliPerfil;
  ImgDocOpen->setVisible(document.CustomerAttached);
  setWindowTitle(document.CustomerAttached
                     ? M1.MainCaption + QStringLiteral(" - Cli: (") + QString::number(M1.CliCodigo) +
                           QStringLiteral(") ") + Vb::Trim(M1.CliNombre.str())
                     : M1.MainCaption);

  const auto sellLine = [this](const Row& c) {
    const int16_t before = Linea;
    if (c[0].isEmpty()) {
      sellDepartmentLine(*this, c);
    } else if (!c[0].startsWith(QLatin1Char('*'))) {
      M1.EntryBuffer = ScaleBarcode(c[0], Vb::Val(c[4]), c[10]);
      BufferMult = c[1];
      OptPrecio2->setChecked(c[8] == QLatin1String("#"));
      SaleEntry::SetNegative(*this, c[9] == QLatin1String("-"));
      Add_Plu();
      // The codes as they were read belong to the line the sale added, never to another.
      if (Linea > before) Receipt->SetTextMatrix(Linea - 1, 11, c[11]);
    }
    if (Linea > before) keepUnits(*this, Linea - 1, c[5]);
  };
  for (qsizetype i = 0; i < whole; ++i) {
    if (NoError) {
      if (!ResumeNext([&] { sellLine(document.Rows[i]); })) dropEntry(*this);
    } else {
      try {
        sellLine(document.Rows[i]);
      } catch (const VbError& e) {
        dropEntry(*this);
        tellFailure(e, file);
        break;
      }
    }
    LblTotal->repaint();
  }
  M1.MuteSound2 = false;
  SubTotal(0);
  return StoredSale{!damaged, static_cast<int>(whole)};
}
