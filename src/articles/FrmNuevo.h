#pragma once
#include <QDialog>
#include <array>
#include <cstdint>
#include <optional>
#include <random>

#include "articles/DescriptionChecks.h"
#include "core/PluRecord.h"
#include "core/TypedNumber.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace Vendal {
class ComboAuto;
}

// "Creación de Nuevo PLU": a new article, or a slave code that sells a number of units of
// an existing master article. Opened from the catalogue, it takes the article of the
// selected line as its model, proposes the first free code from 100, works out the
// suggested price from cost, discount, units and margin, and on OK checks the entries,
// appends the article to the article file and its indexes, adds its catalogue lines,
// tells the other stations and journals it. Made anew for every new article.
class FrmNuevo : public QDialog {
  Q_OBJECT

 public:
  explicit FrmNuevo(QWidget* parent = nullptr);
  ~FrmNuevo() override;

  QFrame* SSPanel1;
  std::array<QLabel*, 15> Lbl{};  // the field captions
  QLineEdit* TxtPlu;
  QLineEdit* TxtMaster;
  QLineEdit* TxtUnitByCode;
  QLineEdit* TXTlarga;
  QComboBox* TXTcorta;  // the short description and its proposals
  QLineEdit* TXTindice;
  QLineEdit* TxtUnit;
  QLineEdit* TXTutilidad;
  QLineEdit* TXTcosto;
  QLineEdit* txtDesc;
  QLineEdit* TXTprecio;
  QLineEdit* TXTPrecio2;
  QLineEdit* TXTdepto;
  QLineEdit* TXTtipo;
  Vendal::ComboAuto* ComboAuto1;  // supplier
  QPushButton* Command1;  // "&Buscar Siguiente Libre"
  QPushButton* Command2;  // "Bal"
  QPushButton* Command3;  // "&Rnd"
  QPushButton* CMDok;
  QPushButton* CMDcancelar;
  QLabel* lblhelp;
  QLabel* LBLreal;
  std::array<QLabel*, 4> Label3{};  // 0, 1 "(F8: Auto)", 2 "%", 3 the net unit cost
  QLabel* Label2;                   // "(F12: + Iva)"
  QLabel* Label1;                   // the article file's next free record

  // The key preview: Enter moves along the fields, F8 and F12 fill the cost.
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  // Checks the entries and, when they pass, creates the article and closes the window.
  void CMDok_Click();

  // The draws of "&Rnd"; seeded from the clock when the window opens.
  std::mt19937_64& RandomCodes() { return random_; }

 protected:
  void done(int result) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildControls();
  void Form_Load();
  void loadModel();
  void loadDefaults();
  void fieldGotFocus(QWidget* field);
  void fieldLostFocus(QWidget* field);
  void proposeShortDesc();
  // The figures of the boxes OK takes for an ordinary article.
  struct Entries {
    double units, margin, cost, discount, price, price2, department, format;
  };
  TypedNumber::Field fieldOf(const QWidget* box) const;
  std::optional<double> take(QLineEdit* box) const;
  bool typedNoNumber(QWidget* field) const;
  void fieldEnter(QWidget* field);
  void suggestPrice(bool evaluateCost);
  void refreshFigures(bool withUnitCost);
  void showUnitsByCode();
  void proposeCode(double code);
  void TXTcorta_Change();
  bool freeCodeTaken();
  void slaveCode();
  bool slaveChecks(Vb::Currency master, double units);
  PluRecord slaveRecord(Vb::Currency master, double units) const;
  std::optional<Entries> ordinaryChecks();
  bool entriesValid(const Entries& e);
  QWidget* descriptionField(DescriptionChecks::Field field) const;
  bool questionsAnswered(const Entries& e);
  PluRecord ordinaryRecord(const Entries& e) const;
  void ordinaryArticle(const Entries& entries);
  void addCatalogueLines(const PluRecord& rec);
  void commonTail(const PluRecord& rec);

  PluRecord model_;         // the model article, or a blank record when there is none
  Vb::Currency code_;       // the code OK took, or the free one the user took instead
  bool hasModel_ = false;
  double price2Difference_ = 0;  // the model's second price minus its price
  QString lastShortDesc_;   // the last short description that fitted
  QString loadedShortDesc_;  // the descriptions the window opened with, from the model
  QString loadedLongDesc_;   // or the defaults
  int lastShortCaret_ = 0;
  std::mt19937_64 random_;
};
