/*
 * Plays the user for the program's dialogs: a test queues answers, and each dialog shown is
 * recorded, then takes the answer at the front of its queue. Message, input and file dialogs share
 * one queue, so their order among each other is checked; fonts and colours have queues of their
 * own. A dialog that does not match fails the test and leaves the queue as it was.
 */
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <stdexcept>

void ScriptedPrompts::expectMsgBox(const QString& textPart, int answer) {
  script_.push_back({textPart, false, answer, {}});
}

void ScriptedPrompts::expectInputBox(const QString& promptPart, const QString& typed) {
  script_.push_back({promptPart, true, vbOK, typed});
}

void ScriptedPrompts::expectFileDialog(Prompt::FileDialog kind, const QString& path) {
  // The path travels in `typed`, and `file` keeps message and input boxes from taking the entry.
  script_.push_back({{}, false, vbOK, path, true, kind});
}

void ScriptedPrompts::expectFontDialog(std::optional<Prompt::FontChoice> choice) { fonts_.push_back(choice); }

void ScriptedPrompts::expectColorDialog(std::optional<int32_t> colour) { colours_.push_back(colour); }

QStringList ScriptedPrompts::texts() const {
  QStringList out;
  for (const auto& s : shown_) out << s.text;
  return out;
}

// Empties the public records as well as the queues, so that one handler can serve test after test.
void ScriptedPrompts::clear() {
  script_.clear();
  fonts_.clear();
  fontDialogs.clear();
  colours_.clear();
  colorDialogs.clear();
  proposedNames.clear();
  printerSetups = 0;
  shown_.clear();
  unexpected_ = 0;
}

int ScriptedPrompts::msgBox(const QString& text, int style, const QString& title) {
  shown_.append({text, style, title, false});
  // Only the front entry is looked at, never a later one; an empty `part` matches whatever text is
  // shown.
  if (script_.empty() || script_.front().input || script_.front().file || !text.contains(script_.front().part)) {
    ADD_FAILURE() << "Unexpected message box: " << text.toStdString();
    // A question the code asks until it gets its answer would ask for ever: the test ends.
    if (++unexpected_ > kUnexpectedLimit) throw std::runtime_error("a message box asked again and again");
    return vbCancel;
  }
  // Copied out first, since pop_front destroys the entry.
  const int answer = script_.front().answer;
  script_.pop_front();
  return answer;
}

QString ScriptedPrompts::inputBox(const QString& prompt, const QString& title, const QString&) {
  shown_.append({prompt, 0, title, true});
  if (script_.empty() || !script_.front().input || script_.front().file || !prompt.contains(script_.front().part)) {
    ADD_FAILURE() << "Unexpected input box: " << prompt.toStdString();
    return {};
  }
  const QString typed = script_.front().typed;
  script_.pop_front();
  return typed;
}

// Shown as the filter and the folder the dialog starts in.
QString ScriptedPrompts::fileName(Prompt::FileDialog kind, const QString& filter, const QString& folder) {
  shown_.append({filter + QLatin1Char(' ') + folder, 0, {}, false});
  if (script_.empty() || !script_.front().file || script_.front().kind != kind) {
    ADD_FAILURE() << "Unexpected file dialog: " << filter.toStdString();
    return {};
  }
  const QString path = script_.front().typed;
  script_.pop_front();
  return path;
}

QString ScriptedPrompts::saveAsName(const QString& filter, const QString& folder, const QString& proposedName) {
  // Recorded before the dialog is answered, so the name is kept even when the dialog was
  // unexpected.
  proposedNames.append(proposedName);
  return fileName(Prompt::FileDialog::Save, filter, folder);
}

std::optional<int32_t> ScriptedPrompts::chooseColor(int32_t preset) {
  colorDialogs.append(preset);
  if (colours_.empty()) {
    ADD_FAILURE() << "Unexpected colour dialog";
    // The caller sees the same as for a cancelled dialog; only the recorded failure tells them
    // apart.
    return std::nullopt;
  }
  const auto colour = colours_.front();
  colours_.pop_front();
  return colour;
}

std::optional<Prompt::FontChoice> ScriptedPrompts::chooseFont(const QString& title, const Prompt::FontChoice& preset) {
  fontDialogs.append({title, preset});
  if (fonts_.empty()) {
    ADD_FAILURE() << "Unexpected font dialog: " << title.toStdString();
    return std::nullopt;
  }
  const auto choice = fonts_.front();
  fonts_.pop_front();
  return choice;
}
