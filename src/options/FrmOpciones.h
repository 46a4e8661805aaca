#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "options/OptionFile.h"
#include "options/OptionStore.h"
#include "options/OptionTable.h"

class QLabel;
class QStatusBar;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

// One page of the options editor: every option of one station (this one or another of the
// network) as a tree of groups beside a grid of captions and values. Nothing is stored
// until the page closes and the user confirms: then every row goes, by its value type,
// into this station's store or into the other station's settings file, which that station
// is told to load.
//
// Grid line r (from 0) shows row r of the page's option table; column 0 holds the row's
// group (never seen), column 1 its caption ("Clave"), column 2 its value ("Valor"), and
// the line's data the key combination of a key row.
class FrmOpciones : public QWidget {
  Q_OBJECT

 public:
  // Builds the page of `station`. Another station's exported settings are awaited first;
  // when they never arrive the page stays empty and Loaded() is false.
  explicit FrmOpciones(const QString& station, QWidget* parent = nullptr);

  // ---- Public members, read and written by the options window and the value editor ----
  QString Pc;             // the station whose options the page shows
  bool Dirty = false;     // a value changed since the page was loaded
  QString StrGrdKey;      // the caption index
  QString NodeSelkey;     // key of the selected group node; empty for the root
  int16_t WidthActual = 0;  // receipt width of the page's station, for the line preview

  QTreeWidget* Tree;
  QTableWidget* Grd;
  QStatusBar* StatusBar1;
  QLabel* Panel[3];  // the status bar's panels 1 to 3

  bool Loaded() const { return loaded_; }
  bool IsThisStation() const;

  // Shows the rows of the node's group (the root hides them all).
  void Tree_NodeClick(QTreeWidgetItem* node);
  // The tree node of `key` ("G3A"), or nullptr.
  QTreeWidgetItem* NodeOfKey(const QString& key) const;

  const std::vector<OptionRow>& Rows() const { return table_.rows(); }
  QString ValueOf(int line) const;
  int32_t KeyValueOf(int line) const;
  // Sets the shown value (and the key combination) of a grid line.
  void SetValue(int line, const QString& value, int32_t keyValue);
  QStringList ShownValues() const;
  std::vector<int32_t> KeyValues() const;
  // The current grid line, -1 when none.
  int CurrentLine() const;

  // Copy and paste by caption: the rows of the selected group, or of the whole page.
  QList<OptionFile::CaptionValue> GroupPairs() const;
  QList<OptionFile::CaptionValue> AllPairs() const;
  // Puts the values where their captions are (within `group` when one is given); the page
  // becomes changed even when no caption is found.
  void PlacePairs(const QList<OptionFile::CaptionValue>& pairs, const QString& group = {});

  // Opens the value editor on the current line (Enter, double click).
  void EditCurrent();
  // Stores every row for the page's station; for another station, then tells it to load
  // them ("SettLoad").
  OptionStore::Outcome Save_Options();

 signals:
  // This station's values were stored: the program must restart when the options window
  // closes.
  void OwnStationStored();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildGrid();
  void buildTree();
  void setColumnWidths();
  void showHelpOfCurrentLine();
  void hideAllLines();

  OptionTable table_;
  bool loaded_ = false;
};
