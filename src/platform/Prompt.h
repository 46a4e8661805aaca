#pragma once
#include <QString>
#include <cstdint>
#include <optional>

// Message boxes and input boxes. Interactively a QMessageBox / QInputDialog;
// under test a scripted handler answers them.

// Buttons
constexpr int vbOKOnly = 0;
constexpr int vbOKCancel = 1;
constexpr int vbAbortRetryIgnore = 2;
constexpr int vbYesNoCancel = 3;
constexpr int vbYesNo = 4;
constexpr int vbRetryCancel = 5;
// Icons
constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;
// Default button
constexpr int vbDefaultButton2 = 256;
constexpr int vbDefaultButton3 = 512;
// Answers
constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbAbort = 3;
constexpr int vbRetry = 4;
constexpr int vbIgnore = 5;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

namespace Prompt {

// The title used when a caller gives none.
inline const QString kDefaultTitle = QStringLiteral("Vendal");

// A scan typed while the box is up (digits, then Enter) does not answer it: its keys are
// refused with the error sound (ScanRefusal), and the box waits for the user's own key. Keys
// held while the till waited for a device are refused as the box comes up (KeyHold).
int MsgBox(const QString& text, int style = vbOKOnly, const QString& title = {});

// What an input box takes: any text, or a figure (its box refuses at the key a character
// that no figure holds, FigureKeys).
enum class Entry { Text, Figure };

// Returns the typed text, or the empty text when the user cancels.
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {},
                 Entry entry = Entry::Text);

// The platform's file dialogs. `filter` as "Artículos seleccionados|*.sel"; the dialog
// starts in `folder` (a platform path) and adds no extension of its own; saving over an
// existing file asks nothing. Returns the chosen file's path, or the empty text when the
// user cancels.
// `Folder` picks a folder (no filter) and returns its path.
enum class FileDialog { Open, Save, Folder };
QString FileName(FileDialog kind, const QString& filter, const QString& folder);

// The save dialog that proposes `proposedName` and asks before replacing an existing file.
QString SaveAsName(const QString& filter, const QString& folder, const QString& proposedName);

// The platform's colour dialog with its custom-colour part shown and `preset` chosen;
// colours are the platform's numbers (red + 256 x green + 65536 x blue). Nothing when the
// user cancels.
std::optional<int32_t> ChooseColor(int32_t preset);

// A font as the font dialog offers and answers it.
struct FontChoice {
  QString name;
  double size = 0;  // points
  bool bold = false;
  bool operator==(const FontChoice&) const = default;
};
// The platform's font dialog titled `title`, preset to `preset`; nothing when the user
// cancels.
std::optional<FontChoice> ChooseFont(const QString& title, const FontChoice& preset);
// The platform's printer set-up dialog for the page printer; the printer chosen there
// receives the page printer's documents from then on.
void PrinterSetup();

// Replaces the interactive dialogs (tests). Pass nullptr to go back to them.
class Handler {
 public:
  virtual ~Handler() = default;
  virtual int msgBox(const QString& text, int style, const QString& title) = 0;
  virtual QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) = 0;
  // A handler that answers no file dialog cancels them.
  virtual QString fileName(FileDialog kind, const QString& filter, const QString& folder) {
    Q_UNUSED(kind);
    Q_UNUSED(filter);
    Q_UNUSED(folder);
    return {};
  }
  // By default the save-as dialog is answered as a plain save dialog.
  virtual QString saveAsName(const QString& filter, const QString& folder, const QString& proposedName) {
    Q_UNUSED(proposedName);
    return fileName(FileDialog::Save, filter, folder);
  }
  // A handler that answers no colour dialog cancels it.
  virtual std::optional<int32_t> chooseColor(int32_t preset) {
    Q_UNUSED(preset);
    return std::nullopt;
  }
  // A handler that answers no font dialog cancels it.
  virtual std::optional<FontChoice> chooseFont(const QString& title, const FontChoice& preset) {
    Q_UNUSED(title);
    Q_UNUSED(preset);
    return std::nullopt;
  }
  virtual void printerSetup() {}
};
void SetHandler(Handler* handler);

}  // namespace Prompt
