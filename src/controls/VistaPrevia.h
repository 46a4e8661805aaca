#pragma once
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

class QLabel;
class QTableWidget;

namespace Vendal {

// A small read-only receipt showing a stored sale (a receipt grid file, or the stored
// text of one): a title with the document's customer, its lines (code, quantity,
// description, unit price, line total), the number of items and the total. Articles
// are shown with their description and prices of the article file now. Fixed size
// 6285 x 3360 twips.
class VistaPrevia : public QWidget {
  Q_OBJECT

 public:
  explicit VistaPrevia(QWidget* parent = nullptr);

  // Stored and reported only; the display does not change with it.
  bool Enabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  // A receipt grid file (a platform path): writing it reads the file and shows it. A
  // file that cannot be read shows an empty document.
  QVariant Filename() const { return filename_; }
  void setFilename(const QVariant& filename);
  // The stored text of a document: writing it shows it. A text without any comma
  // changes nothing.
  QVariant Factura() const { return factura_; }
  void setFactura(const QVariant& text);
  // The document's total as the host formatted it, shown as it is.
  QVariant Total() const { return total_; }
  void setTotal(const QVariant& total);

  // The values the host window keeps for the control, by property name; they are only
  // stored, nothing is shown until one is written.
  void ReadProperties(const QVariantMap& properties);

 private:
  void buildGrid();
  void applyColours();
  void showDocument(const QString& text);
  void fillGrid(const QStringList& values);
  void fitColumns();
  void addRow(const QStringList& texts);

  QLabel* Label1;
  QLabel* Picture1;
  QLabel* Label2;
  QLabel* Picture2;
  QLabel* Label3;
  QLabel* Picture3;
  QTableWidget* Grd2;

  bool enabled_ = false;
  QVariant filename_ = 0;
  QVariant factura_ = 0;
  QVariant total_ = 0;
};

}  // namespace Vendal
