#pragma once
#include <QDialog>
#include <array>
#include <cstdint>
#include <optional>

#include "catalogue/SearchCriteria.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
namespace Vendal {
class ComboAuto;
}

// "Búsqueda": extracts from the article file every article that meets one condition and
// shows them in the catalogue's search-result list, which it saves as a search file. Five
// pages: a text in a description or the supplier, a number field against a number, a
// date field against a day, the second price against the price, and the articles on
// offer. Made anew for every search; it keeps nothing between uses.
class FrmSearch : public QDialog {
  Q_OBJECT

 public:
  explicit FrmSearch(QWidget* parent = nullptr);

  QTabWidget* SSTab1;
  QComboBox* CboFText;
  Vendal::ComboAuto* Text1;
  QComboBox* CboFNum;
  QComboBox* CboOpNum;
  QLineEdit* Text2;
  QComboBox* CboFDate;
  QComboBox* CboOpDate;
  QDateEdit* DTPicker1;
  QComboBox* Combo1;  // the second price against the price
  QLabel* OfferLabel;  // Label2(10): the offer format
  QCheckBox* chk;      // empty the results of the previous search first
  QProgressBar* flood;
  std::array<QPushButton*, 2> Command1{};  // 0 "&Aceptar", 1 "Cancelar"

  // The condition the controls describe; none when the number to compare is refused.
  std::optional<SearchCriteria> Criteria();
  // Runs the search the controls describe, fills the search-result list and closes the
  // dialog. A text in the long descriptions goes through the long-description index
  // when it is loaded; every other search reads the article file from end to end (on a
  // slave a local copy of the master's, refreshed when it changed). False, the dialog
  // left open on the number's box, when the number to compare is refused.
  bool Extract();

  void SSTab1_Click(int tab);
  void CboFText_Click();
  void Command1_Click(int Index);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void reject() override;  // Esc, as "Cancelar"

 private:
  void buildPages();
  void scanArticleFile(const SearchCriteria& criteria);
  void Form_Unload();
  bool unloaded_ = false;
};
