/*
 * Puts questions to the user through modal Qt dialogs and turns the outcome into plain values. A
 * handler set with SetHandler comes first and its answer is final. Without one, the message,
 * input, colour, font and printer set-up calls check Unattended() and, if it holds, return at once
 * without a window. Otherwise the dialog opens over the active window and the call blocks until it
 * closes. The handler pointer and the count of NobodyThere scopes are shared by the whole program.
 */
#include "platform/Prompt.h"
#include "platform/Unattended.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <cstdio>

#include "platform/FigureKeys.h"
#include "platform/Fonts.h"
#include "platform/KeyHold.h"
#include "platform/PathMapper.h"
#include "platform/Printer.h"
#include "platform/ScanRefusal.h"
#include "platform/VbColor.h"

namespace Prompt {
namespace {

// Not owned: whoever sets a handler must clear it with SetHandler(nullptr) before destroying it.
Handler* g_handler = nullptr;

struct ButtonSpec {
  QMessageBox::StandardButton button;
  int answer;
};

// The low three bits of the style pick the button set: 36 (vbQuestion + vbYesNo) & 7 is 4, so Yes
// and No. The order of each list matters, since MsgBox counts the default button by position in
// it.
QList<ButtonSpec> buttonsFor(int style) {
  switch (style & 0x7) {
    case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
      return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
      return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default: return {{QMessageBox::Ok, vbOK}};
  }
}

// The icon is a number in bits 4 to 6, not a set of flags: vbExclamation (48) has the bits of both
// vbCritical (16) and vbQuestion (32), so the masked value is compared whole.
QMessageBox::Icon iconFor(int style) {
  switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

// What closing the box without a button means: Cancel where there is one, else the only button.
int escapeAnswer(const QList<ButtonSpec>& buttons) {
  for (const auto& b : buttons)
    if (b.answer == vbCancel) return vbCancel;
  // With several buttons and no Cancel the last one answers, so Yes/No gives vbNo.
  return buttons.size() == 1 ? buttons.first().answer : buttons.last().answer;
}

// A count rather than a flag, so that scopes can nest: an inner one ending leaves the outer one in
// force.
int g_nobodyThere = 0;  // NobodyThere scopes alive

void writeUnattended(const QString& caption, const QString& text) {
  std::fprintf(stderr, "%s: %s\n", qUtf8Printable(caption), qUtf8Printable(text));
}

}  // namespace

void SetHandler(Handler* handler) { g_handler = handler; }

// The variable's presence is enough, whatever its value, and it is looked up anew when no scope is
// alive.
bool Unattended() { return g_nobodyThere > 0 || qEnvironmentVariableIsSet("VENDAL_UNATTENDED"); }
NobodyThere::NobodyThere() { ++g_nobodyThere; }
NobodyThere::~NobodyThere() { --g_nobodyThere; }

int MsgBox(const QString& text, int style, const QString& title) {
  // Made before the handler and unattended branches and alive until the return, so it spans those
  // answers too.
  const KeyHold::Question asked;
  const QString caption = title.isEmpty() ? kDefaultTitle : title;
  if (g_handler) return g_handler->msgBox(text, style, caption);

  const auto buttons = buttonsFor(style);
  // vbDefaultButton3 is tested before vbDefaultButton2, and the index is held within the list:
  // vbYesNo + vbDefaultButton3 asks for index 2 of two buttons and gets 1, No.
  const int defaultIndex = std::min<int>((style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0,
                                         int(buttons.size()) - 1);
  // With nobody to ask, the caller's default button is the answer, so the style passed in decides
  // what an unattended run does.
  if (Unattended()) {
    writeUnattended(caption, text);
    return buttons[defaultIndex].answer;
  }
  QMessageBox box(iconFor(style), caption, text, QMessageBox::NoButton, QApplication::activeWindow());
  for (const auto& b : buttons) box.addButton(b.button);
  box.setDefaultButton(buttons[defaultIndex].button);
  // Declared after the box so that it is destroyed first: it holds a plain pointer to the box.
  const ScanRefusal refusal(&box);
  box.exec();
  // With no button clicked this is NoButton, which matches no entry, and escapeAnswer decides
  // below.
  const auto clicked = box.standardButton(box.clickedButton());
  for (const auto& b : buttons)
    if (b.button == clicked) return b.answer;
  return escapeAnswer(buttons);
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, Entry entry) {
  const QString caption = title.isEmpty() ? kDefaultTitle : title;
  if (g_handler) return g_handler->inputBox(prompt, caption, defaultText);
  // Counts as a cancel: the result is empty, not defaultText.
  if (Unattended()) {
    writeUnattended(caption, prompt);
    return {};
  }
  // On the heap and watched: the window under it may go while it is up, and take it along.
  QPointer<QInputDialog> dialog = new QInputDialog(QApplication::activeWindow());
  dialog->setWindowTitle(caption);
  dialog->setLabelText(prompt);
  dialog->setTextValue(defaultText);
  if (entry == Entry::Figure) FigureKeys::Watch(dialog->findChild<QLineEdit*>());
  const bool accepted = dialog->exec() == QDialog::Accepted;
  // The pointer is tested first: it is null if the parent window was destroyed during exec() and
  // took the dialog along. The delete below then does nothing.
  const QString text = dialog && accepted ? dialog->textValue() : QString();
  delete dialog;
  return text;
}

// "Description|pattern" becomes the dialog's "Description (pattern)".
QString FileName(FileDialog kind, const QString& filter, const QString& folder) {
  if (g_handler) return g_handler->fileName(kind, filter, folder);
  // A filter that does not split into exactly two parts goes to Qt unchanged.
  const QStringList parts = filter.split(QLatin1Char('|'));
  const QString nameFilter = parts.size() == 2 ? parts[0] + QStringLiteral(" (") + parts[1] + QLatin1Char(')') : filter;
  const QString start = PathMapper::ToLocal(folder);
  if (kind == FileDialog::Folder)
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), {}, start, QFileDialog::ShowDirsOnly);
  if (kind == FileDialog::Open)
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), {}, start, nameFilter);
  return QFileDialog::getSaveFileName(QApplication::activeWindow(), {}, start, nameFilter, nullptr,
                                      QFileDialog::DontConfirmOverwrite);
}

QString SaveAsName(const QString& filter, const QString& folder, const QString& proposedName) {
  if (g_handler) return g_handler->saveAsName(filter, folder, proposedName);
  const QStringList parts = filter.split(QLatin1Char('|'));
  const QString nameFilter = parts.size() == 2 ? parts[0] + QStringLiteral(" (") + parts[1] + QLatin1Char(')') : filter;
  // The folder and name joined as one path open the dialog in that folder with the name filled in.
  QFileDialog dialog(QApplication::activeWindow(), {}, PathMapper::ToLocal(folder) + QLatin1Char('/') + proposedName,
                     nameFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // A name typed without the extension gets it before the dialog asks about replacing.
  if (parts.size() == 2 && parts[1].startsWith(QStringLiteral("*."))) dialog.setDefaultSuffix(parts[1].mid(2));
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

std::optional<int32_t> ChooseColor(int32_t preset) {
  if (g_handler) return g_handler->chooseColor(preset);
  if (Unattended()) return std::nullopt;
  const QColor chosen = QColorDialog::getColor(Vb::ColorFromVb(uint32_t(preset)), QApplication::activeWindow());
  // Qt reports a cancelled colour dialog as an invalid colour.
  if (!chosen.isValid()) return std::nullopt;
  // Red goes in the lowest byte: pure green is 256 x 255 = 65280, and white, 16777215, still fits
  // an int32_t.
  return chosen.red() + 256 * chosen.green() + 65536 * chosen.blue();
}

std::optional<FontChoice> ChooseFont(const QString& title, const FontChoice& preset) {
  if (g_handler) return g_handler->chooseFont(title, preset);
  if (Unattended()) return std::nullopt;
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, Fonts::Font(preset.name, preset.size, preset.bold),
                                            QApplication::activeWindow(), title);
  // On cancel getFont returns the preset font, so only the flag tells a cancel from a choice.
  if (!ok) return std::nullopt;
  return FontChoice{chosen.family(), chosen.pointSizeF(), chosen.bold()};
}

// The set-up style: the printer and its options, nothing printed.
void PrinterSetup() {
  if (g_handler) return g_handler->printerSetup();
  if (Unattended()) return;
  QPrinter printer;
  // With no device name set, the dialog starts from the system's default printer.
  if (!Printer.DeviceName().isEmpty()) printer.setPrinterName(Printer.DeviceName());
  QPrintDialog dialog(&printer, QApplication::activeWindow());
  dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
  dialog.setMinMax(1, 1);
  if (dialog.exec() == QDialog::Accepted) Printer.setDeviceName(printer.printerName());
}

}  // namespace Prompt
