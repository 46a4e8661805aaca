#pragma once
#include <QPair>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

#include "platform/Prompt.h"

// Answers message boxes and input boxes from a script. A prompt that the test did not
// expect fails the test; every prompt shown is kept, in order, for assertions.
class ScriptedPrompts : public Prompt::Handler {
 public:
  struct Shown {
    QString text;
    int style;
    QString title;
    bool input;
  };

  // The next message box whose text contains `textPart` is answered with `answer`.
  void expectMsgBox(const QString& textPart, int answer = vbOK);
  // The next input box whose prompt contains `promptPart` returns `typed`.
  void expectInputBox(const QString& promptPart, const QString& typed);
  // The next file dialog of that kind returns `path` (empty: the user cancels).
  void expectFileDialog(Prompt::FileDialog kind, const QString& path);

  // The next colour dialog answers `colour` (nothing: the user cancels); the presets of the
  // colour dialogs shown, in order.
  void expectColorDialog(std::optional<int32_t> colour);
  QList<int32_t> colorDialogs;
  // The names proposed by the save-as dialogs shown, in order (each is answered as a save
  // file dialog).
  QStringList proposedNames;

  // The next font dialog answers `choice` (nothing: the user cancels).
  void expectFontDialog(std::optional<Prompt::FontChoice> choice);
  // The font dialogs shown: title and preset, in order; the printer set-up dialogs shown.
  QList<QPair<QString, Prompt::FontChoice>> fontDialogs;
  int printerSetups = 0;

  const QList<Shown>& shown() const { return shown_; }
  QStringList texts() const;
  bool allAnswered() const { return script_.empty() && fonts_.empty() && colours_.empty(); }
  void clear();

  int msgBox(const QString& text, int style, const QString& title) override;
  QString inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
  QString fileName(Prompt::FileDialog kind, const QString& filter, const QString& folder) override;
  std::optional<Prompt::FontChoice> chooseFont(const QString& title, const Prompt::FontChoice& preset) override;
  QString saveAsName(const QString& filter, const QString& folder, const QString& proposedName) override;
  std::optional<int32_t> chooseColor(int32_t preset) override;
  void printerSetup() override { ++printerSetups; }

 private:
  struct Expected {
    QString part;
    bool input;
    int answer;
    QString typed;
    bool file = false;
    Prompt::FileDialog kind = Prompt::FileDialog::Open;
  };
  static constexpr int kUnexpectedLimit = 50;
  std::deque<Expected> script_;
  std::deque<std::optional<Prompt::FontChoice>> fonts_;
  std::deque<std::optional<int32_t>> colours_;
  QList<Shown> shown_;
  int unexpected_ = 0;
};
