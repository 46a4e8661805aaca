#pragma once
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>

class QAction;
class QLabel;
class QMenu;
class QTimer;

// The slide-show price checker: the shop's pictures (the data folder's "Img\1.vdl" ...)
// pan slowly across the sales area and fade into each other; a code keyed or scanned and
// Enter show its code, description and price for 15 seconds in three panels of colours
// drawn at random. Esc leaves it for the sales window; its menu (Ctrl+M) sets the fade
// and goes back to the normal mode with a restart. Shown modeless over the sales area.
class FrmPriceLU2 : public QWidget {
  Q_OBJECT

 public:
  explicit FrmPriceLU2(QWidget* parent = nullptr);
  ~FrmPriceLU2() override;

  // The screen of this run, loaded (not shown) on first use.
  static FrmPriceLU2& Instance();
  static FrmPriceLU2* Loaded();
  // Shows the screen modeless over the sales area and gives it the keys.
  void Show();

  // ---- Controls --------------------------------------------------------------------
  std::array<QWidget*, 2> Picture1{};  // 0 the picture on show (panned), 1 the next one
  std::array<QLabel*, 3> Lbl{};        // 0 code, 1 description, 2 price
  QWidget* Picture2;                   // the code panel
  QWidget* Picture3;                   // the price panel
  QWidget* Picture4;                   // the description panel
  QTimer* Timer1;                      // 35 ms: pan
  QTimer* Timer2;                      // 25 ms: fade
  QTimer* Timer3;                      // 15 s: hides the result
  QMenu* mnuMain;
  QAction* mnuAlphaEnabled;            // "Habilitar transición suave"
  std::array<QAction*, 12> mnuVel{};   // "1" to "12", under "Velocidad de transición"
  QAction* mnuExit;                    // "Regresar a Modo Normal"

  // ---- State -------------------------------------------------------------------------
  QString Entry;             // the digits typed since the last look-up
  int16_t StepX = -1;        // pixels the picture moves at each pan tick
  int16_t StepY = -1;
  bool AlphaEnabled = true;  // fade between pictures, or cut
  float BlendVel = 2;        // taken off the fade level at each fade tick
  float BlendLevel = 255;    // the fade ends below 210
  int16_t SlidePos = 0;      // the next slide's place in the order
  bool BlockNoNet = true;    // no look-up while the network is down
  QStringList SlideOrder;    // slide numbers as text
  int SlideCount = 0;        // the files of the picture folder when the screen loaded

  // The pictures, for tests and for painting: the one on show and the back buffer.
  const QImage& Shown() const { return shown_; }
  const QImage& Next() const { return next_; }

  // ---- Events ----------------------------------------------------------------------
  // Every key of the screen; the key is always kept from the controls.
  void Form_KeyDown(int16_t& KeyCode, int16_t Shift);
  void Timer1_Timer();
  void Timer2_Timer();
  void Timer3_Timer();
  void mnuAlphaEnabled_Click();
  void mnuVel_Click(int Index);
  void mnuExit_Click();

  void Find_Price();
  void Random_Colors();
  void Next_Slide();
  void Blend_Step(float level);

 private:
  void buildControls();
  void buildMenu();
  void Form_Load();
  void finalCopy();
  void leave();

  QImage shown_;
  QImage next_;
};
