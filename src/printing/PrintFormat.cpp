#include "printing/PrintFormat.h"

#include <QFile>
#include <QFileInfo>

#include "core/Module1State.h"
#include "core/TextFile.h"
#include "core/VbError.h"
#include "core/VbFormat.h"
#include "platform/PathMapper.h"
#include "platform/Prompt.h"

using namespace Qt::StringLiterals;

// The resources of a static library are registered by the code that uses them.
static void initFormatResources() { Q_INIT_RESOURCE(formats); }

namespace {

constexpr int kHeaderValue = 13;   // where the value of a header or barcode line starts
constexpr int kElementValue = 16;  // where the value of an element line starts
constexpr int kElementLines = 18;

const QString kVersion1 = u"VORANTEK PrintFormat"_s;
const QString kVersion2 = u"VORANTEK PrintFormat 2.0"_s;

// The file's lines in order; reading past the last is error 62.
class Lines {
 public:
  explicit Lines(QStringList lines) : lines_(std::move(lines)) {}
  QString next() {
    if (at_ >= lines_.size()) RaiseError(62);
    return lines_[at_++];
  }
  void skip(int count) {
    for (int i = 0; i < count; ++i) next();
  }

 private:
  QStringList lines_;
  qsizetype at_ = 0;
};

QString header(Lines& lines) { return Vb::Mid(lines.next(), kHeaderValue); }
QString element(Lines& lines) { return Vb::Mid(lines.next(), kElementValue); }
double number(Lines& lines) { return Vb::Val(element(lines)); }
int32_t whole(Lines& lines) { return Vb::CLng(number(lines)); }

// A size or count converted from its whole text: error 13 when it is no number.
double strictNumber(const QString& text) {
  if (!Vb::IsNumeric(text)) RaiseError(13);
  return Vb::Val(text);
}

// False for a version 1.0 file, after its message.
bool checkFirstLine(const QString& line, int16_t number) {
  const QString name = u"formato"_s + QString::number(number) + u".egf"_s;
  if (line == kVersion1) {
    Prompt::MsgBox(u"El archivo: "_s + name +
                       u" corresponde a la versión 1.0 del Editor de Formatos. Esta versión de Vendal soporta la "
                       u"nueva versión 2.0. Ingrese al Editor de Formatos versión 2.0 mediante el menú Acceso "
                       u"Directo y abra este formato; al guardarlo nuevamente será convertido a versión 2.0 y "
                       u"podrá utilizarlo."_s,
                   vbCritical, Prompt::kDefaultTitle);
    return false;
  }
  if (line != kVersion2)
    Prompt::MsgBox(u"Existe un error en el archivo: "_s + name + u" Revise o edite nuevamente dicho archivo"_s,
                   vbCritical, Prompt::kDefaultTitle);
  return true;
}

PrintFormatElement readElement(Lines& lines) {
  PrintFormatElement e;
  lines.skip(1);
  e.X = number(lines);
  e.Y = number(lines);
  e.Text = element(lines);
  e.FontName = element(lines);
  e.FontSize = number(lines);
  e.Color = whole(lines);
  e.Bold = whole(lines);
  e.Italic = whole(lines);
  e.Underline = whole(lines);
  e.Align = whole(lines);
  e.Kind = whole(lines);
  e.Spare = number(lines);
  lines.skip(kElementLines - 13);
  return e;
}

void readClosing(Lines& lines, PrintFormat& format) {
  const QString first = lines.next();
  if (first == u"FIN"_s) return;
  PrintFormatBarcode barcode;
  barcode.BarcodeOn = Vb::Mid(first, kHeaderValue);
  barcode.BarcodeX = strictNumber(header(lines));
  barcode.BarcodeY = strictNumber(header(lines));
  lines.skip(2);
  format.Barcode = barcode;
}

// A data folder without the format gets the label of a new installation, so that the
// first label prints; the shop adapts the file later. A folder that cannot take it is
// told by the reading that follows.
void installDefault(const QString& path) {
  if (QFileInfo::exists(PathMapper::ToLocal(path))) return;
  initFormatResources();
  QFile shipped(u":/formats/formato.egf"_s);
  if (!shipped.open(QIODevice::ReadOnly)) return;
  try {
    TextFile::WriteFileAtomically(path, shipped.readAll());
  } catch (const VbError&) {
  }
}

// The file's lines; a file or folder that is not there is told with the file's name.
QStringList readLines(const QString& path) {
  try {
    return TextFile::ReadLines(path);
  } catch (const VbError& error) {
    if (error.number() != 53 && error.number() != 76) throw;
    throw VbError(error.number(), error.description() + u' ' + PathMapper::ToLocal(path));
  }
}

}  // namespace

QString PrintFormatPath(int16_t number) { return M1.DataPath + u"formato"_s + QString::number(number) + u".egf"_s; }

std::optional<PrintFormat> Load_PrintFormat(int16_t number, PrintFormatPart part, int* step) {
  int ignored = 0;
  int& at = step ? *step : ignored;
  const QString path = PrintFormatPath(number);
  installDefault(path);
  Lines lines(readLines(path));
  at = 201;
  if (!checkFirstLine(lines.next(), number)) return std::nullopt;
  at = 3;
  PrintFormat format;
  format.LabelWidth = strictNumber(header(lines));
  format.LabelHeight = strictNumber(header(lines));
  if (part == PrintFormatPart::Size) return format;
  lines.skip(4);
  const int16_t count = Vb::CInt(strictNumber(header(lines)));
  at = 4;
  for (int16_t i = 0; i < count; ++i) format.Elements << readElement(lines);
  at = 5;
  if (part == PrintFormatPart::Closing) readClosing(lines, format);
  return format;
}
