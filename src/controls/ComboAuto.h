#pragma once
#include <QVariant>
#include <QWidget>
#include <cstdint>

class QComboBox;
class QKeyEvent;
class QLineEdit;

namespace Vendal {

// A combo box that completes what the user types with the first item of its sorted list
// that begins with the typed text, selecting the completed tail so that the next key
// either accepts it or types over it. It can force upper case. Its height is that of
// the combo box inside it; every resize empties the text.
class ComboAuto : public QWidget {
  Q_OBJECT

 public:
  explicit ComboAuto(QWidget* parent = nullptr);

  // Adds the item's text to the list, in its sorted place (letter case aside).
  void AddItem(const QVariant& item);
  void RemoveItem(int16_t index);
  // Empties the list; the text stays.
  void Clear();
  int16_t ListCount() const;
  // The item the text shows as chosen from the list, -1 when none.
  int16_t ListIndex() const;
  QString List(int16_t index) const;

  // Writing the text neither completes it nor raises Change.
  QString text() const;
  void setText(const QString& text);
  // Typed letters go in upper case.
  bool UcaseMode() const { return ucaseMode_; }
  void setUcaseMode(bool on) { ucaseMode_ = on; }
  // The number of leading characters the user has settled: completion compares the
  // first InsertPoint + 1 characters. Shown as the box's tool tip after every key.
  int16_t InsertPoint() const { return insertPoint_; }
  void setInsertPoint(int16_t point) { insertPoint_ = point; }

 signals:
  // Every key with a code that goes down in the box, before the box handles it. A KeyCode
  // set to 0 keeps the key from the box; another code or shift state reaches it instead. A
  // key without a code (a letter composed with a dead key) is the box's alone.
  void KeyDown(int16_t& KeyCode, int16_t& Shift);
  // Once for every change of the text that the user makes, after its completion.
  void Change();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Combo1_Change();
  bool keyPressed(QKeyEvent& event);
  void keyReleased(const QKeyEvent& event);
  int selStart() const;
  template <typename Edit>
  void quietly(Edit edit);

  QComboBox* Combo1;
  QLineEdit* edit_;
  bool ucaseMode_ = false;
  int16_t insertPoint_ = 0;
  bool completing_ = false;  // the box's own rewrites of the text are not user changes
  bool forwarding_ = false;  // a key handed on in another form passes the filter
};

}  // namespace Vendal
