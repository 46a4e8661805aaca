#pragma once
#include <QPointF>
#include <QString>

class QMouseEvent;
class QTableView;
class QWidget;

// One placement and one look for every window of the till.
namespace MODULE1 {

// The sales area: the fixed size of the sales window, in twips. Its top-left corner is
// given by the settings LeftForm and TopForm (twips, default 0).
constexpr int kSalesAreaWidth = 9600;
constexpr int kSalesAreaHeight = 7200;

// The sales area's top left on the screen, in pixels: where the sales window shows it (made
// to fill the screen, scaled to the till's screen, it shows it in its middle); before the
// sales window shows, where the settings LeftForm and TopForm (twips) put it. Windows
// placed on the sales area go from here.
QPointF SalesAreaTopLeft();

// Moves the window, keeping its size, so that its centre is the centre of the sales area:
// now, and again at the size it shows at when it shows (many windows set their size after
// they centre themselves), unless it was moved since.
void CenterForm(QWidget* frm);

// Lets the mouse carry the window while the button is held, when `press` went down on
// `surface` itself (by default the window's own background, the central area of a main
// window included): not on a control on it, whose press the control let go by, and not as
// the second press of a double click, which belongs to what the first press opened. A
// window manager's move takes the keyboard until the button goes up.
void DragForm(QWidget* frm, const QMouseEvent& press, const QWidget* surface = nullptr);

// Covers the window with tiles of the skin texture (the sales window's `PctTexture`) and
// a bevelled frame. Nothing happens in the traditional look (`M1.SkinNo` -1) unless
// `force` is on. The picture stays behind the window's controls until the next call.
void PaintTexture(QWidget* frm, bool force = false);

// True for the skins whose texture is light (0 to 149); the others are dark.
bool IsLightSkin(int skin);

// The text colour that reads well on the current skin: black on light skins, pale cyan
// on dark ones. The traditional look leaves the label as it is.
void SkinLabelColor(QWidget* label);
// The opposite choice: pale cyan on light skins, black on dark ones.
void SkinLabelColor2(QWidget* label);

// True when the title of some top-level window of the desktop matches `pattern`:
// "*" any run of characters, "?" any one, "#" one digit, "[list]" one of the list,
// "[!list]" one not in it; letters keep their case. An empty pattern matches nothing.
bool FindWindowLike(const QString& pattern);

// Puts the rows from the grid's current row to the last row of its selection on the
// clipboard as a text table (|cell|cell|, one line a row, one character per 120 twips of
// column width, hidden columns left out), beeps and confirms with a message.
void CopyGridToClipboard(QTableView* grid);

}  // namespace MODULE1
