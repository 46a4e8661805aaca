/*
 * Builds the two export files as byte arrays and reads the to-do archive back. Articles become
 * fixed-offset records for one file; for the other, Writer appends little-endian numbers and
 * length-prefixed texts one after another. ReadToDoFile finds its values purely by their place in
 * that sequence, so a change to writeHeader or writeItem needs matching skip counts there.
 */
#include "catalogue/HandheldFiles.h"

#include <QtEndian>

#include "core/Ansi.h"
#include "core/RecordCodec.h"
#include "core/VbDate.h"
#include "core/VbFormat.h"

using namespace Qt::StringLiterals;

namespace HandheldFiles {
namespace {

// MiniPlu.dbe field offsets.
enum MiniPlu {
  // The fields lie end to end: the 3 bytes of kGuia at 16 end where kPrecio starts, at 19, and the
  // 30 of kDescLarga at 23 end at kCostoUnidad, 53.
  kMargen = 0,
  kStock = 4,
  kFecha = 8,
  kGuia = 16,
  kPrecio = 19,
  kDescLarga = 23,
  kCostoUnidad = 53,
  kStockMin = 57,
  kUnidPackStock = 61,
};

constexpr qint32 kFieldsPerItem = 10;
// The literal name the archive carries in its header, whatever folder it is written in.
const QString kArchiveName = u"c:\\vendal\\plu.tda"_s;

class Writer {
 public:
  void Long(qint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
  }
  void Short(qint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
  }
  void Text(const QString& text) {
    // The length goes out as a single byte, so the cut to 255 comes after encoding, when bytes are
    // counted.
    const QByteArray bytes = Ansi::encode(text).left(255);
    out.append(char(bytes.size()));
    out.append(bytes);
  }
  QByteArray out;
};

// A failed read is sticky: from then on numbers read as 0 and texts as empty, so a caller may
// check ok() once at the end. Only a reference is kept, so the bytes must outlive the reader.
class Reader {
 public:
  explicit Reader(const QByteArray& bytes) : in_(bytes) {}
  bool ok() const { return ok_; }
  qint32 Long() { return take(4) ? qFromLittleEndian<qint32>(in_.constData() + at_ - 4) : 0; }
  qint16 Short() { return take(2) ? qFromLittleEndian<qint16>(in_.constData() + at_ - 2) : 0; }
  QString Text() {
    if (!take(1)) return {};
    const int length = uchar(in_[at_ - 1]);
    return take(length) ? Ansi::decode(in_.mid(at_ - length, length)) : QString();
  }
  void Skip(int bytes) { take(bytes); }
  void SkipLongs(int count) { take(4 * count); }

 private:
  bool take(qsizetype count) {
    if (!ok_ || at_ + count > in_.size()) return ok_ = false;
    at_ += count;
    return true;
  }
  const QByteArray& in_;
  qsizetype at_ = 0;
  bool ok_ = true;
};

void writeHeader(Writer& w, qint32 items) {
  w.out.append("\x00\x01" "DT", 4);
  w.Text(kArchiveName);
  w.Text({});
  w.Long(130);
  w.Long(2);
  for (const auto& [number, name] : {std::pair{1, u"Business"_s}, std::pair{2, u"Personal"_s}}) {
    w.Long(number);
    w.Long(number);
    w.Long(0);
    w.Text(name);
    w.Text(name);
  }
  w.Long(44);
  w.Long(kFieldsPerItem);
  for (qint32 value : {0, 1, 2}) w.Long(value);
  w.Short(10);
  // These are the types writeItem puts before its ten values, in the same order.
  for (qint16 type : {1, 1, 1, 5, 3, 6, 1, 6, 1, 5}) w.Short(type);
  w.Long(kFieldsPerItem * items);
}

void writeItem(Writer& w, qint32 position, const QString& text) {
  const auto field = [&w](qint32 type, qint32 value) {
    w.Long(type);
    w.Long(value);
  };
  const auto textField = [&w](const QString& value) {
    w.Long(5);
    w.Long(0);
    w.Text(value);
  };
  field(1, 0);
  field(1, 1);
  field(1, position);
  textField(text);
  field(3, 1000);
  field(6, 0);
  field(1, 1);
  field(6, 0);
  field(1, 0);
  textField({});
}

}  // namespace

QByteArray MiniPluRecord(const PluRecord& article) {
  RecordBuffer record(kMiniPluLength);
  record.SetSingle(kMargen, article.Margen);
  record.SetSingle(kStock, article.Stock);
  record.SetDate(kFecha, article.FechaPrecio);
  record.SetText(kGuia, 3, article.Guia.str());
  record.SetSingle(kPrecio, article.Precio);
  record.SetText(kDescLarga, 30, article.DescLarga.str());
  // A cost with no units per pack is the cost of one unit.
  record.SetSingle(kCostoUnidad, article.UnidPack != 0 ? article.Costo / float(article.UnidPack) : article.Costo);
  record.SetSingle(kStockMin, article.StockMin);
  record.SetInteger(kUnidPackStock, article.UnidPackStock);
  return record.bytes();
}

QByteArray MiniPluFile(const QList<PluRecord>& articles, const QDate& today) {
  QByteArray body;
  for (const PluRecord& article : articles) body += MiniPluRecord(article);
  // The header starts as a copy of the last record, which relies on each record being exactly
  // kMiniPluLength long; without articles it starts as zeros.
  RecordBuffer header(articles.isEmpty() ? QByteArray(kMiniPluLength, '\0') : body.right(kMiniPluLength));
  header.SetSingle(kStock, float(articles.size()));
  header.SetDate(kFecha, Vb::ToOADate(today.startOfDay()));
  return header.bytes() + body;
}

QByteArray ToDoFile(const QList<PluRecord>& articles) {
  Writer w;
  writeHeader(w, qint32(articles.size()));
  qint32 position = 0;
  for (const PluRecord& article : articles) writeItem(w, ++position, Vb::Trim(article.DescLarga.str()));
  return w.out;
}

std::optional<QList<ToDoItem>> ReadToDoFile(const QByteArray& bytes) {
  Reader r(bytes);
  r.Skip(4);
  r.Text();
  // The header's second text is empty, so it takes up just its length byte.
  r.Skip(1);
  r.SkipLongs(1);
  const qint32 categories = r.Long();
  // Checking ok() stops a wrong, huge count from looping on after the bytes run out.
  for (qint32 i = 0; i < categories && r.ok(); ++i) {
    r.SkipLongs(3);
    r.Text();
    r.Text();
  }
  r.SkipLongs(5);
  const qint16 types = r.Short();
  // A negative count would move the reader backwards, so it is taken as 0.
  r.Skip(2 * qMax<qint16>(types, 0));
  // The header counts values, not items: 30 means 3 items.
  const qint32 items = Vb::CLng(r.Long() / double(kFieldsPerItem));
  QList<ToDoItem> read;
  for (qint32 i = 0; i < items && r.ok(); ++i) {
    ToDoItem item;
    // Three type and value pairs, then the text's own type and a 0, make eight numbers before the
    // text.
    r.SkipLongs(8);
    item.text = r.Text();
    r.SkipLongs(3);
    item.ticked = r.Long() != 0;
    r.SkipLongs(1);
    item.quantity = r.Long();
    r.SkipLongs(6);
    r.Text();
    read << item;
  }
  // The last item added may be cut short, so the whole list is dropped.
  if (!r.ok()) return std::nullopt;
  return read;
}

QString ShortageText(const ToDoItem& item) {
  return item.quantity > 1 ? item.text + u" ("_s + QString::number(item.quantity) + u')' : item.text;
}

}  // namespace HandheldFiles
